// What `write LABEL` leaves for people and tests to look at.
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "platform/host/sim/Host.h"
#include "platform/host/sim/Views.h"
#include "platform/host/sim/io/FileNames.h"
#include "platform/host/sim/io/ObjWriter.h"
#include "platform/host/sim/io/ReplacingFile.h"

namespace orbak_host {

namespace {

const char* TypeName(const Node* n)
{
    switch (n->type) {
    case Opolygon:
        return "polygon";
    case Onull:
        return "null";
    case Ocube:
        return "cube";
    case Tpoint:
        return "points";
    case Tpolygon:
        return "polygons";
    case Tphong:
        return "phong";
    case Ttexture:
        return "texture";
    case Tuvw:
        return "uvw";
    case Tpolygonselection:
        return "selection";
    default:
        return n->plugin ? "plugin" : "other";
    }
}

void SummariseObject(const Host& host, std::ostringstream& out, const Node* op, int depth, const char* role)
{
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << role << TypeName(op) << " " << op->type << " \"" << op->name << "\"";
    if (op->type == Opolygon)
        out << " points " << host.PointCount(op) << " polygons " << host.PolygonCount(op);
    if (!op->build_message.empty())
        out << " message \"" << op->build_message << "\"";
    out << "\n";
    for (const Node* t = op->tag_first; t; t = t->next) {
        out << std::string(static_cast<std::size_t>(depth) * 2 + 2, ' ') << "tag " << TypeName(t) << " " << t->type << " \"" << t->name << "\"";
        if (t->elem_size > 0)
            out << " entries " << t->count;
        if (t->type == Ttexture) {
            const Node* m = host.Live(t->material);
            out << " material \"" << (m ? m->name : std::string()) << "\" restriction \"" << t->data.GetString(TEXTURETAG_RESTRICTION).Text()
                << "\"";
        }
        if (t->type == Tpolygonselection)
            out << " selected " << t->select.Count();
        out << "\n";
    }
    if (op->cache)
        SummariseObject(host, out, op->cache, depth + 1, "cache ");
    for (const Node* c = op->first; c; c = c->next)
        SummariseObject(host, out, c, depth + 1, "");
}

} // namespace

std::string Host::Summary() const
{
    std::ostringstream out;
    for (const Document* doc : m_docs) {
        out << "document \"" << doc->name << "\"\n";
        for (const Node* m = doc->mat_first; m; m = m->next) {
            const Vector c = m->data.GetVector(MATERIAL_COLOR_COLOR);
            char rgb[96];
            std::snprintf(rgb, sizeof rgb, "%g %g %g", c.x, c.y, c.z);
            out << "  material " << m->type << " \"" << m->name << "\" colour " << rgb << "\n";
        }
        for (const Node* op = doc->first; op; op = op->next)
            SummariseObject(*this, out, op, 1, "");
    }
    return out.str();
}

ObjMatrix ToObj(const Matrix& m)
{
    return {{m.off.x, m.off.y, m.off.z}, {m.v1.x, m.v1.y, m.v1.z}, {m.v2.x, m.v2.y, m.v2.z}, {m.v3.x, m.v3.y, m.v3.z}};
}

ObjMesh ShownObjMesh(Host& host, const Shown& shown)
{
    Node* op = shown.op;
    ObjMesh mesh;
    mesh.name = op->name;
    mesh.points = reinterpret_cast<const double*>(host.Points(op));
    mesh.point_count = host.PointCount(op);
    mesh.polygons = reinterpret_cast<const std::int32_t*>(host.Polygons(op));
    mesh.polygon_count = host.PolygonCount(op);
    const Node* uvw = host.GetTag(op, Tuvw, 0);
    mesh.uvw = uvw && uvw->count == mesh.polygon_count && uvw->count > 0 ? reinterpret_cast<const double*>(uvw->bytes.data()) : nullptr;
    mesh.matrix = ToObj(shown.mg);
    return mesh;
}

bool Host::WriteRegistrations(const std::string& path) const
{
    static const char* const kinds[] = {"message", "command", "tool", "object", "datatype", "library", "customgui"};
    std::ostringstream out;
    for (const auto& reg : m_registry) {
        char info[16];
        std::snprintf(info, sizeof info, "0x%x", static_cast<unsigned>(reg->info));
        out << kinds[static_cast<int>(reg->kind)] << " " << reg->id << " \"" << reg->name << "\" " << info << " \""
            << reg->icon << "\" " << (reg->icon_loaded ? "bitmap" : "null") << " \"" << reg->help << "\"\n";
    }
    const std::string text = out.str();
    return WriteFileReplacing(path, text.data(), text.size());
}

bool Host::WriteOutputs(const std::string& dir)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return false;
    bool ok = true;
    UniqueNames doc_names;
    int view = 0;
    for (Document* doc : m_docs) {
        const std::string folder = dir + "/" + doc_names.Take(doc->name);
        std::filesystem::create_directories(folder, ec);
        if (ec)
            return false;
        const std::vector<Shown> shown = ShownObjects(*this, doc);
        UniqueNames names;
        names.Take("scene");
        ObjSceneWriter scene;
        ok = scene.Open(folder + "/scene.obj") && ok;
        for (std::size_t i = 0; i < shown.size(); i++) {
            Node* op = shown[i].op;
            const ObjMesh mesh = ShownObjMesh(*this, shown[i]);
            ok = WriteObj(folder + "/" + names.Take(op->name) + ".obj", mesh) && ok;
            ok = scene.Add(mesh) && ok;
        }
        ok = scene.Commit() && ok;
        ok = WriteViewPicture(*this, doc, dir + "/view-" + std::to_string(++view) + ".png") && ok;
    }
    const std::string summary = Summary();
    ok = WriteFileReplacing(dir + "/summary.txt", summary.data(), summary.size()) && ok;
    Log("write", dir, ok ? "true" : "false");
    return ok;
}

} // namespace orbak_host
