// The stand-in's files: the stored-data stream, and nodes and documents in the
// file encoding. Readers refuse truncated, oversized, negative and
// inconsistent counts; a document is read whole into a scratch document and
// only then moved into its target, so a refused file changes nothing.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/host/sim/ContainerFile.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/HyperFileStream.h"
#include "platform/host/sim/io/MappedFile.h"
#include "platform/host/sim/io/ReplacingFile.h"

namespace orbak_host {

HyperFileStream::HyperFileStream(RecordWriter& writer, std::int64_t fault_byte) : m_writer(&writer), m_fault(fault_byte) {}
HyperFileStream::HyperFileStream(RecordReader& reader, std::int64_t fault_byte) : m_reader(&reader), m_fault(fault_byte) {}

bool HyperFileStream::Room(std::size_t size)
{
    if (m_failed)
        return false;
    const std::size_t at = m_writer ? m_writer->Size() : m_reader->Position();
    if (m_fault >= 0 && at + size > static_cast<std::uint64_t>(m_fault)) {
        m_failed = true;
        return false;
    }
    return true;
}

bool HyperFileStream::Put(char type, const void* data, std::size_t size)
{
    if (!m_writer || !Room(1 + size))
        return m_failed = true, false;
    m_writer->WriteInt8(type);
    m_writer->WriteRaw(data, size);
    return true;
}

bool HyperFileStream::Get(char type, void* out, std::size_t size)
{
    if (!m_reader || !Room(1 + size) || m_reader->Remaining() < 1 + size)
        return m_failed = true, false;
    std::int8_t t = 0;
    m_reader->ReadInt8(t);
    if (t != type)
        return m_failed = true, false;
    m_reader->ReadRaw(out, size);
    return true;
}

bool HyperFileStream::PutBytes(char type, const void* data, std::int32_t size)
{
    if (!m_writer || size < 0 || !Room(1 + 4 + static_cast<std::size_t>(size)))
        return m_failed = true, false;
    m_writer->WriteInt8(type);
    m_writer->WriteBytes(data, size);
    return true;
}

bool HyperFileStream::GetBytes(char type, std::span<const std::uint8_t>& bytes)
{
    if (!m_reader || !Room(1 + 4) || m_reader->Remaining() < 1 + 4)
        return m_failed = true, false;
    std::int8_t t = 0;
    m_reader->ReadInt8(t);
    if (t != type || !m_reader->ReadBytesView(bytes, INT32_MAX) ||
        (m_fault >= 0 && m_reader->Position() > static_cast<std::uint64_t>(m_fault)))
        return m_failed = true, false;
    return true;
}

// ---------------------------------------------------------------- nodes

namespace {

constexpr char kDocumentMagic[8] = {'O', 'R', 'B', 'K', 'D', 'O', 'C', '1'};
// Deeper trees are refused rather than read by deep recursion.
constexpr int kMaxDepth = 200;
// What one count may announce at most, beside what the bytes hold.
constexpr std::int32_t kMaxCount = 1 << 26;

void WriteContainer(RecordWriter& w, const BaseContainer& bc)
{
    w.WriteInt32(bc.GetId());
    w.WriteInt32(bc.GetCount());
    for (Int32 i = 0; i < bc.GetCount(); i++) {
        const auto& [id, value] = bc.GetIndex(i);
        // Pointers mean nothing in a file: they are stored as nothing.
        const Int32 type = value.GetType() == DA_VOID ? DA_NIL : value.GetType();
        w.WriteInt32(id);
        w.WriteInt32(type);
        switch (type) {
        case DA_LONG:
            w.WriteInt32(value.GetInt32());
            break;
        case DA_REAL:
            w.WriteDouble(value.GetFloat());
            break;
        case DA_VECTOR: {
            const Vector v = value.GetVector();
            w.WriteRaw(&v, sizeof v);
            break;
        }
        case DA_STRING:
            w.WriteBytes(value.GetString().Text());
            break;
        case DA_CONTAINER:
            WriteContainer(w, *value.GetContainer());
            break;
        case DA_BYTEARRAY:
            w.WriteBytes(value.GetMemoryData(), static_cast<std::int32_t>(value.GetMemorySize()));
            break;
        case DA_ALIASLINK:
            w.WriteUInt64(value.GetLinkSerial());
            break;
        default:
            break;
        }
    }
}

// Sub-containers nest at most this deep in a file.
constexpr int kMaxContainerDepth = 16;

bool ReadContainer(RecordReader& r, BaseContainer& bc, int depth = 0)
{
    Int32 id = 0, count = 0;
    if (!r.ReadInt32(id) || !r.ReadCount(count, 8, kMaxCount))
        return false;
    BaseContainer out(id);
    for (Int32 i = 0; i < count; i++) {
        Int32 key = 0, type = 0;
        if (!r.ReadInt32(key) || !r.ReadInt32(type))
            return false;
        switch (type) {
        case DA_NIL:
            out.SetData(key, GeData());
            break;
        case DA_LONG: {
            Int32 v = 0;
            if (!r.ReadInt32(v))
                return false;
            out.SetInt32(key, v);
            break;
        }
        case DA_REAL: {
            double v = 0;
            if (!r.ReadDouble(v))
                return false;
            out.SetFloat(key, v);
            break;
        }
        case DA_VECTOR: {
            Vector v;
            if (!r.ReadRaw(&v, sizeof v))
                return false;
            out.SetVector(key, v);
            break;
        }
        case DA_STRING: {
            std::string text;
            if (!r.ReadBytes(text, kMaxCount))
                return false;
            out.SetString(key, String(std::move(text)));
            break;
        }
        case DA_CONTAINER: {
            BaseContainer sub;
            if (depth >= kMaxContainerDepth || !ReadContainer(r, sub, depth + 1))
                return false;
            out.SetContainer(key, sub);
            break;
        }
        case DA_BYTEARRAY: {
            std::string bytes;
            if (!r.ReadBytes(bytes, kMaxCount))
                return false;
            out.SetData(key, GeData(bytes.data(), bytes.size()));
            break;
        }
        case DA_ALIASLINK: {
            std::uint64_t serial = 0;
            if (!r.ReadUInt64(serial))
                return false;
            out.SetData(key, GeData::Link(serial));
            break;
        }
        default:
            return false;
        }
    }
    bc = std::move(out);
    return true;
}

void WriteSelection(RecordWriter& w, const Selection& s)
{
    const std::vector<Int32> indices = s.Indices();
    w.WriteArray(indices.data(), static_cast<std::int32_t>(indices.size()));
}

bool ReadSelection(RecordReader& r, Selection& s)
{
    std::vector<Int32> indices;
    if (!r.ReadArray(indices, kMaxCount))
        return false;
    Selection out;
    for (Int32 i : indices) {
        if (i < 0 || i >= kMaxCount)
            return false;
        out.Set(i, true);
    }
    s = std::move(out);
    return true;
}

} // namespace

// Writes node's record, its tags and (when asked) its children; false when
// a plug-in node's own Write failed (its record then says so).
static bool WriteNode(Host& host, RecordWriter& w, const Node* node, bool with_children)
{
    bool all = true;
    w.WriteUInt8(static_cast<std::uint8_t>(node->kind));
    w.WriteInt32(node->type);
    w.WriteUInt64(node->serial);
    w.WriteBytes(node->name);
    WriteContainer(w, node->data);
    if (node->kind == Kind::Tag) {
        w.WriteInt32(node->count);
        w.WriteInt32(node->elem_size);
        w.WriteBytes(node->bytes.data(), static_cast<std::int32_t>(node->bytes.size()));
        w.WriteUInt64(node->material);
        WriteSelection(w, node->select);
        return true;
    }
    if (node->kind != Kind::Object)
        return true;
    w.WriteRaw(&node->ml, sizeof(Matrix));
    const bool selected = node->selected && !host.EncodingUndoableOnly();
    w.WriteUInt8(static_cast<std::uint8_t>((selected ? 1 : 0) | (node->call1624 ? 2 : 0)));
    w.WriteInt32(node->bits);
    for (const Selection& s : node->edges)
        WriteSelection(w, s);
    w.WriteBool(node->plugin != nullptr);
    if (node->plugin) {
        RecordWriter data;
        HyperFileStream hf(data, host.HyperFileFault());
        Host::ModuleCall call(host, "NodeData::Write", node->name);
        const bool ok = node->plugin->Write(Out<GeListNode>(const_cast<Node*>(node)), reinterpret_cast<HyperFile*>(&hf)) && !hf.Failed();
        call.Result(ok ? "true" : "false");
        all = ok;
        w.WriteBool(ok);
        w.WriteBytes(data.Data(), static_cast<std::int32_t>(data.Size()));
    }
    Int32 tags = 0;
    for (const Node* t = node->tag_first; t; t = t->next)
        tags++;
    w.WriteInt32(tags);
    for (const Node* t = node->tag_first; t; t = t->next)
        WriteNode(host, w, t, false);
    Int32 children = 0;
    if (with_children)
        for (const Node* c = node->first; c; c = c->next)
            children++;
    w.WriteInt32(children);
    if (with_children)
        for (const Node* c = node->first; c; c = c->next)
            all = WriteNode(host, w, c, true) && all;
    return all;
}

namespace {

struct NodeReader {
    Host& host;
    RecordReader& r;
    bool keep_serials;
    // Serials as stored, to the nodes read.
    std::unordered_map<std::uint64_t, Node*> read;
    // Every node read so far that belongs to no other node read.
    std::vector<Node*> roots;

