#include <iterator>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "system/Gates/RegisterGateCells.h"

void RegisterCells()
{
    const CellArea areas[] = {RegisterCoreCells, RegisterGeometryCells, RegisterGateCells, RegisterSceneCells};
    RegisterCellAreas(areas, static_cast<int>(std::size(areas)));
}
