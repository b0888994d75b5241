// ec_ParamMapItemType: the kind of a panel control as the parameter map keys
// it (1 on/off, 2 integer or choice, 4 plain real, 5 distance, 6 angle, 7
// percentage, 8 text, 10 three ids of a ray or point, 12 integer pair, 25
// point list, 26 4D vector list, 27 material list, 29 other hidden value, 32
// button). One 32-bit code, -1 when created, streamed as 4 raw bytes; every
// code is accepted on reading, since the map only compares them.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"

ENUM_CELL_CLASS_ANY(ec_ParamMapItemType, 33);
