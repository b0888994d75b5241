#include <iterator>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "system/Gates/RegisterGateCells.h"

void RegisterCells()
{
    const CellArea areas[] = {RegisterCoreCells, RegisterGateCells, RegisterSceneCells};
    RegisterCellAreas(areas, static_cast<int>(std::size(areas)));
}
