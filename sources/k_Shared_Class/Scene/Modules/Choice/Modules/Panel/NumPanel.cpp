#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "Scene/Modules/BUndo.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "Scene/Scene.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Lang/Asrt.h"

Cell* NumPanel::Create()
{
    return CreatePlatfNumPanel();
}

NumPanel::~NumPanel() = default;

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
    IniPanelRecur(*this, templ);
    for (int r = 0; r < m_roots.Count(); r++) {
        HCell* root = m_roots.GetM(r).m_cell.ObjMP();
        if (root == nullptr)
            continue;
        for (int i = 0; i < ChildCount(); i++)
            static_cast<NumPanelControl&>(ChildM(i)).IniTags(*root);
    }
    AddHiddenDataControls();
    CountHiddenDataIds();
}

void NumPanel::IniPanelRecur(HCell& parent, const HCell& source)
{
    for (int i = 0; i < source.ChildCount(); i++) {
        const HCell& from = source.Child(i);
        Cell* obj = Cell::Create(from.CellSKey());
        ASRT(Cell::IsInherited(obj->CellSKey(),0x90eb56fb9b60f886));
        NumPanelControl* control = static_cast<NumPanelControl*>(obj);
        control->Copy(from);
        parent.ConnectAdd(control);
        control->SetPanel(*this);
        IniPanelRecur(*control, from);
    }
}

namespace {

// One step of a hidden-data path: the class holding the tag and the tag.
struct HiddenStep {
    std::uint64_t cell_key;
    int tag_index;
    std::uint64_t value_key;
    const char* tag_name;
};

struct HiddenPath {
    std::vector<HiddenStep> steps;
    std::string text;
};

std::string StepText(const char* name, std::uint64_t key)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "(%" PRIx64 ")", key);
    return std::string(name) + buffer;
}

bool IsShownByControl(const Tag& tag)
{
    const Synapser* synapser = tag.SynapserP();
    if (synapser == nullptr)
        return false;
    for (int i = 0; i < synapser->Count(); i++) {
        const Cell* cell = synapser->Get(i).ObjP();
        if (cell != nullptr && Cell::IsInherited(cell->CellSKey(), CellKey::NumPanelControl))
            return true;
    }
    return false;
}

struct HiddenCollector {
    std::vector<const Tag*> visited;
    std::vector<HiddenPath> paths;

    // The tags of cell, each a step of the path so far.
    void CollectTags(const HCell& cell, const HiddenPath& path)
    {
        const Container<BTag>& tags = cell.Tags();
        for (int i = 0; i < tags.Count(); i++) {
            if (!tags.IsObj(i) || !tags.Get(i).IsTag())
                continue;
            const Tag& tag = static_cast<const Tag&>(tags.Get(i));
            if (!tag.IsData() || cell.IsRecordOnlyTag(i))
                continue;
            const Cell& value = tag.Get();
            // The owner's own panel, or any panel, is never entered.
            if (Cell::IsInherited(value.CellSKey(), CellKey::NumPanel))
                continue;
            HiddenPath next = path;
            next.steps.push_back({cell.CellSKey(), i, value.CellSKey(), tag.Name().String()});
            next.text += "->" + StepText(tag.Name().String(), value.CellSKey());
            Collect(tag, next);
        }
    }

    void Collect(const Tag& tag, const HiddenPath& path)
    {
        const Cell& value = tag.Get();
        if (Cell::IsInherited(value.CellSKey(), CellKey::HCell)) {
            CollectTags(static_cast<const HCell&>(value), path);
            return;
        }
        for (const Tag* seen : visited)
            if (seen == &tag)
                return;
        if (IsShownByControl(tag))
            return;
        paths.push_back(path);
        visited.push_back(&tag);
    }
};

} // namespace

