// The stand-in host's model: nodes, trees, polygon data, the cube generator,
// evaluation, selection and tools, the registry, the call log, faults and
// answers.
#include "platform/host/sim/Host.h"

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <new>

#include "platform/host/sim/Views.h"

namespace orbak_host {

namespace {

Host* s_host = nullptr;

} // namespace

Host& TheHost()
{
    if (!s_host) {
        std::fprintf(stderr, "orbak_host: a host call without a host\n");
        std::abort();
    }
    return *s_host;
}

void Selection::Set(Int32 i, bool on)
{
    if (i < 0)
        return;
    const std::size_t at = static_cast<std::size_t>(i);
    if (at >= bits.size()) {
        if (!on)
            return;
        bits.resize(at + 1, false);
    }
    bits[at] = on;
}

Int32 Selection::Count() const
{
    Int32 n = 0;
    for (bool b : bits)
        n += b;
    return n;
}

std::vector<Int32> Selection::Indices() const
{
    std::vector<Int32> out;
    for (std::size_t i = 0; i < bits.size(); i++)
        if (bits[i])
            out.push_back(static_cast<Int32>(i));
    return out;
}

Host::Host()
{
    s_host = this;
    FillTable();
}

Host::~Host()
{
    ReleaseAll();
    for (auto& reg : m_registry)
        if (reg->record)
            DeleteNode(reg->record);
    FinishLog();
    if (s_host == this)
        s_host = nullptr;
}

void Host::ReleaseAll()
{
    while (!m_docs.empty())
        FreeNode(m_docs.back());
    m_active = nullptr;
    // What the module left outside every document.
    std::vector<std::uint64_t> left;
    for (auto& [serial, node] : m_live)
        if (!node->parent && !node->doc && !node->owner && !node->cache_of && node->kind != Kind::Plugin)
            left.push_back(serial);
    if (!left.empty())
        Log("left outside documents", std::to_string(left.size()));
    for (std::uint64_t serial : left)
        if (Node* node = Live(serial))
            FreeNode(node);
    for (auto& reg : m_registry)
        if (reg->data) {
            BaseData* data = reg->data;
            reg->data = nullptr;
            ModuleCall call(*this, "delete", reg->name);
            delete data;
        }
}

// ---------------------------------------------------------------- documents

Document* Host::NewDocument(const std::string& name)
{
    auto* doc = new Document;
    doc->serial = m_next_serial++;
    doc->kind = Kind::Document;
    doc->type = 110059;
    doc->name = name;
    m_live[doc->serial] = doc;
    m_docs.push_back(doc);
    if (!m_active)
        m_active = doc;
    return doc;
}

Document* Host::FindDocument(const std::string& name) const
{
    for (Document* doc : m_docs)
        if (doc->name == name)
            return doc;
    return nullptr;
}

// ---------------------------------------------------------------- document messages
//
// A host tells its plug-ins what became of a document by message 1001078,
// whose data holds a kind and the document, and then tells its message
// plug-ins by core message 604 that the document changed (the module's
// message plug-in hands that on to its active tool as message 7). Of the
// kinds the module takes up 1013 and 1014 (its tools take up the document's
// active object and make its scene's wraps again) and 1015 (the wraps
// only); it lets 1012 and 1016 pass. What the user does here is told so:
//   - a switch to another document: 1014 naming it, then 604;
//   - a file opened into a document: the switch to it first (as above, when
//     it is not the active one), then 1013 naming it, then 604; then the
//     document is built, as a host builds what it shows before the user can
//     point at it.
// A new document is made active untold: it holds nothing to take up, and
// its scene is made at its first use. Nothing here replaces a document's
// objects but a load, so 1015 is never sent, nor the kinds the module lets
// pass. Every tool plug-in is told, the active one and the others: a tool
// follows the document before it runs. The host's own calls (SetActive,
// LoadDocument) tell nothing: they are what a test sets up.

namespace {

constexpr Int32 kMsgDocumentInfo = 1001078;
constexpr Int32 kDocumentLoaded = 1013;
constexpr Int32 kDocumentActivated = 1014;
constexpr Int32 kCoreMessageChanged = 604;

// The data of message 1001078: the kind, then the document at byte 8.
struct DocumentInfo {
    Int32 kind = 0;
    BaseDocument* doc = nullptr;
};
static_assert(offsetof(DocumentInfo, kind) == 0 && offsetof(DocumentInfo, doc) == 8);

} // namespace

void Host::TellDocument(Document* doc, Int32 kind)
{
    DocumentInfo info{kind, Out<BaseDocument>(doc)};
    for (const auto& reg : m_registry)
        if (reg->kind == RegKind::Tool && reg->data) {
            ModuleCall call(*this, "ToolData::Message",
                            std::to_string(reg->id) + ", " + std::to_string(kMsgDocumentInfo) + ", " + std::to_string(kind) + ", " + doc->name);
            call.Result(static_cast<ToolData*>(reg->data)->Message(Out<BaseDocument>(doc), reg->tool_data, kMsgDocumentInfo, &info) ? "true"
                                                                                                                                     : "false");
        }
}

void Host::CoreMessage(Int32 id)
{
    for (const auto& reg : m_registry)
        if (reg->kind == RegKind::Message && reg->data) {
            ModuleCall call(*this, "MessageData::CoreMessage", std::to_string(id));
            BaseContainer bc;
            call.Result(static_cast<MessageData*>(reg->data)->CoreMessage(id, bc) ? "true" : "false");
        }
}

void Host::SwitchTo(Document* doc)
{
    if (doc == m_active)
        return;
    m_active = doc;
    TellDocument(doc, kDocumentActivated);
    CoreMessage(kCoreMessageChanged);
}

bool Host::OpenDocument(const std::string& path, Document* doc, std::string* reason)
{
    if (!LoadDocument(path, doc, reason))
        return false;
    SwitchTo(doc);
    TellDocument(doc, kDocumentLoaded);
    CoreMessage(kCoreMessageChanged);
    Evaluate();
    return true;
}

// ---------------------------------------------------------------- nodes

Node* Host::NewNode(Kind kind, Int32 type)
{
    void* block = SlabOf(kind).Take();
    if (!block)
        throw std::bad_alloc();
    Node* node = new (block) Node;
    node->serial = m_next_serial++;
    node->kind = kind;
    node->type = type;
    m_live[node->serial] = node;
    return node;
}

Node* Host::NewObject(Int32 type, const std::string& name)
{
    Node* op = NewNode(Kind::Object, type);
    op->name = name;
    return op;
}

Node* Host::NewPolygonObject(Int32 points, Int32 polys)
{
    if (points < 0 || polys < 0)
        return nullptr;
    Node* op = NewObject(Opolygon, "Polygon");
    InsertTag(op, NewTag(Tpoint, points), nullptr);
    InsertTag(op, NewTag(Tpolygon, polys), GetTag(op, Tpoint, 0));
    return op;
}

Node* Host::NewPluginObject(Int32 type)
{
    const Registration* reg = FindRegistration(type, RegKind::Object);
    if (!reg || !reg->allocator)
        return nullptr;
    NodeData* data = nullptr;
    {
        ModuleCall call(*this, "Alloc", std::to_string(type));
        data = reg->allocator();
        call.Result(data ? "data" : "null");
    }
    if (!data)
        return nullptr;
    Node* op = NewObject(type, reg->name);
    op->plugin = data;
    op->reg = reg;
    ModuleCall call(*this, "NodeData::Init", reg->name);
    call.Result(data->Init(Out<GeListNode>(op)) ? "true" : "false");
    return op;
}

namespace {

Int32 ElemSize(Int32 type)
{
    switch (type) {
    case Tpoint:
        return 24;
    case Tpolygon:
        return 16;
    case Tuvw:
        return 96;
    default:
        return 0;
    }
}

} // namespace

Node* Host::NewTag(Int32 type, Int32 count)
{
    Node* tag = NewNode(Kind::Tag, type);
    tag->elem_size = ElemSize(type);
    if (tag->elem_size > 0 && count > 0) {
        tag->count = count;
        tag->bytes.assign(static_cast<std::size_t>(count) * static_cast<std::size_t>(tag->elem_size), 0);
    }
    return tag;
}

Node* Host::NewMaterial(Int32 type)
{
    Node* mat = NewNode(Kind::Material, type);
    mat->name = "Mat";
    mat->data.SetVector(MATERIAL_COLOR_COLOR, Vector(1, 1, 1));
    return mat;
}

Node* Host::Live(std::uint64_t serial) const
{
    auto it = m_live.find(serial);
    return it == m_live.end() ? nullptr : it->second;
}

void Host::Unlink(Node* node)
{
    if (node->kind == Kind::Tag) {
        Node* op = node->owner;
        if (!op)
            return;
        (node->prev ? node->prev->next : op->tag_first) = node->next;
        (node->next ? node->next->prev : op->tag_last) = node->prev;
        node->owner = nullptr;
    } else if (node->kind == Kind::Material) {
        Document* doc = node->doc;
        if (!doc)
            return;
        (node->prev ? node->prev->next : doc->mat_first) = node->next;
        (node->next ? node->next->prev : doc->mat_last) = node->prev;
        node->doc = nullptr;
    } else {
        Node* up = node->parent;
        if (!up)
            return;
        m_tree_stamp++;
        (node->prev ? node->prev->next : up->first) = node->next;
        (node->next ? node->next->prev : up->last) = node->prev;
        node->parent = nullptr;
        std::vector<Node*> stack{node};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            n->doc = nullptr;
            n->selected = false;
            for (Node* c = n->first; c; c = c->next)
                stack.push_back(c);
        }
    }
    node->prev = node->next = nullptr;
}