    void Adopt(Node* node, std::uint64_t stored)
    {
        if (keep_serials && stored && stored != node->serial && !host.Live(stored))
            host.Rekey(node, stored);
        read[stored] = node;
    }

    // A node of expect's kind, or null when the bytes are refused (nothing
    // of it then stays allocated but what roots holds).
    Node* Read(Kind expect, int depth)
    {
        if (depth > kMaxDepth)
            return nullptr;
        std::uint8_t kind = 0;
        Int32 type = 0;
        std::uint64_t serial = 0;
        std::string name;
        BaseContainer data;
        if (!r.ReadUInt8(kind) || kind != static_cast<std::uint8_t>(expect) || !r.ReadInt32(type) || !r.ReadUInt64(serial) ||
            !r.ReadBytes(name, kMaxCount) || !ReadContainer(r, data))
            return nullptr;
        if (expect == Kind::Tag)
            return ReadTag(type, serial, std::move(name), std::move(data));
        if (expect == Kind::Material) {
            Node* mat = host.NewMaterial(type);
            mat->name = std::move(name);
            mat->data = std::move(data);
            roots.push_back(mat);
            Adopt(mat, serial);
            return mat;
        }
        return ReadObject(type, serial, std::move(name), std::move(data), depth);
    }

    Node* ReadTag(Int32 type, std::uint64_t serial, std::string name, BaseContainer data)
    {
        Int32 count = 0, elem = 0;
        std::vector<std::uint8_t> bytes;
        std::uint64_t material = 0;
        Selection select;
        if (!r.ReadInt32(count) || !r.ReadInt32(elem) || !r.ReadBytes(bytes, kMaxCount) || !r.ReadUInt64(material) ||
            !ReadSelection(r, select))
            return nullptr;
        Node* tag = host.NewTag(type, 0);
        // A data tag's entries must be its type's size, as many as it says.
        if (count < 0 || elem != tag->elem_size || bytes.size() != static_cast<std::size_t>(count) * static_cast<std::size_t>(elem) ||
            (elem == 0 && count != 0)) {
            host.FreeNode(tag);
            return nullptr;
        }
        tag->name = std::move(name);
        tag->data = std::move(data);
        tag->count = count;
        tag->bytes = std::move(bytes);
        tag->material = material;
        tag->select = std::move(select);
        roots.push_back(tag);
        Adopt(tag, serial);
        return tag;
    }

