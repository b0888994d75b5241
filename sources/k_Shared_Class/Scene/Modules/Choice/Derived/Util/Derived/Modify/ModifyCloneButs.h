// ModifyCloneButs: the on-screen buttons of a utility that clones through
// its tool's clone module: "Clone" (2, 2) switches "Cloned"; "-" (1, 2)
// lowers "Count" and at 1 switches cloning off; "+" (2, 2) raises "Count".
// "Clone" and "+" share their cell: Refresh shows "Clone" while cloning is
// off, "-" and "+" while it is on.
#pragma once

#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

class But;
class CsTool;

class ModifyCloneButs {
public:
    // Appends the three to the tool's current button group.
    void Add(CsTool& tool);
    // The buttons shown as the tool's "Cloned" says.
    void Refresh(const CsTool& tool);

    SSlave<But> m_but_clone;
    SSlave<But> m_but_plus;
    SSlave<But> m_but_minus;
};