void Host::InsertObject(Document* doc, Node* op, Node* parent, Node* pred)
{
    Unlink(op);
    m_tree_stamp++;
    Node* up = parent ? parent : doc;
    if (pred && pred->parent != up)
        pred = nullptr;
    op->parent = up;
    op->prev = pred;
    op->next = pred ? pred->next : up->first;
    (op->next ? op->next->prev : up->last) = op;
    (pred ? pred->next : up->first) = op;
    Document* in = parent ? parent->doc : doc;
    std::vector<Node*> stack{op};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->doc = in;
        for (Node* c = n->first; c; c = c->next)
            stack.push_back(c);
    }
}

void Host::InsertTag(Node* op, Node* tag, Node* pred)
{
    Unlink(tag);
    if (pred && pred->owner != op)
        pred = nullptr;
    tag->owner = op;
    tag->prev = pred;
    tag->next = pred ? pred->next : op->tag_first;
    (tag->next ? tag->next->prev : op->tag_last) = tag;
    (pred ? pred->next : op->tag_first) = tag;
}

void Host::InsertMaterial(Document* doc, Node* material, Node* pred)
{
    Unlink(material);
    if (pred && pred->doc != doc)
        pred = nullptr;
    material->doc = doc;
    material->prev = pred;
    material->next = pred ? pred->next : doc->mat_first;
    (material->next ? material->next->prev : doc->mat_last) = material;
    (pred ? pred->next : doc->mat_first) = material;
}