    Node* ReadObject(Int32 type, std::uint64_t serial, std::string name, BaseContainer data, int depth)
    {
        Matrix ml;
        std::uint8_t flags = 0;
        Int32 bits = 0;
        Selection edges[3];
        bool has_plugin = false;
        if (!r.ReadRaw(&ml, sizeof ml) || !r.ReadUInt8(flags) || !r.ReadInt32(bits) || !ReadSelection(r, edges[0]) ||
            !ReadSelection(r, edges[1]) || !ReadSelection(r, edges[2]) || !r.ReadBool(has_plugin))
            return nullptr;
        Node* op = nullptr;
        if (has_plugin) {
            bool written = false;
            std::span<const std::uint8_t> bytes;
            if (!r.ReadBool(written) || !r.ReadBytesView(bytes, kMaxCount) || !written)
                return nullptr;
            // Loaded nodes get Init, then Read.
            op = host.NewPluginObject(type);
            if (!op)
                return nullptr;
            roots.push_back(op);
            op->data = std::move(data);
            RecordReader in(bytes);
            HyperFileStream hf(in, host.HyperFileFault());
            Host::ModuleCall call(host, "NodeData::Read", name);
            const bool ok = op->plugin->Read(Out<GeListNode>(op), reinterpret_cast<HyperFile*>(&hf), 0);
            call.Result(ok ? "true" : "false");
            if (!ok)
                return nullptr;
        } else {
            if (host.FindRegistration(type, RegKind::Object))
                return nullptr;
            op = host.NewObject(type, name);
            roots.push_back(op);
            op->data = std::move(data);
        }
        op->name = std::move(name);
        op->ml = ml;
        op->selected = flags & 1;
        op->call1624 = flags & 2;
        op->bits = bits;
        for (int k = 0; k < 3; k++)
            op->edges[k] = std::move(edges[k]);
        Adopt(op, serial);
        // The file holds the node's whole tag list: tags its Init made (a
        // plug-in object's phong tag) are in it already.
        while (op->tag_first)
            host.FreeNode(op->tag_first);
        Int32 tags = 0;
        if (!r.ReadCount(tags, 1, kMaxCount))
            return nullptr;
        for (Int32 i = 0; i < tags; i++) {
            Node* tag = Read(Kind::Tag, depth + 1);
            if (!tag)
                return nullptr;
            host.InsertTag(op, tag, op->tag_last);
        }
        // A polygon object's data tags must agree with each other.
        if (type == Opolygon) {
            const Int32 points = host.PointCount(op);
            const Int32 polys = host.PolygonCount(op);
            const CPolygon* q = host.Polygons(op);
            for (Int32 i = 0; i < polys; i++)
                for (int k = 0; k < 4; k++)
                    if (q[i][k] < 0 || q[i][k] >= points)
                        return nullptr;
            for (Node* t = op->tag_first; t; t = t->next)
                if (t->type == Tuvw && t->count != polys)
                    return nullptr;
        }
        Int32 children = 0;
        if (!r.ReadCount(children, 1, kMaxCount))
            return nullptr;
        for (Int32 i = 0; i < children; i++) {
            Node* child = Read(Kind::Object, depth + 1);
            if (!child)
                return nullptr;
            child->parent = op;
            child->prev = op->last;
            (op->last ? op->last->next : op->first) = child;
            op->last = child;
        }
        return op;
    }

