#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanHiddenDataControl.h"

#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Lang/Asrt.h"

PanHiddenDataControl::PanHiddenDataControl(std::int32_t id, const TagPath& path) : C4dControl(id, path, "", nullptr)
{
    ASRT(path.Count()>0);
    m_tag_short_key = path.Get(path.Count() - 1).m_value_key;
}

void PanHiddenDataControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0x917a1898d3d30b4a));
    m_tag_short_key = static_cast<const PanHiddenDataControl&>(src).m_tag_short_key;
    C4dControl::Copy(src);
}

void PanHiddenDataControl::IniExTag(HCell&, BTag& btag)
{
    ASRT(btag.IsTag());
    Tag& tag = static_cast<Tag&>(btag);
    ASRT(tag.Get().CellSKey() == m_tag_short_key);
    Synapser& synapser = tag.SynapserM();
    if (!synapser.IsConnected(ThisSMM()))
        synapser.AddAndShrink(ThisSMM());
    const std::uint64_t key = tag.Get().CellSKey();
    if (key == CellKey::Cell || key == CellKey::PFileContCell)
        return;
    if (m_tag.ObjP() != &btag) {
        ReleaseTags();
        m_tag = &btag;
    }
}

void PanHiddenDataControl::ReleaseTags()
{
    BTag* tag = m_tag.ObjMP();
    if (tag != nullptr && tag->HasConnections())
        tag->SynapserM().Disconnect(ThisSMM());
    m_tag.Release();
}

void PanHiddenDataControl::CopyTagsLinks(const NumPanelControl& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0x917a1898d3d30b4a));
    const PanHiddenDataControl& from = static_cast<const PanHiddenDataControl&>(src);
    if (m_tag.ObjP() != from.m_tag.ObjP())
        m_tag = from.m_tag;
    SetDirt();
    C4dControl::CopyTagsLinks(src);
}

const Tag& PanHiddenDataControl::BoundTag() const
{
    return static_cast<const Tag&>(m_tag.Obj());
}

Tag& PanHiddenDataControl::BoundTagM()
{
    return static_cast<Tag&>(m_tag.ObjM());
}
