// ControlBTagConnector: how a control reaches the cell behind its tag. It
// holds the control (its owner, not owned) and a slave to the bound tag: a
// Tag, or an ExTag that links to a tag elsewhere. Connect also enters the
// owner into the tag's Synapser, so a change of the tag marks the control;
// Disconnect takes it out again.
//
// T is the class of the value cell behind the binding; only the typed
// accessors use it and check it.
#pragma once

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/BTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class ControlBTagConnector {
public:
    explicit ControlBTagConnector(HCell* owner) : m_owner(owner) {}
    ControlBTagConnector(const ControlBTagConnector&) = delete;
    ControlBTagConnector& operator=(const ControlBTagConnector&) = delete;
    ~ControlBTagConnector() { Disconnect(); }

    // No live tag, a link to no live tag, or a tag without a value.
    bool IsEmpty() const { return !IsData(); }
    bool IsData() const
    {
        const BTag* tag = m_tag.ObjP();
        if (tag == nullptr)
            return false;
        if (tag->IsTag())
            return static_cast<const Tag*>(tag)->IsData();
        if (tag->IsExTag())
            return static_cast<const ExTag*>(tag)->IsData();
        return false;
    }
    template <class U = T>
    bool IsInherited() const
    {
        return IsData() && Cell::IsInherited(ValueCell().CellSKey(), U::CellSKeyStat());
    }

    const T& Get() const
    {
        ASRT(IsInherited<T>());
        return static_cast<const T&>(ValueCell());
    }
    T& GetM()
    {
        ASRT(IsInherited<T>());
        return static_cast<T&>(const_cast<Cell&>(ValueCell()));
    }
    T& GetDirt()
    {
        ASRT(IsInherited<T>());
        BoundTagM().SetDirt();
        return static_cast<T&>(const_cast<Cell&>(ValueCell()));
    }

    // The bound BTag itself, null when none lives.
    const BTag* TagP() const { return m_tag.ObjP(); }

    // A control bound elsewhere before leaves that tag's followers first.
    void Connect(BTag& tag)
    {
        if (m_tag.ObjP() != &tag)
            Disconnect();
        m_tag = &tag;
        Synapser& synapser = tag.SynapserM();
        if (!synapser.IsConnected(m_owner->ThisSMM()))
            synapser.AddAndShrink(m_owner->ThisSMM());
    }
    void Disconnect()
    {
        BTag* tag = m_tag.ObjMP();
        if (tag != nullptr && tag->HasConnections())
            tag->SynapserM().Disconnect(m_owner->ThisSMM());
        m_tag.Release();
    }
    // Shares src's binding; the owner is not entered into the Synapser.
    void CopyTagsLinks(const ControlBTagConnector& src) { m_tag = src.m_tag; }

private:
    const Cell& ValueCell() const
    {
        const BTag& tag = m_tag.Obj();
        if (tag.IsExTag())
            return static_cast<const ExTag&>(tag).Get();
        return static_cast<const Tag&>(tag).Get();
    }
    Tag& BoundTagM()
    {
        BTag& tag = m_tag.ObjM();
        if (tag.IsExTag())
            return static_cast<ExTag&>(tag).TagM();
        return static_cast<Tag&>(tag);
    }

    HCell* m_owner;
    SSlave<BTag> m_tag;
};