    // Frees every node read that nothing else owns yet.
    void FreeRoots()
    {
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
            Node* n = *it;
            if (!n->parent && !n->owner)
                host.FreeNode(n);
        }
        roots.clear();
    }
    void KeepRoots()
    {
        roots.clear();
    }

    // Texture tags name materials by their stored serials.
    bool MapMaterials(Node* op)
    {
        for (Node* t = op->tag_first; t; t = t->next)
            if (t->type == Ttexture && t->material) {
                auto it = read.find(t->material);
                if (it != read.end())
                    t->material = it->second->serial;
                else if (!keep_serials)
                    t->material = 0;
            }
        MapLinks(op->data);
        for (Node* c = op->first; c; c = c->next)
            MapMaterials(c);
        return true;
    }
    // Container links name nodes by their stored serials, as texture tags do.
    void MapLinks(BaseContainer& bc)
    {
        for (Int32 i = 0; i < bc.GetCount(); i++) {
            const Int32 key = bc.GetIndex(i).first;
            const GeData& value = bc.GetIndex(i).second;
            if (value.GetType() == DA_ALIASLINK && value.GetLinkSerial() != 0) {
                auto it = read.find(value.GetLinkSerial());
                if (it != read.end())
                    bc.SetData(key, GeData::Link(it->second->serial));
                else if (!keep_serials)
                    bc.SetData(key, GeData::Link(0));
            } else if (value.GetType() == DA_CONTAINER) {
                BaseContainer sub = *value.GetContainer();
                MapLinks(sub);
                bc.SetContainer(key, sub);
            }
        }
    }
};

} // namespace

