#include "AttributeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/host/sdk/PanelHost.h"
#include "platform/host/sdk/PluginData.h"
#include "platform/host/sim/UserAreas.h"
#include "platform/host/sim/io/PngFile.h"

namespace orbak_host {

namespace {

// The value types of description elements.
constexpr Int32 kTypeLong = 15;
constexpr Int32 kTypeReal = 19;
constexpr Int32 kTypeString = 130;
constexpr Int32 kTypeBool = 400006001;
constexpr Int32 kDescName = 1;
constexpr Int32 kDescCustomGui = 21;
// DESC_MIN and DESC_MAX: the limits a typed value is clamped to.
constexpr Int32 kDescMin = 5;
constexpr Int32 kDescMax = 6;
constexpr Int32 kDescCycle = 14;

// The host's name of the node of serial, "-" for none or a freed one.
std::string LinkName(Host& host, UInt64 serial)
{
    const Node* n = serial != 0 ? host.Live(serial) : nullptr;
    return n != nullptr ? n->name : "-";
}

std::string Text(const GeData& d)
{
    char buf[64];
    switch (d.GetType()) {
    case DA_CONTAINER:
        return "container:" + std::to_string(d.GetContainer()->GetCount());
    case DA_BYTEARRAY:
        return "memory:" + std::to_string(d.GetMemorySize());
    case DA_ALIASLINK:
        return "link:" + LinkName(TheHost(), d.GetLinkSerial());
    case DA_LONG:
        return std::to_string(d.GetInt32());
    case DA_REAL:
        std::snprintf(buf, sizeof buf, "%.6g", d.GetFloat());
        return buf;
    case DA_STRING:
        return "\"" + d.GetString().Text() + "\"";
    case DA_NIL:
        return "-";
    default:
        return "?";
    }
}

std::string Settings(const BaseContainer& bc)
{
    std::string out = "{";
    for (Int32 i = 0; i < bc.GetCount(); i++)
    {
        // A cycle's entries show whole.
        const GeData& d = bc.GetIndex(i).second;
        out += (i ? " " : "") + std::to_string(bc.GetIndex(i).first) + "=" +
               (d.GetType() == DA_CONTAINER ? Settings(*d.GetContainer()) : Text(d));
    }
    return out + "}";
}

bool ParseValue(Int32 type, const std::string& s, const BaseContainer& settings, GeData& out)
{
    char* end = nullptr;
    if (type == kTypeLong || type == kTypeBool) {
        long long v = std::strtoll(s.c_str(), &end, 0);
        if (s.empty() || *end != 0)
            return false;
        if (type == kTypeBool) {
            if (v != 0 && v != 1)
                return false;
        } else {
            if (const GeData* lo = settings.GetDataPointer(kDescMin))
                v = std::max<long long>(v, lo->GetInt32());
            if (const GeData* hi = settings.GetDataPointer(kDescMax))
                v = std::min<long long>(v, hi->GetInt32());
            // A field of a long holds 32 bits whatever its limits.
            v = std::clamp<long long>(v, INT32_MIN, INT32_MAX);
        }
        out = GeData(static_cast<Int32>(v));
        return true;
    }
    if (type == kTypeReal) {
        double v = std::strtod(s.c_str(), &end);
        // A number field takes finite numbers only: "nan", "inf" and a value
        // past the double's range are refused as any other non-number.
        if (s.empty() || *end != 0 || !std::isfinite(v))
            return false;
        if (const GeData* lo = settings.GetDataPointer(kDescMin))
            v = std::max(v, lo->GetFloat());
        if (const GeData* hi = settings.GetDataPointer(kDescMax))
            v = std::min(v, hi->GetFloat());
        out = GeData(v);
        return true;
    }
    if (type == kTypeString) {
        out = GeData(String(s));
        return true;
    }
    return false;
}

// A cycle (a long whose settings list its entries, DESC_CYCLE) takes only
// the id of one of its entries.
bool IsCycleEntry(const BaseContainer& settings, const GeData& value)
{
    const BaseContainer* cycle = settings.GetContainerInstance(kDescCycle);
    return cycle == nullptr || value.GetType() != DA_LONG || cycle->GetDataPointer(value.GetInt32()) != nullptr;
}

} // namespace

Node* AttributeManager::Plugin(const std::string& name, std::string& error)
{
    Node* node = m_host.Active() ? m_host.FindObject(m_host.Active(), name) : nullptr;
    if (node == nullptr)
        return error = "no object \"" + name + "\"", nullptr;
    if (node->plugin == nullptr)
        return error = "\"" + name + "\" has no description of a plug-in", nullptr;
    return node;
}

bool AttributeManager::Describe(Node* node, const DescID* single, std::string& error)
{
    DescriptionRec rec;
    rec.single = single;
    Int32 flags = 0;
    {
        Host::ModuleCall call(m_host, "NodeData::GetDDescription", "\"" + node->name + "\"");
        call.Result(node->plugin->GetDDescription(Out<GeListNode>(node), rec.Handle(), flags) ? "true" : "false");
    }
    std::vector<Element>& elements = m_described[node->serial];
    elements.clear();
    std::ofstream file(m_out + "/description.txt");
    if (!file)
        return error = "cannot write " + m_out + "/description.txt", false;
    file << "# " << node->name << ": id type name group settings enabled value\n";
    for (const DescriptionElement& e : rec.elements) {
        Element element{e, true};
        const Int32 id = e.id[0].id;
        {
            Host::ModuleCall call(m_host, "NodeData::GetDEnabling", std::to_string(id));
            element.enabled = node->plugin->GetDEnabling(Out<GeListNode>(node), e.id, node->data.GetData(id), 0, &e.settings);
            call.Result(element.enabled ? "true" : "false");
        }
        file << id << " " << e.id[0].dtype << " \"" << e.settings.GetString(kDescName).Text() << "\" " << e.group[0].id << " "
             << Settings(e.settings) << " " << (element.enabled ? "enabled" : "disabled") << " " << Text(node->data.GetData(id))
             << "\n";
        elements.push_back(element);
    }
    BuildGuis(node, elements);
    return true;
}

void AttributeManager::FreeGuis(std::uint64_t serial)
{
    for (const Gui& gui : m_guis[serial]) {
        Host::ModuleCall call(m_host, "CustomGuiData::Free", std::to_string(gui.id));
        gui.data->Free(gui.dialog, DialogOfHandle(gui.dialog));
    }
    m_guis.erase(serial);
}

void AttributeManager::Close()
{
    while (!m_guis.empty())
        FreeGuis(m_guis.begin()->first);
    m_described.clear();
}

void AttributeManager::BuildGuis(const Node* node, const std::vector<Element>& elements)
{
    FreeGuis(node->serial);
    std::vector<Gui>& guis = m_guis[node->serial];
    for (const Element& e : elements) {
        const Int32 type = e.desc.id[0].dtype;
        if (m_host.FindRegistration(type, RegKind::DataType) == nullptr)
            continue;
        const Registration* reg = m_host.FindRegistration(e.desc.settings.GetInt32(kDescCustomGui), RegKind::CustomGui);
        if (reg == nullptr || reg->data == nullptr)
            continue;
        Gui gui;
        gui.data = static_cast<CustomGuiData*>(reg->data);
        gui.id = e.desc.id[0].id;
        {
            Host::ModuleCall call(m_host, "CustomGuiData::Alloc", std::to_string(gui.id));
            gui.dialog = gui.data->Alloc(e.desc.settings);
            call.Result(gui.dialog != nullptr ? "gui" : "null");
        }
        if (gui.dialog == nullptr)
            continue;
        SetDialogId(gui.dialog, gui.id);
        {
            Host::ModuleCall call(m_host, "GeDialog::CreateLayout", std::to_string(gui.id));
            call.Result(DialogOfHandle(gui.dialog)->CreateLayout() ? "true" : "false");
        }
        guis.push_back(gui);
    }
}

bool AttributeManager::Draw(const Node* node, std::string& error)
{
    int drawn = 0;
    for (const Gui& gui : m_guis[node->serial])
        for (UserAreaRec* area : AttachedUserAreas(gui.dialog)) {
            if (!DrawUserArea(*area))
                continue;
            std::vector<std::uint8_t> rgb(area->image.size() * 3);
            for (std::size_t i = 0; i < area->image.size(); i++) {
                rgb[3 * i] = std::uint8_t(area->image[i] >> 16);
                rgb[3 * i + 1] = std::uint8_t(area->image[i] >> 8);
                rgb[3 * i + 2] = std::uint8_t(area->image[i]);
            }
            // A later draw of the same area in the run keeps the earlier
            // pictures: its name takes the draw's number.
            const std::string base = m_out + "/preview-" + node->name + "-" + std::to_string(gui.id);
            const int n = ++m_draws[base];
            const std::string path = base + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
            if (!PngFile::WriteRgb(path, area->w, area->h, rgb.data(), std::size_t(area->w) * 3))
                return error = "cannot write " + path, false;
            drawn++;
        }
    if (drawn == 0)
        return error = "\"" + node->name + "\" shows no user area", false;
    return true;
}

const std::vector<AttributeManager::Element>& AttributeManager::Described(const Node* node) const
{
    static const std::vector<Element> none;
    auto it = m_described.find(node->serial);
    return it != m_described.end() ? it->second : none;
}

const AttributeManager::Element* AttributeManager::Find(const Node* node, const std::string& key) const
{
    auto it = m_described.find(node->serial);
    if (it == m_described.end())
        return nullptr;
    char* end = nullptr;
    const long long id = std::strtoll(key.c_str(), &end, 0);
    const bool by_id = !key.empty() && *end == 0;
    for (const Element& e : it->second)
        if (by_id ? e.desc.id[0].id == id : e.desc.settings.GetString(kDescName).Text() == key)
            return &e;
    return nullptr;
}

bool AttributeManager::Run(const std::vector<std::string>& w, std::string& error, bool& handled)
{
    const std::string& verb = w[0];
    handled = true;
    if (verb == "describe" && (w.size() == 2 || w.size() == 3)) {
        Node* node = Plugin(w[1], error);
        if (node == nullptr)
            return false;
        if (w.size() == 2)
            return Describe(node, nullptr, error);
        char* end = nullptr;
        const long long id = std::strtoll(w[2].c_str(), &end, 0);
        if (*end != 0)
            return error = "not an id: " + w[2], false;
        const DescID single(DescLevel(static_cast<Int32>(id)));
        return Describe(node, &single, error);
    }
    if ((verb == "set" && w.size() == 4) || (verb == "press" && w.size() == 3)) {
        Node* node = Plugin(w[1], error);
        if (node == nullptr)
            return false;
        const Element* found = Find(node, w[2]);
        // Refusals are the user's: logged, and the script goes on.
        auto refuse = [&](const std::string& why) {
            m_host.Log("AttributeManager::" + verb, "\"" + w[1] + "\", " + w[2], "refused: " + why);
            return true;
        };
        if (found == nullptr)
            return refuse("not described");
        const Element element = *found;
        const Int32 id = element.desc.id[0].id;
        const Int32 type = element.desc.id[0].dtype;
        if (!element.enabled)
            return refuse("disabled");
        void* as_node = node;
        if (verb == "press") {
            if (type != 8)
                return refuse("not a button");
            DescriptionCommand command{element.desc.id};
            m_host.Table()->Message(static_cast<C4DAtom*>(as_node), MSG_DESCRIPTION_COMMAND, &command);
        } else {
            GeData value;
            if (!ParseValue(type, w[3], element.desc.settings, value))
                return refuse("the element takes no value " + w[3]);
            if (!IsCycleEntry(element.desc.settings, value))
                return refuse("the cycle lists no entry " + w[3]);
            DescriptionCheckUpdate check{Out<BaseDocument>(node->doc), &element.desc.id, 0};
            m_host.Table()->Message(static_cast<C4DAtom*>(as_node), MSG_DESCRIPTION_CHECKUPDATE, &check);
            Document* doc = node->doc;
            const bool own_group = doc != nullptr && !doc->undo_open;
            if (own_group)
                m_host.StartUndo(doc);
            if (doc != nullptr)
                m_host.AddUndo(doc, 40, node);
            if (own_group)
                m_host.EndUndo(doc);
            // Logged with the value the host writes, after its limits.
            m_host.Log("AttributeManager::" + verb, "\"" + w[1] + "\", " + w[2], Text(value));
            node->data.SetData(id, value);
            m_host.SetDirty(node);
            DescriptionPostSetValue post{&element.desc.id, true};
            m_host.Table()->Message(static_cast<C4DAtom*>(as_node), MSG_DESCRIPTION_POSTSETPARAMETER, &post);
            m_host.Table()->Message(static_cast<C4DAtom*>(as_node), MSG_DESCRIPTION_USERINTERACTION_END, nullptr);
        }
        m_host.RunPending();
        if (m_host.event_pending)
            m_host.Evaluate();
        return Describe(node, nullptr, error);
    }
    if (verb == "clone" && w.size() == 3)
        return Clone(w[1], w[2], error);
    if (verb == "draw" && w.size() == 2) {
        Node* node = Plugin(w[1], error);
        return node != nullptr && Draw(node, error);
    }
    handled = false;
    return false;
}

bool AttributeManager::Clone(const std::string& source, const std::string& name, std::string& error)
{
    Document* doc = m_host.Active();
    Node* src = doc != nullptr ? m_host.FindObject(doc, source) : nullptr;
    if (src == nullptr)
        return error = "no object \"" + source + "\"", false;
    // The host's copy and paste: a clone (container first, then the plug-in's
    // CopyTo) inserted after its source, in an undo step of its own.
    Node* copy = m_host.Clone(src);
    if (copy == nullptr)
        return error = "\"" + source + "\" could not be cloned", false;
    copy->name = name;
    m_host.StartUndo(doc);
    m_host.InsertObject(doc, copy, src->parent == doc ? nullptr : src->parent, src);
    m_host.AddUndo(doc, UNDOTYPE_NEWOBJ, copy);
    m_host.EndUndo(doc);
    // A new node has no cache: the host's update after the paste builds it,
    // before the user's next input can reach the document.
    m_host.SetDirty(copy);
    m_host.RunPending();
    m_host.event_pending = true;
    m_host.Evaluate();
    return true;
}

bool AttributeManager::Expect(const std::vector<std::string>& w, std::string& error, bool& handled)
{
    handled = true;
    if (w[1] == "element" && (w.size() == 4 || w.size() == 5)) {
        Node* node = Plugin(w[2], error);
        if (node == nullptr)
            return false;
        const Element* e = Find(node, w[3]);
        if (e == nullptr)
            return error = "no element " + w[3] + " in the description of \"" + w[2] + "\"", false;
        if (w.size() == 5 && (w[4] == "enabled") != e->enabled)
            return error = "element " + w[3] + " is " + (e->enabled ? "enabled" : "disabled"), false;
        return true;
    }
    if (w[1] == "entry" && w.size() == 5) {
        Node* node = Plugin(w[2], error);
        if (node == nullptr)
            return false;
        char* end = nullptr;
        const long long id = std::strtoll(w[3].c_str(), &end, 0);
        if (*end != 0)
            return error = "not an id: " + w[3], false;
        const std::string have = Text(node->data.GetData(static_cast<Int32>(id)));
        std::string want = w[4];
        const GeData* d = node->data.GetDataPointer(static_cast<Int32>(id));
        if (d != nullptr && d->GetType() == DA_STRING)
            want = "\"" + want + "\"";
        if (d != nullptr && d->GetType() == DA_REAL) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.6g", std::strtod(w[4].c_str(), nullptr));
            want = buf;
        }
        if (have != want)
            return error = "entry " + w[3] + " of \"" + w[2] + "\" is " + have + ", not " + w[4], false;
        return true;
    }
    handled = false;
    return false;
}

} // namespace orbak_host
