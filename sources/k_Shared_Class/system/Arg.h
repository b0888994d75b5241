// Arg: the base of the command-line argument cells. The module reads no
// command line, so nothing builds one; the key stays registered.
#pragma once

#include "_KTL_/Data_Structures/Cell/Cell.h"

class Arg : public Cell {
    CELL_HEAD_CLASS_ABSTRACT(Arg, Cell)
};