void Host::Rekey(Node* node, std::uint64_t serial)
{
    m_live.erase(node->serial);
    node->serial = serial;
    m_live[serial] = node;
}

std::vector<std::uint8_t> Host::EncodeNode(const Node* node, bool with_children)
{
    RecordWriter w;
    m_encoded_whole = WriteNode(*this, w, node, with_children);
    return {w.Data(), w.Data() + w.Size()};
}

Node* Host::DecodeNode(const std::uint8_t* data, std::size_t size, bool keep_serials)
{
    if (size == 0 || data[0] > static_cast<std::uint8_t>(Kind::Material))
        return nullptr;
    const std::uint8_t kind = data[0];
    RecordReader again(data, size);
    NodeReader reader{*this, again, keep_serials, {}, {}};
    Node* node = reader.Read(static_cast<Kind>(kind), 0);
    if (!node || !again.AtEnd()) {
        reader.FreeRoots();
        return nullptr;
    }
    if (node->kind == Kind::Object)
        reader.MapMaterials(node);
    reader.KeepRoots();
    return node;
}

std::vector<std::uint8_t> EncodeContainer(const BaseContainer& bc)
{
    RecordWriter w;
    WriteContainer(w, bc);
    return std::vector<std::uint8_t>(w.Data(), w.Data() + w.Size());
}

bool DecodeContainer(const std::uint8_t* data, std::size_t size, BaseContainer& out)
{
    RecordReader r(data, size);
    BaseContainer bc;
    if (!ReadContainer(r, bc) || !r.AtEnd())
        return false;
    out = std::move(bc);
    return true;
}

std::vector<std::uint8_t> Host::EncodeDocument(const Document* doc, bool undoable_only)
{
    m_encode_undoable_only = undoable_only;
    RecordWriter w;
    w.WriteRaw(kDocumentMagic, sizeof kDocumentMagic);
    w.WriteInt32(doc->mode);
    w.WriteInt32(undoable_only ? 0 : doc->action);
    w.WriteDouble(doc->unit_scale);
    w.WriteInt32(doc->unit_code);
    const std::vector<Node*> materials = undoable_only ? std::vector<Node*>{} : Materials(doc);
    w.WriteInt32(static_cast<std::int32_t>(materials.size()));
    bool whole = true;
    for (const Node* m : materials)
        WriteNode(*this, w, m, false);
    Int32 top = 0;
    for (const Node* c = doc->first; c; c = c->next)
        top++;
    w.WriteInt32(top);
    for (const Node* c = doc->first; c; c = c->next)
        whole = WriteNode(*this, w, c, true) && whole;
    m_encoded_whole = whole;
    m_encode_undoable_only = false;
    return {w.Data(), w.Data() + w.Size()};
}

