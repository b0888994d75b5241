// orbak-host: loads a module into the stand-in host and runs a script.
//
//   orbak-host --module PATH --script FILE --out DIR [--home DIR] [--api N]
//              [--round-trip DIR]
//
// Starts the module (actions 1 and 2), runs the script's lines in order, ends
// it (action 3), frees the plug-in data and documents the host owns and
// closes the library. Writes calls.log, registrations.txt and what `write`
// asks into DIR. Exits non-zero on a failed expect, a refused start or a bad
// line. Without --home the module's HOME is DIR/home, emptied first.
//
// With --round-trip RT, a script that ran through with the module still
// loaded ends with every document evaluated, saved as RT/doc-K.doc and written
// into RT/before; RT/documents.txt lists "doc-K.doc NAME FOLDER ALONE" a
// document, FOLDER its folder below RT/before, ALONE its folder in a host that
// holds it alone. Loading each file into a fresh host must
// write the same OBJ files (tools/main-job checks that).
//
// A script line "# library: LIB", read before the start, installs the module
// and its icons in DIR/plugin, copies LIB's library-type folders into its
// preset folder DIR/plugin/Presets and loads the module from there.
// A relative LIB is found from the working folder or from a folder above the
// script.
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AttributeManager.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/io/FileNames.h"
#include "platform/host/sim/Views.h"
#include "ToolSettings.h"
#include "ViewVerbs.h"