void Host::Destroy(Node* node)
{
    if (node->kind == Kind::Document) {
        delete static_cast<Document*>(node);
        return;
    }
    Slab& slab = SlabOf(node->kind);
    node->~Node();
    slab.Give(node);
}

void Host::DeleteNode(Node* node)
{
    m_live.erase(node->serial);
    if (m_evaluating) {
        node->freed = true;
        m_freed_in_evaluation.push_back(node);
        return;
    }
    Destroy(node);
}

void Host::FreeNode(Node* node)
{
    if (!node || !Live(node->serial))
        return;
    if (node->cache_of) {
        node->cache_of->cache = nullptr;
        node->cache_of = nullptr;
    }
    Unlink(node);
    while (node->first)
        FreeNode(node->first);
    while (node->tag_first)
        FreeNode(node->tag_first);
    if (node->cache) {
        Node* cache = node->cache;
        node->cache = nullptr;
        FreeNode(cache);
    }
    if (node->kind == Kind::Document) {
        auto* doc = static_cast<Document*>(node);
        while (doc->mat_first)
            FreeNode(doc->mat_first);
        for (std::size_t i = 0; i < m_docs.size(); i++)
            if (m_docs[i] == doc) {
                m_docs.erase(m_docs.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        if (m_active == doc)
            m_active = m_docs.empty() ? nullptr : m_docs.front();
        if (m_pending_tool_doc == doc)
            m_pending_tool_doc = nullptr;
    }
    if (node->plugin) {
        NodeData* data = node->plugin;
        node->plugin = nullptr;
        ModuleCall call(*this, "NodeData::Free", node->name);
        data->Free(Out<GeListNode>(node));
        delete data;
    }
    DeleteNode(node);
}

Node* Host::FindObject(const Document* doc, const std::string& name) const
{
    for (Node* op : Objects(doc))
        if (op->name == name)
            return op;
    return nullptr;
}

Node* Host::FindMaterial(const Document* doc, const std::string& name) const
{
    for (Node* m = doc->mat_first; m; m = m->next)
        if (m->name == name)
            return m;
    return nullptr;
}

Node* Host::GetTag(const Node* op, Int32 type, Int32 nr) const
{
    for (Node* t = op->tag_first; t; t = t->next)
        if (t->type == type && nr-- == 0)
            return t;
    return nullptr;
}

const std::vector<Node*>& Host::TreeObjects(Document* doc) const
{
    if (doc->tree_objects_stamp != m_tree_stamp) {
        doc->tree_objects.clear();
        for (Node* n = NextObject(doc, nullptr); n; n = NextObject(doc, n))
            doc->tree_objects.push_back(n);
        doc->tree_objects_stamp = m_tree_stamp;
    }
    return doc->tree_objects;
}

std::vector<Node*> Host::Objects(const Document* doc) const
{
    std::vector<Node*> out;
    for (Node* n = NextObject(doc, nullptr); n; n = NextObject(doc, n))
        out.push_back(n);
    return out;
}

Node* Host::NextObject(const Document* doc, const Node* n)
{
    // Down the links: a node's children after it, then its next.
    if (n == nullptr)
        return doc->first;
    if (n->first)
        return n->first;
    while (n != doc && !n->next)
        n = n->parent;
    return n == doc ? nullptr : n->next;
}

std::vector<Node*> Host::Materials(const Document* doc) const
{
    std::vector<Node*> out;
    for (Node* m = doc->mat_first; m; m = m->next)
        out.push_back(m);
    return out;
}

Node* Host::Clone(const Node* src)
{
    Node* dst = nullptr;
    if (src->kind == Kind::Object && src->plugin) {
        dst = NewPluginObject(src->type);
        if (!dst)
            return nullptr;
        dst->data = src->data;
        ModuleCall call(*this, "NodeData::CopyTo", src->name);
        const bool copied = src->plugin->CopyTo(dst->plugin, Out<GeListNode>(const_cast<Node*>(src)), Out<GeListNode>(dst), 0, nullptr);
        call.Result(copied ? "true" : "false");
        if (!copied) {
            FreeNode(dst);
            return nullptr;
        }
        // The copy's tags are its source's: those its Init made go, as for
        // a loaded node.
        while (dst->tag_first)
            FreeNode(dst->tag_first);
    } else {
        dst = NewNode(src->kind, src->type);
        dst->data = src->data;
        dst->reg = src->reg;
    }
    for (Node* t = src->tag_first; t; t = t->next) {
        Node* tag = Clone(t);
        if (tag)
            InsertTag(dst, tag, dst->tag_last);
    }
    for (Node* c = src->first; c; c = c->next) {
        Node* child = Clone(c);
        if (child) {
            child->parent = dst;
            child->prev = dst->last;
            (dst->last ? dst->last->next : dst->first) = child;
            dst->last = child;
        }
    }
    dst->name = src->name;
    dst->ml = src->ml;
    for (int k = 0; k < 3; k++)
        dst->edges[k] = src->edges[k];
    dst->call1624 = src->call1624;
    dst->bits = src->bits;
    dst->count = src->count;
    dst->elem_size = src->elem_size;
    dst->bytes = src->bytes;
    dst->material = src->material;
    dst->select = src->select;
    return dst;
}

namespace {

Matrix Inverse(const Matrix& m)
{
    // General 3x3 inverse of the axes, then the offset.
    const Vector& a = m.v1;
    const Vector& b = m.v2;
    const Vector& c = m.v3;
    const Float det = a.x * (b.y * c.z - b.z * c.y) - b.x * (a.y * c.z - a.z * c.y) + c.x * (a.y * b.z - a.z * b.y);
    if (det == 0)
        return Matrix();
    const Float s = 1 / det;
    Matrix r;
    r.v1 = Vector((b.y * c.z - c.y * b.z) * s, (c.y * a.z - a.y * c.z) * s, (a.y * b.z - b.y * a.z) * s);
    r.v2 = Vector((c.x * b.z - b.x * c.z) * s, (a.x * c.z - c.x * a.z) * s, (b.x * a.z - a.x * b.z) * s);
    r.v3 = Vector((b.x * c.y - c.x * b.y) * s, (c.x * a.y - a.x * c.y) * s, (a.x * b.y - b.x * a.y) * s);
    r.off = -r.TransformDir(m.off);
    return r;
}

} // namespace

Matrix Host::GetMg(const Node* op) const
{
    Matrix m = op->ml;
    for (const Node* up = op->parent; up && up->kind == Kind::Object; up = up->parent)
        m = up->ml * m;
    return m;
}

void Host::SetMg(Node* op, const Matrix& m)
{
    if (op->parent && op->parent->kind == Kind::Object)
        op->ml = Inverse(GetMg(op->parent)) * m;
    else
        op->ml = m;
}

void Host::SetDirty(Node* node)
{
    node->dirty++;
    if (node->kind == Kind::Tag && node->owner)
        node->owner->dirty++;
}

// ---------------------------------------------------------------- polygons

Int32 Host::PointCount(const Node* op) const
{
    const Node* t = GetTag(op, Tpoint, 0);
    return t ? t->count : 0;
}

Int32 Host::PolygonCount(const Node* op) const
{
    const Node* t = GetTag(op, Tpolygon, 0);
    return t ? t->count : 0;
}

Vector* Host::Points(Node* op) const
{
    Node* t = GetTag(op, Tpoint, 0);
    return t && t->count > 0 ? reinterpret_cast<Vector*>(t->bytes.data()) : nullptr;
}

CPolygon* Host::Polygons(Node* op) const
{
    Node* t = GetTag(op, Tpolygon, 0);
    return t && t->count > 0 ? reinterpret_cast<CPolygon*>(t->bytes.data()) : nullptr;
}

bool Host::Resize(Node* op, Int32 points, Int32 polys)
{
    if (points < 0 || polys < 0 || op->type != Opolygon)
        return false;
    Node* pt = GetTag(op, Tpoint, 0);
    Node* pg = GetTag(op, Tpolygon, 0);
    if (!pt) {
        pt = NewTag(Tpoint, 0);
        InsertTag(op, pt, nullptr);
    }
    if (!pg) {
        pg = NewTag(Tpolygon, 0);
        InsertTag(op, pg, pt);
    }
    pt->count = points;
    pt->bytes.resize(static_cast<std::size_t>(points) * 24, 0);
    pg->count = polys;
    pg->bytes.resize(static_cast<std::size_t>(polys) * 16, 0);
    for (Selection& s : op->edges)
        if (s.bits.size() > static_cast<std::size_t>(polys) * 4)
            s.bits.resize(static_cast<std::size_t>(polys) * 4);
    SetDirty(op);
    return true;
}

Node* Host::MakeCubeMesh(const std::string& name)
{
    Node* op = NewPolygonObject(8, 6);
    op->name = name;
    Vector* p = Points(op);
    for (int i = 0; i < 8; i++)
        p[i] = Vector(i & 1 ? 0.5 : -0.5, i & 2 ? 0.5 : -0.5, i & 4 ? 0.5 : -0.5);
    // Each face anticlockwise seen from outside, as its raw coordinates lie.
    const CPolygon faces[6] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    CPolygon* q = Polygons(op);
    for (int i = 0; i < 6; i++)
        q[i] = faces[i];
    Node* uvw = NewTag(Tuvw, 6);
    auto* uv = reinterpret_cast<UVWStruct*>(uvw->bytes.data());
    for (int i = 0; i < 6; i++)
        uv[i] = {Vector(0, 0, 0), Vector(1, 0, 0), Vector(1, 1, 0), Vector(0, 1, 0)};
    InsertTag(op, uvw, op->tag_last);
    return op;
}

// ---------------------------------------------------------------- evaluation

bool Host::IsGenerator(const Node* op) const
{
    return op->kind == Kind::Object && (op->type == Ocube || (op->plugin && op->reg && (op->reg->info & OBJECT_GENERATOR)));
}

std::uint64_t Host::ChildrenStamp(const Node* op) const
{
    std::uint64_t h = 1469598103934665603ull;
    for (const Node* c = op->first; c; c = c->next) {
        h = (h ^ c->serial) * 1099511628211ull;
        h = (h ^ c->dirty) * 1099511628211ull;
        h = (h ^ ChildrenStamp(c)) * 1099511628211ull;
    }
    return h;
}

bool Host::BuildCache(Node* op)
{
    if (!IsGenerator(op))
        return false;
    if (op->cache && op->built_dirty == op->dirty && op->built_children == ChildrenStamp(op))
        return false;
    const UInt32 dirty = op->dirty;
    Node* result = nullptr;
    if (op->type == Ocube) {
        result = MakeCubeMesh(op->name);
    } else {
        ModuleCall call(*this, "ObjectData::GetVirtualObjects", op->name);
        std::string last_message = std::move(op->build_message);
        op->build_message.clear();
        Node* outer = m_building;
        m_building = op;
        BaseObject* made = static_cast<ObjectData*>(op->plugin)->GetVirtualObjects(Out<BaseObject>(op), Out<HierarchyHelp>(op));
        m_building = outer;
        result = In(made);
        // A generator that answers its cache built nothing: what it printed
        // when it built that cache still holds.
        if (result != nullptr && result == op->cache && op->build_message.empty())
            op->build_message = std::move(last_message);
        call.Result(result ? (result == op->cache ? "cache" : "object") : "null");
    }
    if (result != op->cache) {
        if (result && (result->doc || result->parent || result->owner)) {
            Log("refused", "a cache that lies in a document");
            result = nullptr;
        }
        if (op->cache)
            FreeNode(op->cache);
        op->cache = result;
        if (result)
            result->cache_of = op;
    }
    op->built_dirty = dirty;
    op->built_children = ChildrenStamp(op);
    return true;
}

void Host::Print(const std::string& text)
{
    Log("GePrint", "\"" + text + "\"");
    if (m_building == nullptr)
        return;
    if (!m_building->build_message.empty())
        m_building->build_message += "; ";
    m_building->build_message += text;
}

int Host::Evaluate()
{
    constexpr int max_passes = 4;
    int passes = 0;
    bool rebuilt = true;
    // Each pass walks the objects as they stood at its start in each
    // document; a build may free some of them (their mark tells, without
    // asking the map of live nodes for every object), or move them away.
    m_evaluating = true;
    while (rebuilt && passes < max_passes) {
        passes++;
        rebuilt = false;
        std::vector<Document*> docs = m_docs;
        for (Document* doc : docs) {
            if (doc->freed)
                continue;
            m_evaluation_order = TreeObjects(doc);
            for (Node* op : m_evaluation_order)
                if (!op->freed && op->doc == doc && BuildCache(op))
                    rebuilt = true;
        }
        Log("evaluate", "pass " + std::to_string(passes), rebuilt ? "rebuilt" : "settled");
    }
    m_evaluating = false;
    for (Node* n : m_freed_in_evaluation)
        Destroy(n);
    m_freed_in_evaluation.clear();
    if (rebuilt)
        Log("evaluate", "not settled");
    event_pending = false;
    return passes;
}

// ---------------------------------------------------------------- selection and tools

void Host::SetActiveObject(Document* doc, Node* op, Int32 mode)
{
    if (mode == 0)
        for (Node* n : TreeObjects(doc))
            n->selected = false;
    if (op && op->doc == doc)
        op->selected = mode != 2;
}

void Host::SetAction(Document* doc, Int32 id)
{
    if (doc->action == id) {
        Log("SetAction", std::to_string(id), "active already");
        return;
    }
    Log("SetAction", std::to_string(id));
    if (Registration* old = FindRegistrationM(doc->action, RegKind::Tool); old && old->data) {
        ModuleCall call(*this, "ToolData::FreeTool", std::to_string(old->id));
        static_cast<ToolData*>(old->data)->FreeTool(Out<BaseDocument>(doc), old->tool_data);
    }
    doc->action = id;
    doc->action_serial++;
    // The new tool has not seen the pointer yet.
    PointerLeaves(doc);
    m_pending_tool = id;
    m_pending_tool_doc = doc;
    if (m_depth == 0)
        RunPending();
}

void Host::RunPending()
{
    if (!m_pending_tool_doc)
        return;
    Document* doc = m_pending_tool_doc;
    const Int32 id = m_pending_tool;
    m_pending_tool_doc = nullptr;
    if (Registration* reg = FindRegistrationM(id, RegKind::Tool); reg && reg->data && doc->action == id) {
        ModuleCall call(*this, "ToolData::InitTool", std::to_string(id));
        call.Result(static_cast<ToolData*>(reg->data)->InitTool(Out<BaseDocument>(doc), reg->tool_data, nullptr) ? "true" : "false");
    }
}

// ---------------------------------------------------------------- registry

const Registration* Host::FindRegistration(Int32 id, RegKind kind) const
{
    for (const auto& reg : m_registry)
        if (reg->id == id && reg->kind == kind)
            return reg.get();
    return nullptr;
}

Registration* Host::FindRegistrationM(Int32 id, RegKind kind)
{
    return const_cast<Registration*>(FindRegistration(id, kind));
}

const Registration* Host::FindRegistration(Int32 id) const
{
    for (const auto& reg : m_registry)
        if (reg->id == id)
            return reg.get();
    return nullptr;
}

Registration* Host::AddRegistration(std::unique_ptr<Registration> reg)
{
    Registration* r = reg.get();
    m_registry.push_back(std::move(reg));
    r->record = NewNode(Kind::Plugin, r->id);
    r->record->name = r->name;
    r->record->reg = r;
    return r;
}

// ---------------------------------------------------------------- log, faults, answers

std::uint64_t Host::Log(const std::string& name, const std::string& args, const std::string& result)
{
    CallEntry e;
    e.seq = CallCount() + 1;
    e.depth = m_depth;
    e.name = name;
    e.args = args;
    e.result = result;
    // Behind calls not yet written out it waits its turn.
    if (m_pending.Count() != 0) {
        m_pending.AddText(std::move(e));
        return CallCount();
    }
    m_calls.push_back(std::move(e));
    return m_calls.back().seq;
}

std::uint64_t Host::LogNumbers(const char* name, const LogArgs& args, const char* result)
{
    m_pending.AddNumbers(CallCount() + 1, name, result, m_depth, args);
    return CallCount();
}

std::uint64_t Host::LogQuoted(const char* name, const std::string& quoted, const LogArgs& args)
{
    m_pending.AddQuoted(CallCount() + 1, name, m_depth, quoted, args);
    return CallCount();
}

std::uint64_t Host::LogQuoted(const char* name, const std::string& quoted, std::uint32_t& index, const LogArgs& args)
{
    m_pending.AddQuoted(CallCount() + 1, name, m_depth, quoted, index, args);
    return CallCount();
}

namespace {

// The host whose log streams to a file: an assertion stops the process by
// abort, and what the log holds by then is written out first, so that the
// file ends with the calls that led there.
Host* s_streaming = nullptr;

extern "C" void WriteLogAtAbort(int sig)
{
    if (Host* host = s_streaming) {
        s_streaming = nullptr;
        host->FlushLog();
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

} // namespace

bool Host::StreamLog(const std::string& path)
{
    auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*file)
        return false;
    m_log_file = std::move(file);
    StreamOut();
    s_streaming = this;
    std::signal(SIGABRT, WriteLogAtAbort);
    return true;
}

void Host::FlushLog()
{
    if (!m_log_file)
        return;
    StreamOut();
    m_log_file->flush();
}

std::string Host::LogLine(const CallEntry& c)
{
    return std::to_string(c.seq) + " " + std::string(static_cast<std::size_t>(c.depth) * 2, ' ') + c.name + "(" + c.args + ")" +
           (c.result.empty() ? "" : " = " + c.result);
}

void Host::DropLog()
{
    if (s_streaming == this)
        s_streaming = nullptr;
    m_log_file.reset();
    m_drop_log = true;
    StreamOut();
}

void Host::StreamOut()
{
    if (m_drop_log) {
        m_log_start = CallCount();
        m_pending.Forget();
        m_calls.clear();
        return;
    }
    if (!m_log_file)
        return;
    for (const CallEntry& c : Calls())
        *m_log_file << LogLine(c) << "\n";
    m_log_start += m_calls.size();
    m_calls.clear();
}

bool Host::FinishLog()
{
    if (s_streaming == this)
        s_streaming = nullptr;
    if (!m_log_file)
        return false;
    StreamOut();
    m_log_file->close();
    const bool ok = !m_log_file->fail();
    m_log_file.reset();
    return ok;
}

void Host::Mark(const std::string& label, bool step)
{
    // A step starts with no module call open, so no result is still to come
    // for what is written out; what `expect log` reads lies after the mark.
    if (step && m_depth == 0)
        StreamOut();
    Log("mark", label);
    if (step)
        m_last_mark = CallCount();
}

void Host::SetResult(std::uint64_t seq, const std::string& result)
{
    // A call written out already keeps the result it had.
    if (seq > m_log_start + m_calls.size())
        m_pending.SetResult(seq, result);
    else if (seq > m_log_start)
        m_calls[seq - m_log_start - 1].result = result;
}

namespace {

std::int64_t ThreadNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

} // namespace

Host::ModuleCall::ModuleCall(Host& h, const std::string& name, const std::string& args) : host(h)
{
    seq = host.Log(name, args);
    if (host.m_depth++ == 0)
        host.m_module_start = ThreadNs();
}

Host::ModuleCall::ModuleCall(Host& h, const char* name, const std::string& quoted, const LogArgs& args) : host(h)
{
    seq = host.LogQuoted(name, quoted, args);
    if (host.m_depth++ == 0)
        host.m_module_start = ThreadNs();
}

Host::ModuleCall::ModuleCall(Host& h, const char* name, Node& node, const LogArgs& args) : host(h)
{
    seq = host.LogQuoted(name, node.name, node.log_quoted, args);
    if (host.m_depth++ == 0)
        host.m_module_start = ThreadNs();
}

Host::ModuleCall::~ModuleCall()
{
    if (--host.m_depth == 0) {
        host.m_module_ns += ThreadNs() - host.m_module_start;
        host.RunPending();
    }
}

Host::HostWork::HostWork(Host& h) : host(h)
{
    if (host.m_depth > 0)
        start = ThreadNs();
}

Host::HostWork::~HostWork()
{
    // The module's outermost call began that much later.
    if (host.m_depth > 0)
        host.m_module_start += ThreadNs() - start;
}

void Host::SetFault(const std::string& point, std::int64_t nth, bool every)
{
    Fault& f = m_faults[point];
    f.nth = nth;
    f.every = every;
    f.seen = 0;
}

bool Host::Fail(const std::string& point)
{
    auto it = m_faults.find(point);
    if (it == m_faults.end())
        return false;
    Fault& f = it->second;
    f.seen++;
    const bool fail = f.every || f.seen == f.nth;
    if (fail)
        Log("fault", point);
    return fail;
}

void Host::Answer(const std::string& kind, const std::string& value)
{
    m_answers[kind].push_back(value);
}

bool Host::TakeAnswer(const std::string& kind, std::string& value)
{
    auto it = m_answers.find(kind);
    if (it == m_answers.end() || it->second.empty()) {
        Log("unanswered", kind);
        return false;
    }
    value = it->second.front();
    it->second.erase(it->second.begin());
    return true;
}

} // namespace orbak_host
