// What `write LABEL` leaves for people and tests to look at.
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "platform/host/sim/Host.h"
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

bool Host::WriteOutputs(const std::string& dir)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return false;
    const std::string summary = Summary();
    return WriteFileReplacing(dir + "/summary.txt", summary.data(), summary.size());
}

} // namespace orbak_host
