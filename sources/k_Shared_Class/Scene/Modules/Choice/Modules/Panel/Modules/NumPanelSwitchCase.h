// NumPanelSwitch and NumPanelCase: container cells of a panel's tree. A
// switch holds cases, a case holds controls; every panel walk (ids, enabling,
// descriptions, transfers, dialogs) steps over a switch with all it holds.
// Nothing builds one yet: only their registration and the skipping stand.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class NumPanelSwitch : public HCell {
    CELL_HEAD_CLASS(NumPanelSwitch, HCell)
};

class NumPanelCase : public HCell {
    CELL_HEAD_CLASS(NumPanelCase, HCell)
};
