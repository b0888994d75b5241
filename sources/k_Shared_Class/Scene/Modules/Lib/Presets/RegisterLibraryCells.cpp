#include "Scene/Modules/Lib/Presets/RegisterLibraryCells.h"

#include "Scene/Modules/Lib/Modules/Derived/DirFile/LibDir.h"
#include "Scene/Modules/Lib/Modules/Derived/LibFile/LibFile.h"
#include "Scene/Modules/Lib/Presets/PFile.h"

void RegisterLibraryCells(DynamicArray<CellRegistration>& classes)
{
    classes.AddItemToArray(CellClass<PFileContCell>(), 8);
    classes.AddItemToArray(CellClass<LibFile>(), 8);
    // From now on the folder lists' files load their payloads.
    LibDir::SetFileMaker(LibFile::Make);
}
