// The host functions of the numeric panels: descriptions, the custom types'
// settings defaults, the panels' dialog gadgets and quick tabs (logged in
// order; "quicktab" is the fault point of a refused bar) and host call 616.
#include <map>
#include <memory>
#include <string>

#include "platform/host/sdk/PluginData.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/PanelRecords.h"
#include "platform/host/sim/UserAreas.h"

namespace orbak_host {

Gadget* Gadget::Find(Int32 gadget_id)
{
    if (id == gadget_id && kind != "root")
        return this;
    for (auto& child : children)
        if (Gadget* found = child->Find(gadget_id))
            return found;
    return nullptr;
}

namespace {

std::map<void*, std::unique_ptr<DialogGadgets>>& AllGadgets()
{
    static std::map<void*, std::unique_ptr<DialogGadgets>> all;
    return all;
}

} // namespace

Gadget* DialogGadgets::Add(const std::string& kind, Int32 id, const std::string& text, const std::string& args)
{
    if (TheHost().Fail("gadget"))
        return nullptr;
    Gadget* parent = open.empty() ? &root : open.back();
    parent->children.push_back(std::make_unique<Gadget>());
    Gadget* g = parent->children.back().get();
    g->kind = kind;
    g->id = id;
    g->text = text;
    g->args = args;
    return g;
}

Gadget* DialogGadgets::Begin(Int32 id, const std::string& title, const std::string& args)
{
    Gadget* g = Add("group", id, title, args);
    if (g != nullptr)
        open.push_back(g);
    return g;
}

bool DialogGadgets::End()
{
    if (open.empty())
        return false;
    open.pop_back();
    return true;
}

DialogGadgets& DialogGadgets::Of(void* handle)
{
    std::unique_ptr<DialogGadgets>& tree = AllGadgets()[handle];
    if (!tree) {
        tree = std::make_unique<DialogGadgets>();
        tree->root.kind = "root";
    }
    return *tree;
}

void DialogGadgets::Forget(void* handle)
{
    AllGadgets().erase(handle);
}

namespace {

Host& H() { return TheHost(); }
std::string S(Int32 v) { return std::to_string(v); }
std::string B(bool v) { return v ? "true" : "false"; }
std::string Q(const String* s) { return "\"" + (s ? s->Text() : std::string()) + "\""; }

// One quick-tab bar; the host keeps them until it ends.
struct QuickTabRec {
    Int32 id = 0;
    // The tabs appended, by id, and whether each is selected.
    std::map<Int32, bool> tabs;
};
std::vector<std::unique_ptr<QuickTabRec>>& QuickTabs()
{
    static std::vector<std::unique_ptr<QuickTabRec>> tabs;
    return tabs;
}

const DescID* GetSingleDescID(Description* description) { return DescriptionRec::Of(description).single; }

Bool SetParameter(Description* description, const DescID* id, const BaseContainer* settings, const DescID* group)
{
    DescriptionRec& rec = DescriptionRec::Of(description);
    for (DescriptionElement& e : rec.elements)
        if (e.id[0].id == (*id)[0].id) {
            e = {*id, *settings, *group};
            return true;
        }
    rec.elements.push_back({*id, *settings, *group});
    return true;
}

void GetCustomDataTypeDefault(Int32 type, BaseContainer* out)
{
    *out = BaseContainer();
    const Registration* reg = H().FindRegistration(type, RegKind::DataType);
    if (reg != nullptr && reg->data != nullptr)
        static_cast<CustomDataTypeClass*>(reg->data)->GetDefaultProperties(*out);
}

void* AddCustomGui(void* handle, Int32 id, Int32 plugin, const String* name, Int32 flags, Int32 min_w, Int32 min_h, const BaseContainer* settings)
{
    Host& h = H();
    const bool refused = h.Fail("quicktab");
    std::string entries;
    for (Int32 i = 0; i < settings->GetCount(); i++) {
        const auto& item = settings->GetIndex(i);
        entries += " " + S(item.first) + "=";
        entries += item.second.GetType() == DA_STRING ? "\"" + item.second.GetString().Text() + "\"" : S(item.second.GetInt32());
    }
    h.Log("GeDialog::AddCustomGui",
          S(id) + ", " + S(plugin) + ", " + Q(name) + ", " + S(flags) + ", " + S(min_w) + ", " + S(min_h) + ", {" + entries + " }",
          refused ? "null" : "gui");
    if (refused || DialogGadgets::Of(handle).Add("custom", id, name ? name->Text() : "", S(plugin) + " {" + entries + " }") == nullptr)
        return nullptr;
    QuickTabs().push_back(std::make_unique<QuickTabRec>());
    QuickTabs().back()->id = id;
    return QuickTabs().back().get();
}

Bool GroupBorderSpace(void* handle, Int32 l, Int32 t, Int32 r, Int32 b)
{
    const std::string args = S(l) + ", " + S(t) + ", " + S(r) + ", " + S(b);
    H().Log("GeDialog::GroupBorderSpace", args);
    return DialogGadgets::Of(handle).Add("border", 0, "", args) != nullptr;
}

Bool GroupWeightsLoad(void* handle, Int32 id, const BaseContainer* weights)
{
    std::string entries;
    for (Int32 i = 0; i < weights->GetCount(); i++) {
        const auto& item = weights->GetIndex(i);
        char value[32];
        if (item.second.GetType() == DA_REAL)
            std::snprintf(value, sizeof value, "%.1f", item.second.GetFloat());
        else
            std::snprintf(value, sizeof value, "%d", item.second.GetInt32());
        entries += " " + S(item.first) + ": " + value;
    }
    H().Log("GeDialog::GroupWeightsLoad", S(id) + ", {" + entries + " }");
    return DialogGadgets::Of(handle).Add("weights", id, "", "{" + entries + " }") != nullptr;
}

Bool AddSeparatorH(void* handle, Int32 w, Int32 flags)
{
    H().Log("GeDialog::AddSeparatorH", S(w) + ", " + S(flags));
    return DialogGadgets::Of(handle).Add("separator", 0, "", S(w) + ", " + S(flags)) != nullptr;
}

Bool AddStaticText(void* handle, Int32 id, Int32 flags, Int32 w, Int32 hh, const String* name, Int32 border)
{
    H().Log("GeDialog::AddStaticText", S(id) + ", " + S(flags) + ", " + S(w) + ", " + S(hh) + ", " + Q(name) + ", " + S(border));
    return DialogGadgets::Of(handle).Add("static", id, name ? name->Text() : "", S(flags)) != nullptr;
}

Bool Enable(void* handle, Int32 id, Bool on)
{
    H().Log("GeDialog::Enable", S(id) + ", " + B(on));
    Gadget* g = DialogGadgets::Of(handle).root.Find(id);
    if (g == nullptr)
        return false;
    g->enabled = on;
    return true;
}

Bool HideElement(void* handle, Int32 id, Bool hidden)
{
    H().Log("GeDialog::HideElement", S(id) + ", " + B(hidden));
    Gadget* g = DialogGadgets::Of(handle).root.Find(id);
    if (g == nullptr)
        return false;
    g->hidden = hidden;
    return true;
}

Bool LayoutChanged(void*, Int32 id)
{
    H().Log("GeDialog::LayoutChanged", S(id));
    return true;
}

// Empties the group, or, for a group not made yet, the dialog: the layout
// that follows replaces it.
Bool LayoutFlushGroup(void* handle, Int32 id)
{
    H().Log("GeDialog::LayoutFlushGroup", S(id));
    DialogGadgets& tree = DialogGadgets::Of(handle);
    Gadget* g = tree.root.Find(id);
    if (g != nullptr) {
        g->children.clear();
    } else {
        tree.root.children.clear();
        tree.open.clear();
    }
    return true;
}

Bool QuickTabSelect(void* gui, Int32 id, Bool selected)
{
    auto* bar = static_cast<QuickTabRec*>(gui);
    H().Log("QuickTabCustomGui::Select", S(bar->id) + ", " + S(id) + ", " + B(selected));
    // One tab at most is selected: selecting one clears the others.
    if (selected)
        for (auto& other : bar->tabs)
            other.second = false;
    const auto tab = bar->tabs.find(id);
    if (tab != bar->tabs.end())
        tab->second = selected;
    return true;
}

// A bar's tabs: appended with their selection (as Select gives it); a tab
// the bar lacks is never selected.
Bool QuickTabAppendString(void* gui, Int32 id, const String* text, Bool selected)
{
    auto* bar = static_cast<QuickTabRec*>(gui);
    H().Log("QuickTabCustomGui::AppendString", S(bar->id) + ", " + S(id) + ", " + Q(text) + ", " + B(selected));
    if (selected)
        for (auto& other : bar->tabs)
            other.second = false;
    bar->tabs[id] = selected;
    return true;
}

} // namespace

bool ClickQuickTab(Int32 id, Int32 tab)
{
    // The latest bar of the id: a page made anew adds its bars again.
    for (auto it = QuickTabs().rbegin(); it != QuickTabs().rend(); ++it) {
        QuickTabRec& bar = **it;
        if (bar.id != id)
            continue;
        if (bar.tabs.find(tab) == bar.tabs.end())
            return false;
        H().Log("QuickTabCustomGui::Click", S(id) + ", " + S(tab));
        for (auto& other : bar.tabs)
            other.second = other.first == tab;
        return true;
    }
    return false;
}

namespace {

Bool QuickTabIsSelected(void* gui, Int32 id)
{
    const auto* bar = static_cast<const QuickTabRec*>(gui);
    const auto tab = bar->tabs.find(id);
    return tab != bar->tabs.end() && tab->second;
}

// The one selected object of the document; several selected: none, flagged.
BaseObject* Call616(BaseDocument* doc, AtomArray*, Bool* several)
{
    Node* found = nullptr;
    bool more = false;
    for (Node* n : H().Objects(static_cast<Document*>(In(doc))))
        if (n->selected) {
            if (found != nullptr)
                more = true;
            found = n;
        }
    if (several != nullptr)
        *several = more;
    return more ? nullptr : Out<BaseObject>(found);
}

} // namespace

namespace fn {

void GadgetsForget(void* handle)
{
    DialogGadgets::Forget(handle);
}

bool GadgetsBegin(void* handle, Int32 id, const std::string& title, const std::string& args)
{
    return DialogGadgets::Of(handle).Begin(id, title, args) != nullptr;
}

bool GadgetsEnd(void* handle)
{
    return DialogGadgets::Of(handle).End();
}

bool GadgetsAdd(void* handle, const char* kind, Int32 id, const std::string& text, const std::string& args)
{
    return DialogGadgets::Of(handle).Add(kind, id, text, args) != nullptr;
}

} // namespace fn

void FillPanelTable(OrbakHostTable& t)
{
    FillUserAreaTable(t);
    t.DescriptionGetSingleDescID = GetSingleDescID;
    t.DescriptionSetParameter = SetParameter;
    t.GetCustomDataTypeDefault = GetCustomDataTypeDefault;
    t.DialogAddCustomGui = AddCustomGui;
    t.DialogGroupBorderSpace = GroupBorderSpace;
    t.DialogGroupWeightsLoad = GroupWeightsLoad;
    t.DialogAddSeparatorH = AddSeparatorH;
    t.DialogAddStaticText = AddStaticText;
    t.DialogEnable = Enable;
    t.DialogHideElement = HideElement;
    t.DialogLayoutChanged = LayoutChanged;
    t.DialogLayoutFlushGroup = LayoutFlushGroup;
    t.QuickTabSelect = QuickTabSelect;
    t.QuickTabAppendString = QuickTabAppendString;
    t.QuickTabIsSelected = QuickTabIsSelected;
    t.DocumentCall616 = Call616;
    FillGadgetTable(t);
    FillComboBoxTable(t);
}

} // namespace orbak_host
