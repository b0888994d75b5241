// The chain tool's two actions, sent by its panel's "Close" and "Delete
// last" buttons as message cells without data: the tool reacts to the
// class key. NetTool_Close locks the chain, NetTool_DeleteLast unlocks a
// locked one or else removes its last point.
#pragma once

#include "_KTL_/Data_Structures/Cell/Cell.h"

class NetTool_Close : public Cell {
    CELL_HEAD_CLASS(NetTool_Close, Cell)
};

class NetTool_DeleteLast : public Cell {
    CELL_HEAD_CLASS(NetTool_DeleteLast, Cell)
};
