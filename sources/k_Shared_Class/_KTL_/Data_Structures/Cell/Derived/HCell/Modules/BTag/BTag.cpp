#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/BTag.h"

BTag::BTag(const char* name, HCell* owner) : m_owner(owner), m_name(name)
{
    thisSM.MoveObjM(this);
}

// The members go in reverse order: the synapser, the name, the master.
BTag::~BTag() = default;

Synapser& BTag::SynapserM()
{
    if (!m_synapser.IsObj())
        m_synapser.Alloc();
    return *m_synapser;
}