bool Host::DecodeDocument(const std::uint8_t* data, std::size_t size, Document* doc, std::string* reason)
{
    const auto refuse = [reason](const std::string& why) {
        if (reason != nullptr)
            *reason = why;
        return false;
    };
    RecordReader r(data, size);
    char magic[sizeof kDocumentMagic];
    Int32 mode = 0, action = 0, unit_code = 0, materials = 0, top = 0;
    double unit_scale = 0;
    if (!r.ReadRaw(magic, sizeof magic) || std::memcmp(magic, kDocumentMagic, sizeof magic) != 0)
        return refuse("not a document of this host");
    if (!r.ReadInt32(mode) || !r.ReadInt32(action) || !r.ReadDouble(unit_scale) || !r.ReadInt32(unit_code) ||
        !r.ReadCount(materials, 1, kMaxCount))
        return refuse("its header is cut short or counts too many materials");
    NodeReader reader{*this, r, false, {}, {}};
    std::vector<Node*> mats, objects;
    std::string why;
    for (Int32 i = 0; why.empty() && i < materials; i++) {
        Node* m = reader.Read(Kind::Material, 0);
        if (m != nullptr)
            mats.push_back(m);
        else
            why = "material " + std::to_string(i + 1) + " of " + std::to_string(materials) + " cannot be read";
    }
    if (why.empty() && !r.ReadCount(top, 1, kMaxCount))
        why = "its object count is cut short or too large";
    for (Int32 i = 0; why.empty() && i < top; i++) {
        Node* op = reader.Read(Kind::Object, 0);
        if (op != nullptr)
            objects.push_back(op);
        else
            why = "object " + std::to_string(i + 1) + " of " + std::to_string(top) + " (or one below it) cannot be read";
    }
    // The module's unit conversion knows the codes 1 to 10 only.
    if (why.empty() && !r.AtEnd())
        why = "bytes follow its last object";
    if (why.empty() && !(unit_scale > 0))
        why = "its unit scale is not above 0";
    if (why.empty() && (unit_code < 1 || unit_code > 10))
        why = "its unit code " + std::to_string(unit_code) + " is none of 1 to 10";
    if (!why.empty()) {
        reader.FreeRoots();
        return refuse(why);
    }
    // The whole file was read: now it replaces what doc held.
    while (doc->first)
        FreeNode(doc->first);
    while (doc->mat_first)
        FreeNode(doc->mat_first);
    doc->undo_groups.clear();
    doc->undo_building.clear();
    doc->undo_open = false;
    doc->mode = mode;
    doc->action = action;
    doc->unit_scale = unit_scale;
    doc->unit_code = unit_code;
    for (Node* m : mats)
        InsertMaterial(doc, m, doc->mat_last);
    for (Node* op : objects) {
        reader.MapMaterials(op);
        InsertObject(doc, op, nullptr, doc->last);
    }
    reader.KeepRoots();
    return true;
}

bool Host::SaveDocument(const Document* doc, const std::string& path, bool undoable_only)
{
    // A node that could not write itself fails the save; the file stays.
    const std::vector<std::uint8_t> bytes = EncodeDocument(doc, undoable_only);
    const bool ok = m_encoded_whole && WriteFileReplacing(path, bytes.data(), bytes.size());
    Log("save", doc->name + ", " + path, ok ? "true" : "false");
    return ok;
}

bool Host::LoadDocument(const std::string& path, Document* doc, std::string* reason)
{
    constexpr std::size_t kLimit = std::size_t(1) << 31;
    MappedFile file;
    std::string why;
    bool ok = file.Open(path, kLimit);
    if (!ok) {
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::status(path, ec);
        if (!std::filesystem::exists(status))
            why = "no such file";
        else if (!std::filesystem::is_regular_file(status))
            why = "not a regular file";
        else if (std::filesystem::file_size(path, ec) > kLimit)
            why = "larger than " + std::to_string(kLimit) + " bytes";
        else
            why = "it cannot be read";
    }
    ok = ok && DecodeDocument(file.Bytes().data(), file.Bytes().size(), doc, &why);
    Log("load", path + ", " + doc->name, ok ? "true" : "false");
    if (!ok && reason != nullptr)
        *reason = why;
    return ok;
}

} // namespace orbak_host
