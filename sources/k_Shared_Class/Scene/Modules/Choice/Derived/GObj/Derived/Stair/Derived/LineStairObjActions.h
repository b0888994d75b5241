// The line stair's two chain actions, message cells without data: the
// stair reacts to their class keys. LineStairObj_Close locks an open chain
// of three or more points, LineStairObj_DeleteLast removes the last point
// of an unlocked one.
#pragma once

#include "_KTL_/Data_Structures/Cell/Cell.h"

class LineStairObj_Close : public Cell {
    CELL_HEAD_CLASS(LineStairObj_Close, Cell)
};

class LineStairObj_DeleteLast : public Cell {
    CELL_HEAD_CLASS(LineStairObj_DeleteLast, Cell)
};