namespace {

using orbak_host::Document;
using orbak_host::Host;
using orbak_host::Kind;
using orbak_host::Node;
using orbak_host::RegKind;

using EntryFn = Int32 (*)(Int32, void*, void*, void*);

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            i++;
        if (i >= line.size() || line[i] == '#')
            break;
        std::string word;
        if (line[i] == '"') {
            i++;
            while (i < line.size() && line[i] != '"')
                word += line[i++];
            i++;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

bool ToInt(const std::string& s, long long& v)
{
    char* end = nullptr;
    v = std::strtoll(s.c_str(), &end, 0);
    return !s.empty() && end && *end == 0;
}

bool ToReal(const std::string& s, double& v)
{
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == 0 && std::isfinite(v);
}

// The upright prism from y 0 to y h over the outline (x, z) as a polygon
// object: every face anticlockwise seen from outside, as the cube's; each
// cap a fan from the first point, two triangles to a quad, the odd one left
// a triangle. Null, with the reason, for fewer than three points, a height
// that is not above 0 or an outline not star-shaped from its first point.
Node* MakePrism(Host& host, const std::string& name, double h, std::vector<double> xz, std::string& error)
{
    const int n = static_cast<int>(xz.size() / 2);
    if (n < 3)
        return error = "a prism needs three points", nullptr;
    if (!(h > 0))
        return error = "a prism needs a height above 0", nullptr;
    const auto cross = [&](int a, int b, int c) {
        return (xz[2 * b] - xz[2 * a]) * (xz[2 * c + 1] - xz[2 * a + 1]) -
               (xz[2 * b + 1] - xz[2 * a + 1]) * (xz[2 * c] - xz[2 * a]);
    };
    double area = 0;
    for (int i = 1; i + 1 < n; i++)
        area += cross(0, i, i + 1);
    if (area < 0) {
        // Anticlockwise in (x, z) from here on, the first point kept.
        std::vector<double> turned = {xz[0], xz[1]};
        for (int i = n - 1; i >= 1; i--) {
            turned.push_back(xz[2 * i]);
            turned.push_back(xz[2 * i + 1]);
        }
        xz = turned;
    }
    // Star-shaped from the first point: every fan triangle turns the same
    // way and together they turn less than once round it.
    double turn = 0;
    for (int i = 1; i + 1 < n; i++) {
        if (!(cross(0, i, i + 1) > 0))
            return error = "the outline is not star-shaped from its first point", nullptr;
        const double ax = xz[2 * i] - xz[0], az = xz[2 * i + 1] - xz[1];
        const double bx = xz[2 * i + 2] - xz[0], bz = xz[2 * i + 3] - xz[1];
        turn += std::atan2(ax * bz - az * bx, ax * bx + az * bz);
    }
    if (!(turn < 2 * std::acos(-1.0)))
        return error = "the outline is not star-shaped from its first point", nullptr;
    // Points: the bottom ring, then the top ring.
    std::vector<CPolygon> faces;
    for (int i = 0; i < n; i++) {
        const int j = (i + 1) % n;
        faces.push_back(CPolygon(i, n + i, n + j, j));
    }
    // Anticlockwise in (x, z) faces down; the top runs the other way.
    for (int k = 1; k + 1 < n; k += 2) {
        if (k + 2 < n) {
            faces.push_back(CPolygon(0, k, k + 1, k + 2));
            faces.push_back(CPolygon(n, n + k + 2, n + k + 1, n + k));
        } else {
            faces.push_back(CPolygon(0, k, k + 1));
            faces.push_back(CPolygon(n, n + k + 1, n + k));
        }
    }
    Node* op = host.NewPolygonObject(2 * n, static_cast<Int32>(faces.size()));
    op->name = name;
    Vector* p = host.Points(op);
    for (int i = 0; i < n; i++) {
        p[i] = Vector(xz[2 * i], 0, xz[2 * i + 1]);
        p[n + i] = Vector(xz[2 * i], h, xz[2 * i + 1]);
    }
    CPolygon* q = host.Polygons(op);
    for (std::size_t i = 0; i < faces.size(); i++)
        q[i] = faces[i];
    return op;
}

class Driver {
public:
    Driver(Host& host, EntryFn entry, std::string out) : m_host(host), m_entry(entry), m_out(std::move(out)) {}

    // False, with a message, when the line is bad or an expectation fails.
    bool Run(const std::vector<std::string>& w, std::string& error);
    // Whether the script ended the module already (verb stop).
    bool Stopped() const { return m_stopped; }
    // The pages the host shows go while the module is loaded.
    void ClosePages()
    {
        m_tool_settings.Close();
        m_attributes.Close();
    }

private:
    Document* Doc(std::string& error)
    {
        if (!m_host.Active())
            error = "no document";
        return m_host.Active();
    }
    Node* Object(const std::string& name, std::string& error)
    {
        Document* doc = Doc(error);
        Node* op = doc ? m_host.FindObject(doc, name) : nullptr;
        if (doc && !op)
            error = "no object \"" + name + "\"";
        return op;
    }
    void AfterStep()
    {
        m_host.RunPending();
        if (m_host.event_pending)
            m_host.Evaluate();
    }
    bool Expect(const std::vector<std::string>& w, std::string& error);
    bool Add(const std::vector<std::string>& w, std::string& error);

    Host& m_host;
    EntryFn m_entry;
    std::string m_out;
    bool m_stopped = false;
    // describe, set, press, expect element, expect entry.
    orbak_host::AttributeManager m_attributes{m_host, m_out};
    // util, and describe, set and press of the node "tool".
    orbak_host::ToolSettings m_tool_settings{m_host, m_out};
};

bool Driver::Add(const std::vector<std::string>& w, std::string& error)
{
    // add KIND [ID] NAME [under PARENT], add null NAME above CHILD
    if (w.size() < 3)
        return error = "add needs a kind and a name", false;
    Document* doc = Doc(error);
    if (!doc)
        return false;
    std::size_t at = 2;
    Node* op = nullptr;
    if (w[1] == "polygon" && w.size() >= 4 && w[3] == "prism") {
        // add polygon NAME prism H X1 Z1 ... Xn Zn
        double h = 0;
        std::vector<double> xz;
        if (w.size() % 2 != 1 || !ToReal(w[4], h))
            return error = "add polygon prism needs a height and x z pairs", false;
        for (std::size_t i = 5; i < w.size(); i++) {
            double v = 0;
            if (!ToReal(w[i], v))
                return error = "bad prism coordinate " + w[i], false;
            xz.push_back(v);
        }
        op = MakePrism(m_host, w[at], h, xz, error);
        if (!op)
            return false;
        m_host.InsertObject(doc, op, nullptr, doc->last);
        m_host.Log("add", w[1] + ", \"" + op->name + "\"");
        return true;
    } else if (w[1] == "polygon") {
        op = m_host.MakeCubeMesh(w[at]);
    } else if (w[1] == "generator") {
        op = m_host.NewObject(Ocube, w[at]);
    } else if (w[1] == "null") {
        op = m_host.NewObject(Onull, w[at]);
    } else if (w[1] == "plugin") {
        long long id = 0;
        if (w.size() < 4 || !ToInt(w[2], id))
            return error = "add plugin needs an id and a name", false;
        at = 3;
        op = m_host.NewPluginObject(static_cast<Int32>(id));
        if (!op)
            return error = "no object plug-in " + w[2], false;
        op->name = w[at];
    } else {
        return error = "unknown kind " + w[1], false;
    }
    Node* parent = nullptr;
    if (w[1] == "null" && w.size() == at + 3 && w[at + 1] == "above") {
        // The null takes the child's place and the child under it, its local
        // matrix kept: where it stands does not change.
        Node* child = Object(w[at + 2], error);
        if (!child) {
            m_host.FreeNode(op);
            return false;
        }
        Node* up = child->parent && child->parent->kind == Kind::Object ? child->parent : nullptr;
        m_host.InsertObject(doc, op, up, child->prev);
        m_host.InsertObject(doc, child, op, nullptr);
        m_host.Log("add", w[1] + ", \"" + op->name + "\"");
        return true;
    }
    if (w.size() == at + 3 && w[at + 1] == "under") {
        parent = Object(w[at + 2], error);
        if (!parent) {
            m_host.FreeNode(op);
            return false;
        }
    } else if (w.size() != at + 1) {
        m_host.FreeNode(op);
        return error = "bad add", false;
    }
    m_host.InsertObject(doc, op, parent, parent ? parent->last : doc->last);
    m_host.Log("add", w[1] + ", \"" + op->name + "\"");
    return true;
}

// expect registered ID "NAME": a registration with that host id and name.
bool ExpectRegistered(const Host& host, const std::vector<std::string>& w, std::string& error)
{
    long long id = 0;
    if (w.size() != 4 || !ToInt(w[2], id))
        return error = "expected: expect registered ID \"NAME\"", false;
    std::string found;
    for (const auto& reg : host.Registry()) {
        if (reg->id != id)
            continue;
        if (reg->name == w[3])
            return true;
        found += (found.empty() ? "" : ", ") + ("\"" + reg->name + "\"");
    }
    error = "no registration " + w[2] + " \"" + w[3] + "\"" + (found.empty() ? "" : "; that id has " + found);
    return false;
}

bool Driver::Expect(const std::vector<std::string>& w, std::string& error)
{
    if (w.size() >= 2 && w[1] == "registered")
        return ExpectRegistered(m_host, w, error);
    // expect count objects|materials|registrations|documents|undo|redo N
    // expect type NAME TYPE / expect tags NAME T1 T2 ... / expect points NAME N
    // expect polygons NAME N / expect cache NAME POINTS POLYS / expect log A B ...
    // expect none NAME / expect selected NAME...
    if (w.size() < 2)
        return error = "expect what?", false;
    bool handled = false;
    const bool attributes = m_attributes.Expect(w, error, handled);
    if (handled)
        return attributes;
    const std::string& what = w[1];
    auto number = [&](const std::string& s, long long& v) {
        if (!ToInt(s, v))
            error = "not a number: " + s;
        return error.empty();
    };
    if (what == "file" && (w.size() == 3 || w.size() == 4)) {
        // expect file PATH [SIZE]: PATH below HOME.
        const char* home = std::getenv("HOME");
        const std::filesystem::path path = std::filesystem::path(home ? home : "") / w[2];
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        if (ec)
            return error = "no file " + path.string(), false;
        long long want = 0;
        if (w.size() == 4 && (!number(w[3], want) || static_cast<long long>(size) != want))
            return error.empty() ? (error = w[2] + " has " + std::to_string(size) + " bytes", false) : false;
        return true;
    }
    if (what == "count" && w.size() == 4) {
        long long want = 0;
        if (!number(w[3], want))
            return false;
        long long have = -1;
        Document* doc = m_host.Active();
        if (w[2] == "objects")
            have = doc ? static_cast<long long>(m_host.Objects(doc).size()) : 0;
        else if (w[2] == "materials")
            have = doc ? static_cast<long long>(m_host.Materials(doc).size()) : 0;
        else if (w[2] == "registrations")
            have = static_cast<long long>(m_host.Registry().size());
        else if (w[2] == "documents")
            have = static_cast<long long>(m_host.Documents().size());
        else if (w[2] == "undo")
            have = doc ? static_cast<long long>(doc->undo_groups.size()) : 0;
        else if (w[2] == "redo")
            have = doc ? static_cast<long long>(doc->redo_groups.size()) : 0;
        else
            return error = "count of what?", false;
        if (have != want)
            error = "expected " + w[3] + " " + w[2] + ", found " + std::to_string(have);
        return error.empty();
    }
    if (what == "none" && w.size() == 3) {
        Document* doc = Doc(error);
        if (doc && m_host.FindObject(doc, w[2]))
            error = "object \"" + w[2] + "\" exists";
        return error.empty();
    }
    if ((what == "type" || what == "points" || what == "polygons") && w.size() == 4) {
        Node* op = Object(w[2], error);
        long long want = 0;
        if (!op || !number(w[3], want))
            return false;
        const long long have = what == "type" ? op->type : what == "points" ? m_host.PointCount(op) : m_host.PolygonCount(op);
        if (have != want)
            error = "expected " + what + " " + w[3] + " of \"" + w[2] + "\", found " + std::to_string(have);
        return error.empty();
    }
    if (what == "cache" && w.size() == 5) {
        Node* op = Object(w[2], error);
        long long points = 0, polys = 0;
        if (!op || !number(w[3], points) || !number(w[4], polys))
            return false;
        if (!op->cache || m_host.PointCount(op->cache) != points || m_host.PolygonCount(op->cache) != polys)
            error = "the cache of \"" + w[2] + "\" is not " + w[3] + " points and " + w[4] + " polygons";
        return error.empty();
    }
    if (what == "tags" && w.size() >= 3) {
        Node* op = Object(w[2], error);
        if (!op)
            return false;
        std::string have, want;
        for (Node* t = op->tag_first; t; t = t->next)
            have += (have.empty() ? "" : " ") + std::to_string(t->type);
        for (std::size_t i = 3; i < w.size(); i++)
            want += (want.empty() ? "" : " ") + w[i];
        if (have != want)
            error = "expected tags [" + want + "] on \"" + w[2] + "\", found [" + have + "]";
        return error.empty();
    }
    if (what == "names") {
        Document* doc = Doc(error);
        if (!doc)
            return false;
        std::string have, want;
        for (Node* n : m_host.Objects(doc))
            have += (have.empty() ? "" : " ") + n->name;
        for (std::size_t i = 2; i < w.size(); i++)
            want += (want.empty() ? "" : " ") + w[i];
        if (have != want)
            error = "expected the objects [" + want + "], found [" + have + "]";
        return error.empty();
    }
    if (what == "selected") {
        Document* doc = Doc(error);
        if (!doc)
            return false;
        std::string have, want;
        for (Node* n : m_host.Objects(doc))
            if (n->selected)
                have += (have.empty() ? "" : " ") + n->name;
        for (std::size_t i = 2; i < w.size(); i++)
            want += (want.empty() ? "" : " ") + w[i];
        if (have != want)
            error = "expected the selection [" + want + "], found [" + have + "]";
        return error.empty();
    }
    if (what == "log" && w.size() >= 3) {
        // Each word names a call, or "name(args)" a call with its arguments
        // (their quotes left out; "\n" in the word stands for a line break),
        // or "name(args)=result"; each must follow the previous one since the
        // last line's mark.
        auto unquoted = [](std::string text) {
            text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
            return text;
        };
        auto unescaped = [](const std::string& word) {
            std::string text;
            for (std::size_t k = 0; k < word.size(); k++) {
                if (word[k] == '\\' && k + 1 < word.size() && word[k + 1] == 'n') {
                    text += '\n';
                    k++;
                } else {
                    text += word[k];
                }
            }
            return text;
        };
        const auto& calls = m_host.Calls();
        std::size_t at = m_host.LastMark() - m_host.LogStart();
        for (std::size_t i = 2; i < w.size(); i++) {
            const std::string want = unescaped(w[i]);
            bool found = false;
            for (; at < calls.size() && !found; at++) {
                const std::string full = calls[at].name + "(" + unquoted(calls[at].args) + ")";
                found = calls[at].name == want || full == want || full + "=" + calls[at].result == want;
            }
            if (!found)
                return error = "no call " + w[i] + " in order since the last step", false;
        }
        return true;
    }
    return error = "unknown expectation", false;
}

bool Driver::Run(const std::vector<std::string>& w, std::string& error)
{
    const std::string& verb = w[0];
    Document* doc = m_host.Active();
    bool handled = false;
    const bool tool_settings = m_tool_settings.Run(w, error, handled);
    if (handled)
        return tool_settings;
    const bool attributes = m_attributes.Run(w, error, handled);
    if (handled)
        return attributes;
    if (verb == "expect")
        return Expect(w, error);
    if (verb == "stop" && w.size() == 1 && !m_stopped) {
        // The host's last release: the module ends before the script does.
        m_stopped = true;
        m_tool_settings.Close();
        Host::ModuleCall call(m_host, "c4d_main", "3");
        call.Result(std::to_string(m_entry(3, nullptr, nullptr, nullptr)));
        return true;
    }
    if (verb == "doc" && (w.size() == 2 || (w.size() == 5 && w[2] == "unit"))) {
        // doc NAME [unit SCALE CODE]: makes or activates NAME, and sets its unit.
        Document* d = m_host.FindDocument(w[1]);
        if (d)
            m_host.SwitchTo(d);
        else
            m_host.SetActive(m_host.NewDocument(w[1]));
        if (w.size() == 5) {
            long long code = 0;
            const double scale = std::atof(w[3].c_str());
            if (!ToInt(w[4], code) || !(scale > 0))
                return error = "unit SCALE CODE", false;
            m_host.Active()->unit_scale = scale;
            m_host.Active()->unit_code = static_cast<Int32>(code);
        }
        return true;
    }
    if (orbak_driver::IsViewVerb(verb)) {
        const bool ok = orbak_driver::RunViewVerb(m_host, w, error);
        AfterStep();
        return ok;
    }
    if (verb == "add") {
        const bool ok = Add(w, error);
        AfterStep();
        return ok;
    }
    if (verb == "material" && (w.size() == 2 || w.size() == 5)) {
        if (!Doc(error))
            return false;
        Node* m = m_host.NewMaterial(Mmaterial);
        m->name = w[1];
        if (w.size() == 5)
            m->data.SetVector(MATERIAL_COLOR_COLOR, Vector(std::atof(w[2].c_str()), std::atof(w[3].c_str()), std::atof(w[4].c_str())));
        m_host.InsertMaterial(doc, m, doc->mat_last);
        return true;
    }
    if (verb == "texture" && (w.size() == 3 || w.size() == 4)) {
        Node* op = Object(w[1], error);
        if (!op)
            return false;
        Node* m = m_host.FindMaterial(doc, w[2]);
        if (!m)
            return error = "no material \"" + w[2] + "\"", false;
        Node* tag = m_host.NewTag(Ttexture, 0);
        tag->name = "Texture";
        tag->material = m->serial;
        if (w.size() == 4)
            tag->data.SetString(TEXTURETAG_RESTRICTION, String(w[3]));
        m_host.InsertTag(op, tag, op->tag_last);
        return true;
    }
    if (verb == "select") {
        if (!Doc(error))
            return false;
        m_host.SetActiveObject(doc, nullptr, 0);
        for (std::size_t i = 1; i < w.size(); i++) {
            Node* op = Object(w[i], error);
            if (!op)
                return false;
            m_host.SetActiveObject(doc, op, 1);
        }
        // A selection in the object manager is a change the host tells its
        // plug-ins of, as it does after its own undo.
        m_host.CoreMessage(604);
        AfterStep();
        return true;
    }
    if ((verb == "command" || verb == "tool") && w.size() == 2) {
        long long id = 0;
        if (!ToInt(w[1], id) || !Doc(error))
            return error = error.empty() ? "not an id: " + w[1] : error, false;
        if (verb == "tool") {
            m_host.SetAction(doc, static_cast<Int32>(id));
            AfterStep();
            return true;
        }
        const orbak_host::Registration* reg = m_host.FindRegistration(static_cast<Int32>(id), RegKind::Command);
        if (!reg || !reg->data)
            return error = "no command " + w[1], false;
        // A command is picked from a menu or palette, away from the view.
        orbak_host::PointerLeaves(doc);
        {
            Host::ModuleCall call(m_host, "CommandData::Execute", w[1]);
            call.Result(static_cast<CommandData*>(reg->data)->Execute(orbak_host::Out<BaseDocument>(doc), nullptr) ? "true" : "false");
        }
        AfterStep();
        return true;
    }
    if (verb == "message" && (w.size() == 2 || (w.size() == 3 && w[1] == "plugin"))) {
        long long id = 0;
        if (!ToInt(w.back(), id))
            return error = "not an id: " + w.back(), false;
        if (w.size() == 3) {
            Host::ModuleCall call(m_host, "c4d_main", "6, " + w[2]);
            call.Result(std::to_string(m_entry(6, reinterpret_cast<void*>(static_cast<std::intptr_t>(id)), nullptr, nullptr)));
        } else {
            m_host.CoreMessage(static_cast<Int32>(id));
        }
        AfterStep();
        return true;
    }
    if (verb == "evaluate" && w.size() == 1) {
        m_host.Evaluate();
        return true;
    }
    if ((verb == "undo" || verb == "redo") && w.size() == 1) {
        if (!Doc(error))
            return false;
        // The host tells that it changed the document by itself.
        if (verb == "undo" ? m_host.DoUndo(doc) : m_host.DoRedo(doc))
            m_host.CoreMessage(604);
        AfterStep();
        return true;
    }
    if (verb == "save" && (w.size() == 2 || (w.size() == 3 && w[2] == "undoable"))) {
        if (!Doc(error))
            return false;
        if (!m_host.SaveDocument(doc, m_out + "/" + w[1], w.size() == 3))
            error = "could not save " + w[1];
        return error.empty();
    }
    if (verb == "load" && (w.size() == 2 || (w.size() == 4 && w[2] == "into"))) {
        // Loads into the active document, or into a new one named after into.
        Document* target = doc;
        if (w.size() == 4) {
            target = m_host.FindDocument(w[3]);
            if (target)
                m_host.SwitchTo(target);
            else
                m_host.SetActive(target = m_host.NewDocument(w[3]));
        }
        if (!target)
            return error = "no document", false;
        // A refused file is the host's to report, not the script's failure:
        // the document stays as it was.
        std::string reason;
        if (!m_host.OpenDocument(m_out + "/" + w[1], target, &reason))
            std::fprintf(stderr, "orbak-host: load %s refused: %s\n", (m_out + "/" + w[1]).c_str(), reason.c_str());
        return true;
    }
    if (verb == "answer" && w.size() >= 3) {
        std::string value = w[2];
        for (std::size_t i = 3; i < w.size(); i++)
            value += " " + w[i];
        // A relative path answered to a file dialog lies below HOME, as for
        // expect file.
        if (w[1] == "file" && value != "cancel" && std::filesystem::path(value).is_relative()) {
            const char* home = std::getenv("HOME");
            value = (std::filesystem::path(home ? home : "") / value).string();
        }
        m_host.Answer(w[1], value);
        return true;
    }
    if (verb == "fail" && w.size() == 3) {
        long long n = 0;
        if (w[1] == "hyperfile") {
            if (!ToInt(w[2], n))
                return error = "not a byte: " + w[2], false;
            m_host.SetHyperFileFault(n);
        } else if (w[2] == "every") {
            m_host.SetFault(w[1], 0, true);
        } else if (ToInt(w[2], n) && n > 0) {
            m_host.SetFault(w[1], n, false);
        } else {
            return error = "fail POINT N|every", false;
        }
        return true;
    }
    if (verb == "write" && w.size() == 2) {
        if (!m_host.WriteOutputs(m_out + "/" + w[1]))
            error = "could not write " + w[1];
        return error.empty();
    }
    return error = "unknown or malformed line", false;
}

int Usage()
{
    std::fprintf(stderr, "usage: orbak-host --module PATH --script FILE --out DIR [--home DIR] [--api N] [--round-trip DIR]\n");
    return 2;
}

// Every document evaluated, saved and written for the round trip; false with
// a message on what failed.
bool SaveForRoundTrip(Host& host, const std::string& dir)
{
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    host.Evaluate();
    std::ostringstream list;
    orbak_host::UniqueNames folders;
    int k = 0;
    for (const Document* doc : host.Documents()) {
        const std::string file = "doc-" + std::to_string(++k) + ".doc";
        if (!host.SaveDocument(doc, dir + "/" + file)) {
            std::fprintf(stderr, "orbak-host: round trip: could not save %s as %s\n", doc->name.c_str(), file.c_str());
            return false;
        }
        // Its folder here, and alone in a host of its own.
        list << file << " " << doc->name << " " << folders.Take(doc->name) << " "
             << orbak_host::UniqueNames().Take(doc->name) << "\n";
    }
    std::ofstream(dir + "/documents.txt") << list.str();
    if (!host.WriteOutputs(dir + "/before")) {
        std::fprintf(stderr, "orbak-host: round trip: could not write %s/before\n", dir.c_str());
        return false;
    }
    return true;
}

} // namespace

// The module and its icons in out/plugin, lib's folders in its preset
// folder; module becomes the installed one. False with a message.
bool InstallPlugin(std::string& module, const std::string& lib, const std::string& script, const std::string& out)
{
    namespace fs = std::filesystem;
    fs::path from = lib;
    if (from.is_relative() && !fs::is_directory(from)) {
        for (fs::path up = fs::absolute(script).parent_path(); !up.empty(); up = up.parent_path()) {
            if (fs::is_directory(up / lib)) {
                from = up / lib;
                break;
            }
            if (up == up.root_path())
                break;
        }
    }
    if (!fs::is_directory(from)) {
        std::fprintf(stderr, "orbak-host: no library folder %s\n", lib.c_str());
        return false;
    }
    std::error_code ec;
    const fs::path plugin = fs::absolute(fs::path(out) / "plugin");
    fs::remove_all(plugin, ec);
    fs::create_directories(plugin / "Presets", ec);
    // The module and its icons, the only files the host reads from a
    // plug-in's folder; not the rest of the folder it was built in. Linked
    // where the file system allows, the module is not copied for every run.
    const auto install = [&](const fs::path& file) {
        std::error_code link_ec;
        fs::create_hard_link(file, plugin / file.filename(), link_ec);
        if (link_ec && !ec)
            fs::copy_file(file, plugin / file.filename(), fs::copy_options::overwrite_existing, ec);
    };
    install(fs::absolute(module));
    for (const fs::directory_entry& e : fs::directory_iterator(fs::absolute(module).parent_path(), ec))
        if (e.is_regular_file() && e.path().extension() == ".png")
            install(e.path());
    // The library-type folders only, as a preset folder holds them.
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec))
        if (!ec && e.is_directory())
            fs::copy(e.path(), plugin / "Presets" / e.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "orbak-host: cannot install into %s: %s\n", plugin.c_str(), ec.message().c_str());
        return false;
    }
    module = (plugin / fs::path(module).filename()).string();
    return true;
}

