// Enumerations of the construction tools that no other area holds.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"

// The quad tool's mode, handed to its quad-strip builder; also the quad UV
// options' mode.
ENUM_I_CELL_CLASS(ec_TQuadMode, 2); // unnamed
// Only data of older versions of the chain tool holds it, in a tag
// "SingleAll", which the chain tool maps to its own item.
ENUM_I_CELL_CLASS(ec_SingleAll, 2); // unnamed
// The angle tool's handle set of its third press: 2 adds the scale handle.
ENUM_I_CELL_CLASS(ec_TAngleMode, 3); // unnamed
