#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Scene.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"

Cell* NumPanel::Create()
{
    return CreatePlatfNumPanel();
}

bool NumPanel::Import(MemBlockReader&, double)
{
    return true;
}

bool NumPanel::Export(MemBlockWriter&) const
{
    return true;
}

void NumPanel::IniPanel(const NumPanel& templ)
{
    while (ChildCount() > 0)
        delete ExcludeChild(ChildCount() - 1);
    m_owner_key = templ.m_owner_key;
}

void NumPanel::AddRootHCell(HCell& cell, std::int32_t level)
{
    for (int i = 0; i < m_roots.Count(); i++)
        if (m_roots.Get(i).m_cell.ObjP() == &cell)
            return;
    s_RootPathHCell& root = m_roots.AddNew(4);
    root.m_cell = &cell;
    root.m_level = level;
}

SSlave<Scene> NumPanel::PanelParentScene() const
{
    // Only a panel that is a tag's value has an owner.
    if (IsRoot() || Parent().CellSKey() != CellKey::Tag)
        return SSlave<Scene>();
    const HCell* owner = static_cast<const Tag&>(Parent()).Owner();
    if (owner == nullptr)
        return SSlave<Scene>();
    if (owner->IsInherited<GObj>()) {
        const SSlave<Wrap>& wrap = static_cast<const GObj*>(owner)->WrapSL();
        return wrap.IsObj() ? SSlave<Scene>(&wrap.Obj().SceneM()) : SSlave<Scene>();
    }
    if (owner->IsInherited<Util>())
        return static_cast<const Util*>(owner)->SceneSL();
    return SSlave<Scene>();
}
