// SynapserLink: a panel control's hold on the tag its cell follows. The cell
// is not owned and must be self-mastered (its own master is what the tag's
// Synapser keeps); the tag is only followed, so a tag that went first leaves
// the link with nothing to disconnect.
#pragma once

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/BTag.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

class SynapserLink {
public:
    SynapserLink() = default;
    SynapserLink(const SynapserLink&) = delete;
    SynapserLink& operator=(const SynapserLink&) = delete;
    // Disconnects the cell from the tag's Synapser, when the tag is still
    // there and has connections, and gives the tag up.
    ~SynapserLink();

    // The members, in this order.

    Cell* ex_cell = nullptr;
    SSlave<BTag> m_tag;
};
