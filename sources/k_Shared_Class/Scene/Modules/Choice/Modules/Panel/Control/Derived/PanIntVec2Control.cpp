#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanIntVec2Control.h"

#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Lang/Asrt.h"

PanIntVec2Control::PanIntVec2Control(std::int32_t id, const TagPath& path, std::int32_t min, std::int32_t max, std::uint64_t io_key,
                                     const char* name, const ConditionBase* condition)
    : C4dControl(id, path, name, condition), m_min(min), m_max(max), m_io_key(io_key)
{
}

void PanIntVec2Control::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xe85ed94cf8556e66));
    const PanIntVec2Control& from = static_cast<const PanIntVec2Control&>(src);
    m_min = from.m_min;
    m_max = from.m_max;
    m_step = from.m_step;
    m_io_key = from.m_io_key;
    C4dControl::Copy(src);
}

void PanIntVec2Control::IniExTag(HCell& cell, BTag& btag)
{
    ASRT(btag.IsTag());
    if (m_tag.ObjP() != &btag) {
        ReleaseTags();
        m_tag = &btag;
    }
    if (m_owner.ObjP() != &cell)
        m_owner = &cell;
    Synapser& synapser = btag.SynapserM();
    if (!synapser.IsConnected(ThisSMM()))
        synapser.AddAndShrink(ThisSMM());
}

void PanIntVec2Control::ReleaseTags()
{
    BTag* tag = m_tag.ObjMP();
    if (tag != nullptr && tag->HasConnections())
        tag->SynapserM().Disconnect(ThisSMM());
    m_tag.Release();
    m_owner.Release();
}

void PanIntVec2Control::CopyTagsLinks(const NumPanelControl& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xe85ed94cf8556e66));
    const PanIntVec2Control& from = static_cast<const PanIntVec2Control&>(src);
    if (m_owner.ObjP() != from.m_owner.ObjP())
        m_owner = from.m_owner;
    if (m_tag.ObjP() != from.m_tag.ObjP())
        m_tag = from.m_tag;
    SetDirt();
    C4dControl::CopyTagsLinks(src);
}

bool PanIntVec2Control::IsEnabled() const
{
    return (m_owner.IsObj() || m_tag.IsObj()) && C4dControl::IsEnabled();
}

const Vec2ICell* PanIntVec2Control::DirectCell() const
{
    const BTag* tag = m_tag.ObjP();
    if (tag == nullptr || !tag->IsTag() || !static_cast<const Tag*>(tag)->IsData())
        return nullptr;
    const Cell& value = static_cast<const Tag*>(tag)->Get();
    return value.CellSKey() == Vec2ICell::CellSKeyStat() ? static_cast<const Vec2ICell*>(&value) : nullptr;
}

Vec2<int> PanIntVec2Control::ValueFromData() const
{
    if (m_io_key == Cell::CellSKeyStat()) {
        const Vec2ICell* cell = DirectCell();
        return cell != nullptr ? cell->m_value : Vec2<int>(0, 0);
    }
    if (!m_owner.IsObj())
        ASRT("Tags root path missing!" && false);
    SObject<Cell> io;
    io.MoveObj(Cell::Create(m_io_key));
    ASRT(io.IsObj());
    // The exchange cell reads itself from the owner.
    SSlave<Cell> reply = io->Processing(m_owner.Obj());
    reply.Release();
    ASRT(Cell::IsInherited(io->CellSKey(), Vec2ICell::CellSKeyStat()));
    return static_cast<const Vec2ICell&>(*io).m_value;
}

void PanIntVec2Control::ValueToDataDirt(const Vec2<int>& v)
{
    SetDirt();
    if (m_io_key == Cell::CellSKeyStat()) {
        if (DirectCell() == nullptr)
            return;
        Tag& tag = static_cast<Tag&>(m_tag.ObjM());
        tag.SetDirt();
        static_cast<Vec2ICell&>(tag.GetM()).m_value = v;
        return;
    }
    SObject<Cell> io;
    io.MoveObj(Cell::Create(m_io_key));
    ASRT(io.IsObj());
    ASRT(Cell::IsInherited(io->CellSKey(), Vec2ICell::CellSKeyStat()));
    static_cast<Vec2ICell&>(*io).m_value = v;
    if (!m_owner.IsObj())
        ASRT("Tags root path missing!" && false);
    SSlave<Cell> reply = m_owner.ObjM().Processing(*io);
    reply.Release();
}