int main(int argc, char** argv)
{
    std::string module, script, out, home, round_trip;
    long long api = ORBAK_HOST_API_VERSION;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--module")
            module = argv[i + 1];
        else if (flag == "--script")
            script = argv[i + 1];
        else if (flag == "--out")
            out = argv[i + 1];
        else if (flag == "--home")
            home = argv[i + 1];
        else if (flag == "--round-trip")
            round_trip = argv[i + 1];
        else if (flag == "--api" && ToInt(argv[i + 1], api))
            continue;
        else
            return Usage();
    }
    if (argc % 2 == 0 || module.empty() || script.empty() || out.empty())
        return Usage();
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (home.empty()) {
        // A run's own HOME starts empty: the options an earlier run saved
        // there would make the script's results depend on that run.
        home = out + "/home";
        std::filesystem::remove_all(home, ec);
    }
    std::filesystem::create_directories(home, ec);
    setenv("HOME", home.c_str(), 1);

    std::ifstream in(script);
    if (!in) {
        std::fprintf(stderr, "orbak-host: cannot read %s\n", script.c_str());
        return 2;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    for (const std::string& line : lines)
        if (line.rfind("# library:", 0) == 0) {
            const std::vector<std::string> words = Split(line.substr(10));
            if (words.size() != 1 || !InstallPlugin(module, words[0], script, out))
                return 2;
        }

    int status = 0;
    {
        Host host;
        // A long script's calls run to gigabytes: they go to the file as
        // the script goes.
        if (!host.StreamLog(out + "/calls.log")) {
            std::fprintf(stderr, "orbak-host: cannot write %s/calls.log\n", out.c_str());
            return 2;
        }
        host.SetApiVersion(static_cast<Int32>(api));
        host.module_folder = std::filesystem::absolute(module).parent_path().string();
        void* lib = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            std::fprintf(stderr, "orbak-host: %s\n", dlerror());
            return 2;
        }
        auto entry = reinterpret_cast<EntryFn>(dlsym(lib, "c4d_main"));
        if (!entry) {
            std::fprintf(stderr, "orbak-host: %s has no c4d_main\n", module.c_str());
            dlclose(lib);
            return 2;
        }
        Int32 init = 0, start = 0;
        {
            Host::ModuleCall call(host, "c4d_main", "1");
            init = entry(1, const_cast<OrbakHostTable*>(host.Table()), nullptr, nullptr);
            call.Result(std::to_string(init));
        }
        if (init == 1) {
            Host::ModuleCall call(host, "c4d_main", "2");
            start = entry(2, nullptr, nullptr, nullptr);
            call.Result(std::to_string(start));
        }
        if (init != 1 || start != 1) {
            std::fprintf(stderr, "orbak-host: the module refused to start (action 1: %d, action 2: %d)\n", init, start);
            status = 1;
        }
        Driver driver(host, entry, out);
        for (std::size_t n = 0; status == 0 && n < lines.size(); n++) {
            const std::vector<std::string> words = Split(lines[n]);
            if (words.empty())
                continue;
            host.Mark("line " + std::to_string(n + 1) + ": " + lines[n], words[0] != "expect");
            std::string error;
            if (!driver.Run(words, error)) {
                std::fprintf(stderr, "%s:%zu: %s\n  %s\n", script.c_str(), n + 1, error.c_str(), lines[n].c_str());
                status = 1;
            }
        }
        driver.ClosePages();
        if (status == 0 && !round_trip.empty() && !driver.Stopped() && !SaveForRoundTrip(host, round_trip))
            status = 1;
        if (init == 1 && !driver.Stopped()) {
            Host::ModuleCall call(host, "c4d_main", "3");
            call.Result(std::to_string(entry(3, nullptr, nullptr, nullptr)));
        }
        // What the host owns goes while the module's code is still loaded.
        host.ReleaseAll();
        if (!host.FinishLog()) {
            std::fprintf(stderr, "orbak-host: cannot write %s/calls.log\n", out.c_str());
            status = status == 0 ? 1 : status;
        }
        host.WriteRegistrations(out + "/registrations.txt");
        dlclose(lib);
    }
    return status;
}
