#include <iterator>

#include "C4D/PlatfC4d/C4dShapeLibrary.h"
#include "C4D/PlatfC4d/Panel/RegisterPanelCells.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/RegisterBoolObjCells.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/RegisterBuildingCells.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RegisterRailingCells.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/RegisterWindowCells.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/RegisterOrbakObjCells.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/BoxObj/RegisterBoxObjCells.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CylObj/RegisterCylObjCells.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RegisterRoofCells.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/RegisterStairCells.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/RegisterUtilCells.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/SphObj/RegisterSphObjCells.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcsecObj/RegisterArcsecObjCells.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PipeObj/RegisterPipeObjCells.h"
#include "Scene/Modules/Cmd/Derived/Hierarchy/RegisterHierarchyCmdCells.h"
#include "Scene/Modules/Lib/Presets/RegisterLibraryCells.h"
#include "Scene/Modules/Lib/Service/BShapeLibrary.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/RegisterToolkitCells.h"

void RegisterCells()
{
    const CellArea areas[] = {RegisterCoreCells, RegisterGeometryCells, RegisterGateCells, RegisterToolkitCells, RegisterSceneCells,
                              RegisterLibraryCells, RegisterShapeLibraryCells, RegisterC4dShapeLibraryCells, RegisterOrbakObjCells,
                              RegisterBoolObjCells, RegisterBuildingCells, RegisterWindowCells, RegisterRoofCells,
                              RegisterStairCells, RegisterRailingCells, RegisterHierarchyCmdCells, RegisterPanelCells, RegisterBoxObjCells,
                              RegisterCylObjCells, RegisterSphObjCells, RegisterArcsecObjCells, RegisterPipeObjCells, RegisterUtilCells};
    RegisterCellAreas(areas, static_cast<int>(std::size(areas)));
}