void NumPanel::AddHiddenDataControls()
{
    HiddenCollector collector;
    for (int r = 0; r < m_roots.Count(); r++) {
        const s_RootPathHCell& link = m_roots.Get(r);
        const HCell* root = link.m_cell.ObjP();
        if (root == nullptr || link.m_level != 0)
            continue;
        HiddenPath start;
        start.text = StepText(root->CellName(), root->CellSKey());
        collector.CollectTags(*root, start);
    }
    for (const HiddenPath& hidden : collector.paths) {
        // The texts stay whole, however long: two paths never share one.
        TagPath path(hidden.text.c_str());
        for (const HiddenStep& step : hidden.steps)
            path.AddItem(step.cell_key, step.tag_index, step.value_key, step.tag_name, static_cast<int>(hidden.steps.size()));
        if (!hidden.steps.empty())
            path.SetLastName(hidden.steps.back().tag_name);
        s_PanGenHelper helper(*this);
        const int before = ChildCount();
        AddHiddenDataControl(helper, path);
        // The factory adds nothing until its control exists.
        if (ChildCount() == before)
            continue;
        NumPanelControl& control = static_cast<NumPanelControl&>(ChildM(ChildCount() - 1));
        control.SetPanel(*this);
        for (int r = 0; r < m_roots.Count(); r++) {
            s_RootPathHCell& link = m_roots.GetM(r);
            if (link.m_level == 0 && link.m_cell.IsObj())
                control.IniTags(link.m_cell.ObjM());
        }
    }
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

Cell& NumPanel::TagPathToCell(void (*fill)(TagPath& path))
{
    TagPath path;
    fill(path);
    if (m_roots.Count() == 0)
        ASRT("Tag path is invalid or panel was not initialized with all required hcells!" && false);
    for (int r = 0; r < m_roots.Count(); r++) {
        HCell* root = m_roots.GetM(r).m_cell.ObjMP();
        if (root == nullptr)
            continue;
        SSlave<HCell> cell;
        Index index;
        if (!HCell::TagPathToTag(*root, cell, index, path, -1.0) || cell.IsEmpty())
            continue;
        HCell& reached = cell.ObjM();
        if (index.Is()) {
            BTag& tag = reached.TagsM().GetM(index.Int());
            if (tag.IsTag())
                return static_cast<Tag&>(tag).GetM();
        }
        return reached;
    }
    ASRT("Tag path is invalid or panel was not initialized with all required hcells!" && false);
    return *this;
}

void NumPanel::Clear()
{
    while (ChildCount() > 0)
        delete ExcludeChild(ChildCount() - 1);
    m_roots.DeleteItems();
}

bool NumPanel::ProcessPanelEvent(const s_PanelEvent& event)
{
    SSlave<Scene> scene = PanelParentScene();
    switch (event.kind) {
    case 1:
    case 2: {
        SSlave<NumPanelControl> control = FindControlById(event.id);
        if (control.IsEmpty())
            return false;
        if (scene.IsObj() && IsPanelParentWrap())
            ASRT(scene->UndoC().IsActive());
        // The object a typed value or a press changes, with what follows it:
        // the host records a typed value's node itself, but neither a
        // pressed button's ("Delete last") nor what the change moves.
        if (scene.IsObj() && IsPanelParentWrap())
            scene->UndoM().WrapNodeWillBeModified(PanelParentWrapM());
        control.ObjM().ProcessEvent(event);
        return true;
    }
    case 0:
        if (scene.IsObj() && !scene->UndoC().IsActive())
            scene->UndoM().UndoStarted(scene.ObjM(), "FEATURE DISABLED IN RELEASE!", "NumPanel::ProcessPanelEvent()");
        return true;
    case 3:
        if (scene.IsObj() && scene->UndoC().IsActive())
            scene->UndoM().UndoEnded(scene.ObjM(), "FEATURE DISABLED IN RELEASE!", "NumPanel::ProcessPanelEvent()");
        return true;
    default:
        ASRT("Unhandled case!" && false);
        return false;
    }
}

namespace {

NumPanelControl* FindInChildren(HCell& parent, std::int32_t id)
{
    for (int i = 0; i < parent.ChildCount(); i++) {
        HCell& child = parent.ChildM(i);
        if (child.CellSKey() == CellKey::NumPanelSwitch)
            continue;
        if (Cell::IsInherited(child.CellSKey(), CellKey::NumPanelControl)) {
            NumPanelControl& control = static_cast<NumPanelControl&>(child);
            if (control.m_id <= id && id < control.m_id + control.IdCount())
                return &control;
        }
        if (NumPanelControl* found = FindInChildren(child, id))
            return found;
    }
    return nullptr;
}

} // namespace

SSlave<NumPanelControl> NumPanel::FindControlById(std::int32_t id)
{
    return SSlave<NumPanelControl>(FindInChildren(*this, id));
}

void NumPanel::RefreshEnabledAll()
{
    for (int i = 0; i < ChildCount(); i++) {
        HCell& child = ChildM(i);
        if (Cell::IsInherited(child.CellSKey(), CellKey::NumPanelControl))
            static_cast<NumPanelControl&>(child).RefreshEnabled();
    }
}

void NumPanel::SetAllEnabled(bool value)
{
    m_all_enabled = value;
    for (int i = 0; i < ChildCount(); i++)
        ChildM(i).SetDirt();
    RefreshEnabledAll();
}

void NumPanel::SetLive(bool live)
{
    m_live = live;
    for (int i = 0; i < ChildCount(); i++)
        ChildM(i).SetDirt();
    Refresh();
}

void NumPanel::Refresh()
{
    // The owner's own scene: another document's object is recorded in its
    // own document's step, not the active one's.
    SSlave<Scene> scene = PanelParentScene();
    if (scene.IsObj() && scene->UndoC().IsActive() && IsPanelParentWrap())
        scene->UndoM().WrapNodeWillBeModified(PanelParentWrapM());
    if (IsDirt())
        HCell::Refresh();
    RefreshEnabledAll();
}

namespace {

// The object holding the panel in a tag, or null.
const HCell* TagOwner(const NumPanel& panel)
{
    if (panel.IsRoot() || panel.Parent().CellSKey() != CellKey::Tag)
        return nullptr;
    return static_cast<const Tag&>(panel.Parent()).Owner();
}

} // namespace

SSlave<Scene> NumPanel::PanelParentScene() const
{
    const HCell* owner = TagOwner(*this);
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

bool NumPanel::IsPanelParentWrap() const
{
    const HCell* owner = TagOwner(*this);
    return owner != nullptr && owner->IsInherited<GObj>() && static_cast<const GObj*>(owner)->WrapSL().IsObj();
}

Wrap& NumPanel::PanelParentWrapM()
{
    ASRT(IsPanelParentWrap());
    HCell* owner = const_cast<Tag&>(static_cast<const Tag&>(Parent())).OwnerM();
    return static_cast<GObj*>(owner)->WrapSLM().ObjM();
}
