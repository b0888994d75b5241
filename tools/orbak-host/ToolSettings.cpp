#include "ToolSettings.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sim/PanelRecords.h"

namespace orbak_host {

namespace {

// The menu name of a tool registration ends in the suffix of every tool's.
constexpr const char* kToolSuffix = " 2018.31 c4d";

void Walk(const Gadget& g, Int32 group, std::vector<Gadget*>& out, std::vector<Int32>& groups)
{
    for (const auto& child : g.children) {
        out.push_back(child.get());
        groups.push_back(group);
        Walk(*child, child->kind == "group" ? child->id : group, out, groups);
    }
}

} // namespace

ToolSettings::~ToolSettings()
{
    Close();
}

void ToolSettings::Close()
{
    if (m_page != nullptr) {
        Host::ModuleCall call(m_host, "SubDialog::~SubDialog", std::to_string(m_page_tool));
        delete m_page;
    }
    m_page = nullptr;
    m_rows.clear();
}

bool ToolSettings::Describe(std::string& error)
{
    Document* doc = m_host.Active();
    if (doc == nullptr)
        return error = "no document", false;
    Registration* tool = m_host.FindRegistrationM(doc->action, RegKind::Tool);
    if (tool == nullptr || tool->data == nullptr)
        return error = "no tool plug-in is active (tool " + std::to_string(doc->action) + ")", false;
    if (m_page == nullptr || m_page_tool != tool->id || m_page_doc != doc || m_page_serial != doc->action_serial) {
        Close();
        {
            Host::ModuleCall call(m_host, "ToolData::AllocSubDialog", std::to_string(tool->id));
            m_page = static_cast<ToolData*>(tool->data)->AllocSubDialog(&tool->tool_data);
            call.Result(m_page != nullptr ? "dialog" : "null");
        }
        if (m_page == nullptr)
            return error = "tool " + std::to_string(tool->id) + " has no settings page", false;
        m_page_tool = tool->id;
        m_page_doc = doc;
        m_page_serial = doc->action_serial;
        Host::ModuleCall call(m_host, "GeDialog::CreateLayout", std::to_string(tool->id));
        call.Result(m_page->CreateLayout() ? "true" : "false");
    }
    std::vector<Gadget*> gadgets;
    std::vector<Int32> groups;
    Walk(DialogGadgets::Of(DialogHandleOf(m_page)).root, 0, gadgets, groups);
    std::ofstream file(m_out + "/description.txt");
    if (!file)
        return error = "cannot write " + m_out + "/description.txt", false;
    file << "# tool " << m_page_tool << ": id kind name group enabled\n";
    m_rows.clear();
    for (std::size_t i = 0; i < gadgets.size(); i++) {
        const Gadget& g = *gadgets[i];
        if (g.id == 0)
            continue;
        m_rows.push_back(Row{g.id, g.kind, g.text, groups[i], g.enabled && !g.hidden});
        file << g.id << " " << g.kind << " \"" << g.text << "\" " << groups[i] << " " << (m_rows.back().enabled ? "enabled" : "disabled")
             << "\n";
    }
    return true;
}

bool ToolSettings::Run(const std::vector<std::string>& w, std::string& error, bool& handled)
{
    handled = true;
    const std::string& verb = w[0];
    if (verb == "util" && w.size() >= 2) {
        std::string name = w[1];
        for (std::size_t i = 2; i < w.size(); i++)
            name += " " + w[i];
        Document* doc = m_host.Active();
        if (doc == nullptr)
            return error = "no document", false;
        for (const auto& reg : m_host.Registry())
            if (reg->kind == RegKind::Tool && reg->name == name + kToolSuffix) {
                m_host.SetAction(doc, reg->id);
                m_host.RunPending();
                return true;
            }
        return error = "no utility \"" + name + "\"", false;
    }
    if (w.size() < 2 || w[1] != "tool") {
        handled = false;
        return false;
    }
    if (verb == "describe" && w.size() == 2)
        return Describe(error);
    if (!((verb == "set" && w.size() == 4) || (verb == "press" && w.size() == 3))) {
        handled = false;
        return false;
    }
    auto refuse = [&](const std::string& why) {
        m_host.Log("ToolSettings::" + verb, w[2], "refused: " + why);
        return true;
    };
    // The page as the attribute manager shows it now: the active tool's.
    Document* active = m_host.Active();
    if (m_page == nullptr || active == nullptr || m_page_doc != active || m_page_tool != active->action ||
        m_page_serial != active->action_serial)
        if (!Describe(error))
            return false;
    const Row* row = nullptr;
    for (std::size_t i = 0; i < m_rows.size(); i++) {
        const Row& r = m_rows[i];
        if (std::to_string(r.id) == w[2] || "\"" + r.name + "\"" == w[2] || r.name == w[2])
            row = &r;
        // A label names the gadget after it.
        if (row == &r && r.id == -1 && r.kind == "static")
            row = i + 1 < m_rows.size() ? &m_rows[i + 1] : nullptr;
    }
    if (m_page == nullptr || row == nullptr)
        return refuse("not described");
    if (!row->enabled)
        return refuse("disabled");
    const Int32 id = row->id;
    if (verb == "press") {
        if (row->kind != "button")
            return refuse("not a button");
    } else {
        char* end = nullptr;
        if (row->kind == "checkbox" || row->kind == "combo") {
            const long v = std::strtol(w[3].c_str(), &end, 0);
            if (*end != 0 || (row->kind == "checkbox" && v != 0 && v != 1))
                return refuse("the gadget takes no value " + w[3]);
            SetGadgetValue(DialogHandleOf(m_page), id, GeData(static_cast<Int32>(v)));
        } else if (row->kind == "number") {
            const double v = std::strtod(w[3].c_str(), &end);
            // As in the attribute manager: finite numbers only.
            if (w[3].empty() || *end != 0 || !std::isfinite(v))
                return refuse("the gadget takes no value " + w[3]);
            SetGadgetValue(DialogHandleOf(m_page), id, GeData(v));
        } else if (row->kind == "custom") {
            // A quick-tab bar: the user clicks the tab of that index.
            const long v = std::strtol(w[3].c_str(), &end, 0);
            if (*end != 0 || !ClickQuickTab(id, static_cast<Int32>(v)))
                return refuse("the gadget takes no value " + w[3]);
        } else {
            return refuse("not a value gadget");
        }
    }
    {
        Host::ModuleCall call(m_host, "GeDialog::Command", std::to_string(id));
        call.Result(m_page->Command(id, BaseContainer(id)) ? "true" : "false");
    }
    m_host.RunPending();
    if (m_host.event_pending)
        m_host.Evaluate();
    return Describe(error);
}

} // namespace orbak_host
