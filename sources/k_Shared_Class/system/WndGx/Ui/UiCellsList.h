// The cells list: the catalogue of the box editor that a box builds inside
// itself on UiBox_Generate_CellsList_Msg. A button that starts a new window
// by drag and drop, two buttons that fold the entries open or shut, and a
// scroll view listing one cell bundle per registered class, sorted by name
// regardless of case.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"

class UiBox;

void GenerateCellsList(UiBox& box);
// Appends the key of every record of the cell table, in the table's order.
void CollectCellKeys(DynamicArray<std::uint64_t>& out);
// A relative size of weight 100 that never shrinks below lower.
FltParamCell MinRelativeSize(float lower);
