// The table of host functions a module is handed: each turns the module's
// handles back into the host's records and logs the calls whose order the
// module's behaviour is judged by (queries are not logged).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/host/sim/BitmapRec.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/UserAreas.h"
#include "platform/host/sim/HyperFileStream.h"
#include "platform/host/sim/Slab.h"
#include "platform/host/sim/Views.h"
#include "platform/host/sim/io/PngFile.h"

namespace orbak_host {

namespace fn {

Host& H() { return TheHost(); }

std::string Str(const String* s) { return s ? s->Text() : std::string(); }
std::string Q(const std::string& s) { return "\"" + s + "\""; }
std::string Hex(Int32 v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(v));
    return buf;
}
std::string B(bool v) { return v ? "true" : "false"; }
std::string NameOf(const void* atom) { return atom ? Q(In(atom)->name) : "null"; }

Node* Obj(const void* atom) { return In(atom); }
Document* Doc(const void* doc) { return static_cast<Document*>(In(doc)); }

struct LinkRec {
    std::uint64_t serial = 0;
};
struct ArrayRec {
    std::vector<std::uint64_t> serials;
};
struct SelectRec {
    Selection s;
};
struct ModelingRec {
    struct Work {
        std::uint64_t serial;
        std::vector<std::pair<Int32, Vector>> points;
        std::vector<CPolygon> polys;
    };
    std::vector<Work> work;
    Work* Find(Node* op)
    {
        for (Work& w : work)
            if (w.serial == op->serial)
                return &w;
        return nullptr;
    }
};
struct UnitRec {
    Float scale;
    Int32 code;
};
struct DialogRec {
    GeDialog* dialog = nullptr;
    std::map<Int32, std::string> strings;
    std::vector<Int32> edits;
};

// Memory.

void* Alloc(Int64 size)
{
    if (size < 0 || H().Fail("allocation"))
        return nullptr;
    H().allocations++;
    return BlockHeap::Process().Alloc(size > 0 ? static_cast<std::size_t>(size) : 1);
}
void Free(void* block) { BlockHeap::Process().Free(block); }

// The process.

BaseDocument* GetActiveDocument() { return Out<BaseDocument>(H().Active()); }
void EventAdd(Int32 flags)
{
    H().Log("EventAdd", std::to_string(flags));
    H().event_pending = true;
}
void GeneralCall1416() { H().Log("HostGeneralCall1416", ""); }
void ActiveObjectManagerSetObject(Int32 mode, BaseList2D* op, Int32 flags, Int32 page)
{
    H().Log("ActiveObjectManager_SetObject", std::to_string(mode) + ", " + NameOf(op) + ", " + std::to_string(flags) + ", " + std::to_string(page));
}
void GeneralCall184(Int32 a, Int32 b, Int32 c)
{
    H().Log("HostGeneralCall184", std::to_string(a) + ", " + std::to_string(b) + ", " + std::to_string(c));
}
Bool SendModelingCommand(Int32 command, BaseDocument* doc, BaseObject* op, const BaseContainer*, AtomArray*)
{
    Host& h = H();
    Node* n = Obj(op);
    bool ok = false;
    if (command == MCOMMAND_BUILDCACHE && n && n->kind == Kind::Object) {
        ok = true;
        if (h.IsGenerator(n) && !n->cache)
            ok = h.BuildCache(n) && n->cache;
    }
    h.Log("SendModelingCommand", std::to_string(command) + ", " + NameOf(doc) + ", " + NameOf(op), B(ok));
    return ok;
}
void DrawViews(Int32 flags)
{
    H().Log("DrawViews", std::to_string(flags));
    if (Document* doc = H().Active())
        Redraw(H(), doc);
}
void GetPluginPath(String* out) { *out = String(H().module_folder); }
Bool ResourceInit()
{
    std::string answer;
    const bool ok = !H().TakeAnswer("resource", answer) || answer != "false";
    H().Log("GeResource::Init", "", B(ok));
    return ok;
}

// Notices and questions.

void MessageDialogFn(const String* text) { H().Log("MessageDialog", Q(Str(text))); }
void GePrintFn(const String* text) { H().Print(Str(text)); }
Bool QuestionDialogFn(const String* text)
{
    std::string answer;
    const bool yes = H().TakeAnswer("question", answer) && answer == "yes";
    H().Log("QuestionDialog", Q(Str(text)), yes ? "yes" : "no");
    return yes;
}
Bool FileSelect(Filename* name, Int32 type, Int32 mode, const String* title, const String*)
{
    std::string answer;
    const bool ok = H().TakeAnswer("file", answer) && answer != "cancel";
    if (ok)
        name->SetString(String(answer));
    H().Log("FileSelect", std::to_string(type) + ", " + std::to_string(mode) + ", " + Q(Str(title)), ok ? Q(answer) : "cancel");
    return ok;
}

// Registrations.

// Takes data whatever happens: registered, or freed when refused.
Bool Register(std::unique_ptr<Registration> reg, const char* call, const std::string& args)
{
    Host& h = H();
    if (!reg->data && !reg->allocator && reg->kind != RegKind::Library) {
        h.Log(call, args, "false: no data object");
        return false;
    }
    if (h.Fail(call)) {
        h.Log(call, args, "false");
        if (reg->data) {
            Host::ModuleCall del(h, "delete", reg->name);
            delete reg->data;
        }
        return false;
    }
    h.Log(call, args, "true");
    h.AddRegistration(std::move(reg));
    return true;
}

std::string IconName(BaseBitmap* icon);

// The icon file the module asked for since the last registration, so that a
// registration records its file even when the file could not be loaded.
std::string& PendingIcon()
{
    static std::string file;
    return file;
}

void SetIcon(Registration& reg, BaseBitmap* icon)
{
    reg.icon_loaded = icon != nullptr;
    reg.icon = icon != nullptr ? IconName(icon) : PendingIcon();
    PendingIcon().clear();
}

std::unique_ptr<Registration> NewReg(RegKind kind, Int32 id, const String* name, Int32 info)
{
    auto reg = std::make_unique<Registration>();
    reg->kind = kind;
    reg->id = id;
    reg->name = Str(name);
    reg->info = info;
    return reg;
}

Bool RegisterMessagePlugin(Int32 id, const String* name, Int32 info, MessageData* data)
{
    auto reg = NewReg(RegKind::Message, id, name, info);
    reg->data = data;
    return Register(std::move(reg), "RegisterMessagePlugin", std::to_string(id) + ", " + Q(Str(name)) + ", " + Hex(info));
}
Bool RegisterCommandPlugin(Int32 id, const String* name, Int32 info, BaseBitmap* icon, const String* help, CommandData* data)
{
    auto reg = NewReg(RegKind::Command, id, name, info);
    SetIcon(*reg, icon);
    reg->help = Str(help);
    reg->data = data;
    return Register(std::move(reg), "RegisterCommandPlugin",
                    std::to_string(id) + ", " + Q(Str(name)) + ", " + Hex(info) + ", " + Q(IconName(icon)) + ", " + Q(Str(help)));
}
Bool RegisterToolPlugin(Int32 id, const String* name, Int32 info, BaseBitmap* icon, const String* help, ToolData* data)
{
    auto reg = NewReg(RegKind::Tool, id, name, info);
    SetIcon(*reg, icon);
    reg->help = Str(help);
    reg->data = data;
    return Register(std::move(reg), "RegisterToolPlugin",
                    std::to_string(id) + ", " + Q(Str(name)) + ", " + Hex(info) + ", " + Q(IconName(icon)) + ", " + Q(Str(help)));
}
Bool RegisterObjectPlugin(Int32 id, const String* name, Int32 info, DataAllocator* allocator, const String* description, BaseBitmap* icon,
                          Int32 level)
{
    auto reg = NewReg(RegKind::Object, id, name, info);
    reg->allocator = allocator;
    reg->description = Str(description);
    SetIcon(*reg, icon);
    reg->level = level;
    return Register(std::move(reg), "RegisterObjectPlugin",
                    std::to_string(id) + ", " + Q(Str(name)) + ", " + Hex(info) + ", " + Q(Str(description)) + ", " + Q(IconName(icon)) +
                        ", " + std::to_string(level));
}
Bool RegisterCustomDataTypePlugin(const String* name, Int32 info, CustomDataTypeClass* data, Int32 level)
{
    auto reg = NewReg(RegKind::DataType, 0, name, info);
    reg->data = data;
    reg->level = level;
    if (data) {
        Host::ModuleCall call(H(), "CustomDataTypeClass::GetId", Str(name));
        reg->id = data->GetId();
    }
    return Register(std::move(reg), "RegisterCustomDataTypePlugin", Q(Str(name)) + ", " + std::to_string(info) + ", " + std::to_string(level));
}
void FillCustomGuiLib(void* table, Int32 size)
{
    H().Log("FillCustomGuiLib", std::to_string(size));
    if (table && size > 0)
        std::memset(table, 0xA5, static_cast<std::size_t>(size) < 8 ? static_cast<std::size_t>(size) : 8);
}
Bool InstallLibrary(Int32 id, const void* table, Int32 version, Int32 size)
{
    auto reg = std::make_unique<Registration>();
    reg->kind = RegKind::Library;
    reg->id = id;
    reg->version = version;
    reg->size = size;
    if (!table) {
        H().Log("InstallLibrary", std::to_string(id), "false: no table");
        return false;
    }
    return Register(std::move(reg), "InstallLibrary", std::to_string(id) + ", " + std::to_string(version) + ", " + std::to_string(size));
}
Bool RegisterCustomGuiPlugin(const String* name, Int32 info, CustomGuiData* data)
{
    auto reg = NewReg(RegKind::CustomGui, 0, name, info);
    reg->data = data;
    if (data) {
        Host::ModuleCall call(H(), "CustomGuiData::GetId", Str(name));
        reg->id = data->GetId();
    }
    return Register(std::move(reg), "RegisterCustomGuiPlugin", Q(Str(name)) + ", " + std::to_string(info));
}
BasePlugin* FindPlugin(Int32 id, Int32 type)
{
    RegKind kind = RegKind::Message;
    switch (type) {
    case PLUGINTYPE_TOOL:
        kind = RegKind::Tool;
        break;
    case PLUGINTYPE_COMMAND:
        kind = RegKind::Command;
        break;
    case PLUGINTYPE_OBJECT:
        kind = RegKind::Object;
        break;
    default:
        break;
    }
    const Registration* reg = H().FindRegistration(id, kind);
    H().Log("FindPlugin", std::to_string(id) + ", " + std::to_string(type), reg ? "found" : "null");
    return reg ? Out<BasePlugin>(reg->record) : nullptr;
}

// Bitmaps: an icon keeps the name of the file it came from.

std::map<const void*, std::string>& IconNames()
{
    static std::map<const void*, std::string> s_names;
    return s_names;
}
std::string IconName(BaseBitmap* icon)
{
    auto it = IconNames().find(icon);
    return it == IconNames().end() ? std::string() : it->second;
}
BaseBitmap* AutoBitmap(const String* file, Float ratio)
{
    Host& h = H();
    const std::string path = h.module_folder + "/" + Str(file);
    PendingIcon() = Str(file);
    std::optional<PngImage> png = PngFile::Read(path);
    char r[32];
    std::snprintf(r, sizeof r, "%g", ratio);
    if (!png) {
        h.Log("AutoBitmap", Q(Str(file)) + ", " + r, "null");
        return nullptr;
    }
    auto* bm = new BitmapRec;
    bm->w = png->width;
    bm->h = png->height;
    bm->px.resize(static_cast<std::size_t>(bm->w) * static_cast<std::size_t>(bm->h));
    for (std::size_t i = 0; i < bm->px.size(); i++)
        bm->px[i] = UInt32(png->rgba[4 * i]) << 16 | UInt32(png->rgba[4 * i + 1]) << 8 | png->rgba[4 * i + 2];
    IconNames()[bm] = Str(file);
    h.Log("AutoBitmap", Q(Str(file)) + ", " + r, "bitmap");
    return reinterpret_cast<BaseBitmap*>(bm);
}
BaseBitmap* BitmapAlloc() { return H().Fail("allocation") ? nullptr : reinterpret_cast<BaseBitmap*>(new BitmapRec); }
void BitmapFree(BaseBitmap* bitmap)
{
    if (!bitmap)
        return;
    auto it = IconNames().find(bitmap);
    if (it != IconNames().end()) {
        H().Log("BaseBitmap::Free", Q(it->second));
        IconNames().erase(it);
    }
    delete reinterpret_cast<BitmapRec*>(bitmap);
}
Bool BitmapInit(BaseBitmap* bitmap, Int32 w, Int32 h, Int32, Int32)
{
    auto* bm = reinterpret_cast<BitmapRec*>(bitmap);
    if (w <= 0 || h <= 0 || std::int64_t(w) * h > (1 << 26))
        return false;
    bm->w = w;
    bm->h = h;
    bm->px.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    return true;
}
Int32 BitmapWidth(const BaseBitmap* bitmap) { return reinterpret_cast<const BitmapRec*>(bitmap)->w; }
Int32 BitmapHeight(const BaseBitmap* bitmap) { return reinterpret_cast<const BitmapRec*>(bitmap)->h; }
void BitmapSetPixel(BaseBitmap* bitmap, Int32 x, Int32 y, Int32 r, Int32 g, Int32 b)
{
    auto* bm = reinterpret_cast<BitmapRec*>(bitmap);
    if (x >= 0 && y >= 0 && x < bm->w && y < bm->h)
        bm->px[static_cast<std::size_t>(y) * static_cast<std::size_t>(bm->w) + static_cast<std::size_t>(x)] =
            UInt32(r & 255) << 16 | UInt32(g & 255) << 8 | UInt32(b & 255);
}
void BitmapGetPixel(const BaseBitmap* bitmap, Int32 x, Int32 y, UInt32* rgb)
{
    const auto* bm = reinterpret_cast<const BitmapRec*>(bitmap);
    *rgb = x >= 0 && y >= 0 && x < bm->w && y < bm->h
               ? bm->px[static_cast<std::size_t>(y) * static_cast<std::size_t>(bm->w) + static_cast<std::size_t>(x)]
               : 0;
}

// Every node.

Int32 GetType(const C4DAtom* atom) { return Obj(atom)->type; }
Bool IsInstanceOf(const C4DAtom* atom, Int32 type)
{
    const Node* n = Obj(atom);
    if (n->type == type)
        return true;
    switch (type) {
    case Obase:
        return n->kind == Kind::Object;
    case Tbase:
        return n->kind == Kind::Tag;
    case Tvariable:
        return n->kind == Kind::Tag && n->elem_size > 0;
    case Mbase:
        return n->kind == Kind::Material;
    default:
        return false;
    }
}
Bool Message(C4DAtom* atom, Int32 type, void* data)
{
    Host& h = H();
    Node* n = Obj(atom);
    if (n->kind == Kind::Plugin) {
        const Registration* reg = n->reg;
        h.Log("C4DAtom::Message", Q(reg->name) + ", " + std::to_string(type));
        if (reg->kind == RegKind::Tool && reg->data && h.Active()) {
            Host::ModuleCall call(h, "ToolData::Message", std::to_string(reg->id) + ", " + std::to_string(type));
            BaseContainer bc;
            const bool ok = static_cast<ToolData*>(reg->data)->Message(Out<BaseDocument>(h.Active()), bc, type, data);
            call.Result(B(ok));
            return ok;
        }
        if (reg->kind == RegKind::Command && reg->data) {
            Host::ModuleCall call(h, "CommandData::Message", std::to_string(reg->id) + ", " + std::to_string(type));
            const bool ok = static_cast<CommandData*>(reg->data)->Message(type, data);
            call.Result(B(ok));
            return ok;
        }
        return true;
    }
    h.Log("C4DAtom::Message", NameOf(atom) + ", " + std::to_string(type));
    if (n->plugin) {
        Host::ModuleCall call(h, "NodeData::Message", Q(n->name) + ", " + std::to_string(type));
        const bool ok = n->plugin->Message(Out<GeListNode>(n), type, data);
        call.Result(B(ok));
        return ok;
    }
    return true;
}
C4DAtom* GetClone(const C4DAtom* atom, Int32 flags, AliasTrans*)
{
    Host& h = H();
    if (h.Fail("GetClone")) {
        h.Log("GetClone", NameOf(atom) + ", " + std::to_string(flags), "null");
        return nullptr;
    }
    Node* clone = h.Clone(Obj(atom));
    h.Log("GetClone", NameOf(atom) + ", " + std::to_string(flags), clone ? "clone" : "null");
    return Out<C4DAtom>(clone);
}
Bool GetParameter(C4DAtom* atom, const DescID* id, GeData* out, Int32)
{
    const Node* n = Obj(atom);
    const GeData* d = n->data.GetDataPointer((*id)[0].id);
    if (!d)
        return false;
    *out = *d;
    return true;
}
Bool SetParameter(C4DAtom* atom, const DescID* id, const GeData* value, Int32)
{
    Node* n = Obj(atom);
    n->data.SetData((*id)[0].id, *value);
    H().SetDirty(n);
    return true;
}
void SetDirty(C4DAtom* atom, Int32 flags)
{
    H().Log("C4DAtom::SetDirty", NameOf(atom) + ", " + std::to_string(flags));
    H().SetDirty(Obj(atom));
}
UInt32 GetDirty(const C4DAtom* atom, Int32) { return Obj(atom)->dirty; }
void FreeNodeFn(C4DAtom* atom)
{
    if (!atom)
        return;
    if (Obj(atom)->kind == Kind::Object)
        H().Log("BaseObject::Free", NameOf(atom));
    H().FreeNode(Obj(atom));
}
GeListNode* GetNext(const GeListNode* node) { return Out<GeListNode>(Obj(node)->next); }
GeListNode* GetPred(const GeListNode* node) { return Out<GeListNode>(Obj(node)->prev); }
GeListNode* GetUp(const GeListNode* node)
{
    Node* up = Obj(node)->parent;
    return up && up->kind == Kind::Object ? Out<GeListNode>(up) : nullptr;
}
GeListNode* GetDown(const GeListNode* node) { return Out<GeListNode>(Obj(node)->first); }
void Remove(GeListNode* node)
{
    H().Log("GeListNode::Remove", NameOf(node));
    H().Unlink(Obj(node));
}
void InsertUnder(GeListNode* node, GeListNode* parent)
{
    Node* up = Obj(parent);
    bool loop = false;
    for (const Node* n = up; n; n = n->parent)
        loop = loop || n == Obj(node);
    if (!node || !up || Obj(node)->kind != Kind::Object || up->kind != Kind::Object || loop) {
        H().Log("GeListNode::InsertUnder", NameOf(node) + ", " + NameOf(parent), "refused");
        return;
    }
    H().Log("GeListNode::InsertUnder", NameOf(node) + ", " + NameOf(parent));
    if (up->doc)
        H().InsertObject(up->doc, Obj(node), up, up->last);
    else {
        Node* n = Obj(node);
        H().Unlink(n);
        n->parent = up;
        n->prev = up->last;
        (up->last ? up->last->next : up->first) = n;
        up->last = n;
    }
}
BaseDocument* GetDocument(const GeListNode* node)
{
    const Node* n = Obj(node);
    if (n->kind == Kind::Tag)
        n = n->owner ? n->owner : n;
    if (n->kind == Kind::Document)
        return Out<BaseDocument>(const_cast<Node*>(n));
    return Out<BaseDocument>(n->doc);
}
NodeData* GetNodeData(const GeListNode* node) { return Obj(node)->plugin; }
void GetName(const BaseList2D* node, String* out) { *out = String(Obj(node)->name); }
void SetName(BaseList2D* node, const String* name)
{
    H().Log("BaseList2D::SetName", NameOf(node) + ", " + Q(Str(name)));
    Obj(node)->name = Str(name);
}
BaseContainer* GetDataInstance(BaseList2D* node) { return &Obj(node)->data; }
// A selected object carries the state bit 2 as well, as the host keeps it.
Int32 GetAllBits(const BaseList2D* node)
{
    const Node* n = Obj(node);
    return n->bits | (n->selected ? 2 : 0);
}

// Links.

BaseLink* LinkAlloc() { return H().Fail("allocation") ? nullptr : reinterpret_cast<BaseLink*>(new LinkRec); }
void LinkFree(BaseLink* link) { delete reinterpret_cast<LinkRec*>(link); }
void LinkSet(BaseLink* link, C4DAtom* atom) { reinterpret_cast<LinkRec*>(link)->serial = atom ? Obj(atom)->serial : 0; }
BaseList2D* LinkForceGet(const BaseLink* link)
{
    Node* n = H().Live(reinterpret_cast<const LinkRec*>(link)->serial);
    return n && n->kind != Kind::Plugin ? Out<BaseList2D>(n) : nullptr;
}
BaseList2D* LinkGet(const BaseLink* link, const BaseDocument* doc, Int32 instance_of)
{
    Node* n = In(LinkForceGet(link));
    if (!n)
        return nullptr;
    if (doc) {
        const Node* in = n->kind == Kind::Tag ? n->owner : n;
        const Document* d = in ? (in->kind == Kind::Document ? static_cast<const Document*>(in) : in->doc) : nullptr;
        if (d != Doc(doc))
            return nullptr;
    }
    if (instance_of && !IsInstanceOf(Out<C4DAtom>(n), instance_of))
        return nullptr;
    return Out<BaseList2D>(n);
}
Bool LinkCall104(const BaseLink* link) { return H().WasFreed(reinterpret_cast<const LinkRec*>(link)->serial); }
// A container's link is the node's serial, resolved as a BaseLink is.
UInt64 AtomSerial(C4DAtom* atom) { return atom ? Obj(atom)->serial : 0; }
BaseList2D* SerialGet(UInt64 serial, const BaseDocument* doc, Int32 instance_of)
{
    const LinkRec link{serial};
    return LinkGet(reinterpret_cast<const BaseLink*>(&link), doc, instance_of);
}

// Atom arrays.

AtomArray* AtomArrayAlloc() { return H().Fail("allocation") ? nullptr : reinterpret_cast<AtomArray*>(new ArrayRec); }
void AtomArrayFree(AtomArray* array) { delete reinterpret_cast<ArrayRec*>(array); }
Int32 AtomArrayCount(const AtomArray* array) { return static_cast<Int32>(reinterpret_cast<const ArrayRec*>(array)->serials.size()); }
C4DAtom* AtomArrayIndex(const AtomArray* array, Int32 i)
{
    const auto& s = reinterpret_cast<const ArrayRec*>(array)->serials;
    return i >= 0 && static_cast<std::size_t>(i) < s.size() ? Out<C4DAtom>(H().Live(s[static_cast<std::size_t>(i)])) : nullptr;
}
void AtomArrayAppend(AtomArray* array, C4DAtom* atom)
{
    if (atom)
        reinterpret_cast<ArrayRec*>(array)->serials.push_back(Obj(atom)->serial);
}
void AtomArrayFlush(AtomArray* array) { reinterpret_cast<ArrayRec*>(array)->serials.clear(); }
Int32 AtomArrayFind(const AtomArray* array, const C4DAtom* atom)
{
    const auto& serials = reinterpret_cast<const ArrayRec*>(array)->serials;
    const std::uint64_t serial = atom ? Obj(atom)->serial : 0;
    for (std::size_t i = 0; i < serials.size(); i++)
        if (serial && serials[i] == serial)
            return static_cast<Int32>(i);
    return NOTOK;
}

// Objects.

BaseObject* ObjectAlloc(Int32 type)
{
    Host& h = H();
    Node* op = nullptr;
    if (h.FindRegistration(type, RegKind::Object))
        op = h.NewPluginObject(type);
    else if (type == Opolygon)
        op = h.Fail("PolygonObject::Alloc") ? nullptr : h.NewPolygonObject(0, 0);
    else if (type == Onull || type == Ocube)
        op = h.NewObject(type, type == Ocube ? "Cube" : "Null");
    h.Log("BaseObject::Alloc", std::to_string(type), op ? "object" : "null");
    return Out<BaseObject>(op);
}
Matrix GetMg(const BaseObject* op) { return H().GetMg(Obj(op)); }
void SetMg(BaseObject* op, const Matrix* m)
{
    // The same matrix again changes nothing: marked dirty, an object that
    // places itself as it builds would be built again at every pass.
    Node* node = Obj(op);
    const Matrix before = node->ml;
    H().SetMg(node, *m);
    if (!(node->ml == before))
        node->dirty++;
}
// The box of what the object shows: its points, else its cache's.
void Box(const Node* op, Vector& mp, Vector& rad)
{
    Host& h = H();
    const Node* geo = op->type == Opolygon ? op : op->cache;
    mp = rad = Vector();
    const Int32 count = geo ? h.PointCount(geo) : 0;
    if (count == 0)
        return;
    const Vector* p = h.Points(const_cast<Node*>(geo));
    Vector lo = p[0], hi = p[0];
    for (Int32 i = 1; i < count; i++) {
        lo = Vector(std::min(lo.x, p[i].x), std::min(lo.y, p[i].y), std::min(lo.z, p[i].z));
        hi = Vector(std::max(hi.x, p[i].x), std::max(hi.y, p[i].y), std::max(hi.z, p[i].z));
    }
    mp = (lo + hi) * 0.5;
    rad = (hi - lo) * 0.5;
}
Vector GetMp(const BaseObject* op)
{
    Vector mp, rad;
    Box(Obj(op), mp, rad);
    return mp;
}
Vector GetRad(const BaseObject* op)
{
    Vector mp, rad;
    Box(Obj(op), mp, rad);
    return rad;
}
BaseObject* GetCache(const BaseObject* op, HierarchyHelp*) { return Out<BaseObject>(Obj(op)->cache); }
Bool CheckCache(BaseObject* op, HierarchyHelp*)
{
    const Node* n = Obj(op);
    return !n->cache || n->built_dirty != n->dirty;
}
Bool IsDirty(BaseObject* op, Int32) { return Obj(op)->built_dirty != Obj(op)->dirty; }
void SetPhong(BaseObject* op, Bool on, Bool limit, Float angle)
{
    Host& h = H();
    Node* n = Obj(op);
    h.Log("BaseObject::SetPhong", NameOf(op) + ", " + B(on) + ", " + B(limit) + ", " + std::to_string(angle));
    Node* tag = h.GetTag(n, Tphong, 0);
    if (!on) {
        if (tag)
            h.FreeNode(tag);
        return;
    }
    if (!tag) {
        tag = h.NewTag(Tphong, 0);
        tag->name = "Phong";
        h.InsertTag(n, tag, n->tag_last);
    }
    tag->data.SetInt32(1, limit);
    tag->data.SetFloat(2, angle);
}
BaseTag* GetFirstTag(const BaseObject* op) { return Out<BaseTag>(Obj(op)->tag_first); }
BaseTag* GetTagFn(const BaseObject* op, Int32 type, Int32 nr) { return Out<BaseTag>(H().GetTag(Obj(op), type, nr)); }
BaseTag* MakeTag(BaseObject* op, Int32 type, Int32 count, BaseTag* pred)
{
    Host& h = H();
    if (count < 0 || h.Fail("allocation")) {
        h.Log("BaseObject::MakeTag", NameOf(op) + ", " + std::to_string(type) + ", " + std::to_string(count), "null");
        return nullptr;
    }
    Node* tag = h.NewTag(type, count);
    h.InsertTag(Obj(op), tag, Obj(pred));
    h.Log("BaseObject::MakeTag", NameOf(op) + ", " + std::to_string(type) + ", " + std::to_string(count), "tag");
    return Out<BaseTag>(tag);
}
void InsertTag(BaseObject* op, BaseTag* tag, BaseTag* pred)
{
    if (!tag || Obj(tag)->kind != Kind::Tag) {
        H().Log("BaseObject::InsertTag", NameOf(op) + ", null", "refused");
        return;
    }
    H().Log("BaseObject::InsertTag", NameOf(op) + ", " + std::to_string(Obj(tag)->type) + ", " + (pred ? std::to_string(Obj(pred)->type) : "first"));
    H().InsertTag(Obj(op), Obj(tag), Obj(pred));
}
void KillTag(BaseObject* op, Int32 type, Int32 nr)
{
    H().Log("BaseObject::KillTag", NameOf(op) + ", " + std::to_string(type) + ", " + std::to_string(nr));
    H().FreeNode(H().GetTag(Obj(op), type, nr));
}
Bool Call1624(const BaseObject* op) { return Obj(op)->call1624; }

// Polygon objects.

PolygonObject* PolygonAlloc(Int32 points, Int32 polys)
{
    Host& h = H();
    Node* op = h.Fail("PolygonObject::Alloc") ? nullptr : h.NewPolygonObject(points, polys);
    h.Log("PolygonObject::Alloc", std::to_string(points) + ", " + std::to_string(polys), op ? "object" : "null");
    return Out<PolygonObject>(op);
}
Int32 GetPointCount(const BaseObject* op) { return H().PointCount(Obj(op)); }
Int32 GetPolygonCount(const BaseObject* op) { return H().PolygonCount(Obj(op)); }
Int32 GetNgonCount(const BaseObject*) { return 0; }
Vector* GetPointW(BaseObject* op) { return H().Points(Obj(op)); }
CPolygon* GetPolygonW(BaseObject* op) { return H().Polygons(Obj(op)); }
Bool ResizeObject(PolygonObject* op, Int32 points, Int32 polys, Int32 ngons, Int32 flags)
{
    Host& h = H();
    const bool ok = ngons == 0 && !h.Fail("ResizeObject") && h.Resize(Obj(op), points, polys);
    h.Log("PolygonObject::ResizeObject", NameOf(op) + ", " + std::to_string(points) + ", " + std::to_string(polys) + ", " + std::to_string(flags), B(ok));
    return ok;
}
BaseSelect* GetSelectedEdges(PolygonObject* op, const Neighbor* nb, Int32 kind)
{
    if (kind < 0 || kind > 2 || H().Fail("allocation"))
        return nullptr;
    auto* out = new SelectRec;
    const Selection& sides = Obj(op)->edges[kind];
    for (Int32 i = 0; i < nb->GetPolygonCount(); i++) {
        const PolyInfo* info = nb->GetPolyInfo(i);
        for (int k = 0; k < 4; k++)
            if (info->edge[k] != NOTOK && sides.Has(i * 4 + k))
                out->s.Set(info->edge[k], true);
    }
    return reinterpret_cast<BaseSelect*>(out);
}
Bool SetSelectedEdges(PolygonObject* op, const Neighbor* nb, BaseSelect* select, Int32 kind)
{
    if (kind < 0 || kind > 2 || !select)
        return false;
    H().Log("PolygonObject::SetSelectedEdges", NameOf(op) + ", " + std::to_string(kind));
    const Selection& edges = reinterpret_cast<SelectRec*>(select)->s;
    Selection sides;
    for (Int32 i = 0; i < nb->GetPolygonCount(); i++) {
        const PolyInfo* info = nb->GetPolyInfo(i);
        for (int k = 0; k < 4; k++)
            if (info->edge[k] != NOTOK && edges.Has(info->edge[k]))
                sides.Set(i * 4 + k, true);
    }
    Obj(op)->edges[kind] = std::move(sides);
    return true;
}

// Tags.

BaseTag* TagAlloc(Int32 type)
{
    Host& h = H();
    Node* tag = h.Fail("allocation") ? nullptr : h.NewTag(type, 0);
    h.Log("BaseTag::Alloc", std::to_string(type), tag ? "tag" : "null");
    return Out<BaseTag>(tag);
}
BaseObject* TagGetObject(const BaseTag* tag) { return Out<BaseObject>(Obj(tag)->owner); }
Int32 VariableTagCount(const VariableTag* tag) { return Obj(tag)->count; }
void* VariableTagData(VariableTag* tag) { return Obj(tag)->bytes.empty() ? nullptr : Obj(tag)->bytes.data(); }
void TextureTagSetMaterial(TextureTag* tag, BaseMaterial* material) { Obj(tag)->material = material ? Obj(material)->serial : 0; }
BaseMaterial* TextureTagGetMaterial(const TextureTag* tag)
{
    Node* m = H().Live(Obj(tag)->material);
    return m && m->kind == Kind::Material ? Out<BaseMaterial>(m) : nullptr;
}
BaseSelect* SelectionTagSelect(SelectionTag* tag) { return reinterpret_cast<BaseSelect*>(&Obj(tag)->select); }

// Selections: a selection tag's selection is its own Selection, which a
// SelectRec begins with, so both are handled alike.
static_assert(offsetof(SelectRec, s) == 0);
Selection& Sel(BaseSelect* select) { return *reinterpret_cast<Selection*>(select); }
const Selection& Sel(const BaseSelect* select) { return *reinterpret_cast<const Selection*>(select); }

BaseSelect* SelectAlloc() { return H().Fail("allocation") ? nullptr : reinterpret_cast<BaseSelect*>(new SelectRec); }
void SelectFree(BaseSelect* select) { delete reinterpret_cast<SelectRec*>(select); }
Bool SelectSelect(BaseSelect* select, Int32 i)
{
    if (i < 0 || i >= (1 << 28))
        return false;
    Sel(select).Set(i, true);
    return true;
}
Bool SelectDeselect(BaseSelect* select, Int32 i)
{
    Sel(select).Set(i, false);
    return true;
}
void SelectDeselectAll(BaseSelect* select) { Sel(select).Clear(); }
Bool SelectIsSelected(const BaseSelect* select, Int32 i) { return Sel(select).Has(i); }
Int32 SelectCount(const BaseSelect* select) { return Sel(select).Count(); }
std::vector<std::pair<Int32, Int32>> Runs(const Selection& s)
{
    std::vector<std::pair<Int32, Int32>> runs;
    for (Int32 i : s.Indices())
        if (!runs.empty() && runs.back().second == i - 1)
            runs.back().second = i;
        else
            runs.emplace_back(i, i);
    return runs;
}
Int32 SelectSegments(const BaseSelect* select) { return static_cast<Int32>(Runs(Sel(select)).size()); }
Bool SelectRange(const BaseSelect* select, Int32 segment, Int32 max, Int32* a, Int32* b)
{
    const auto runs = Runs(Sel(select));
    if (segment < 0 || static_cast<std::size_t>(segment) >= runs.size() || runs[static_cast<std::size_t>(segment)].first >= max)
        return false;
    *a = runs[static_cast<std::size_t>(segment)].first;
    *b = std::min(runs[static_cast<std::size_t>(segment)].second, max - 1);
    return true;
}

// Materials.

BaseMaterial* MaterialAlloc(Int32 type)
{
    Host& h = H();
    Node* m = h.Fail("allocation") ? nullptr : h.NewMaterial(type);
    h.Log("BaseMaterial::Alloc", std::to_string(type), m ? "material" : "null");
    return Out<BaseMaterial>(m);
}
BaseChannel* GetChannel(BaseMaterial* material, Int32 id)
{
    // Every 5703 material has a colour channel; the handle is the material.
    return Obj(material)->type == Mmaterial && id == CHANNEL_COLOR ? reinterpret_cast<BaseChannel*>(material) : nullptr;
}

// Documents.

BaseObject* GetFirstObject(const BaseDocument* doc) { return Out<BaseObject>(Doc(doc)->first); }
BaseMaterial* GetFirstMaterial(const BaseDocument* doc) { return Out<BaseMaterial>(Doc(doc)->mat_first); }
BaseMaterial* SearchMaterial(const BaseDocument* doc, const String* name) { return Out<BaseMaterial>(H().FindMaterial(Doc(doc), Str(name))); }
void InsertMaterialFn(BaseDocument* doc, BaseMaterial* material, BaseMaterial* pred, Bool)
{
    if (!material || Obj(material)->kind != Kind::Material) {
        H().Log("BaseDocument::InsertMaterial", "null", "refused");
        return;
    }
    H().Log("BaseDocument::InsertMaterial", NameOf(material) + ", " + NameOf(pred));
    H().InsertMaterial(Doc(doc), Obj(material), Obj(pred));
}
void InsertObjectFn(BaseDocument* doc, BaseObject* op, BaseObject* parent, BaseObject* pred, Bool)
{
    const std::string args = NameOf(op) + ", " + NameOf(parent) + ", " + NameOf(pred);
    // An object under itself would make the tree a loop.
    bool loop = false;
    for (const Node* up = parent ? Obj(parent) : nullptr; up && op; up = up->parent)
        loop = loop || up == Obj(op);
    if (!op || Obj(op)->kind != Kind::Object || loop || (parent && Obj(parent)->doc != Doc(doc))) {
        H().Log("BaseDocument::InsertObject", args, "refused");
        return;
    }
    H().Log("BaseDocument::InsertObject", args);
    H().InsertObject(Doc(doc), Obj(op), Obj(parent), Obj(pred));
}
BaseObject* GetActiveObject(const BaseDocument* doc)
{
    for (Node* n = Host::NextObject(Doc(doc), nullptr); n; n = Host::NextObject(Doc(doc), n))
        if (n->selected)
            return Out<BaseObject>(n);
    return nullptr;
}
void GetActiveObjects(const BaseDocument* doc, AtomArray* out, Int32)
{
    auto* a = reinterpret_cast<ArrayRec*>(out);
    a->serials.clear();
    for (Node* n : H().TreeObjects(Doc(doc)))
        if (n->selected)
            a->serials.push_back(n->serial);
}
void SetActiveObjectFn(BaseDocument* doc, BaseObject* op, Int32 mode)
{
    H().Log("BaseDocument::SetActiveObject", NameOf(op) + ", " + std::to_string(mode));
    H().SetActiveObject(Doc(doc), Obj(op), mode);
}
Int32 GetAction(const BaseDocument* doc) { return Doc(doc)->action; }
void SetActionFn(BaseDocument* doc, Int32 id) { H().SetAction(Doc(doc), id); }
Int32 GetMode(const BaseDocument* doc) { return Doc(doc)->mode; }
void SetMode(BaseDocument* doc, Int32 mode)
{
    H().Log("BaseDocument::SetMode", std::to_string(mode));
    Doc(doc)->mode = mode;
}
Bool StartUndo(BaseDocument* doc) { return H().StartUndo(Doc(doc)); }
Bool EndUndo(BaseDocument* doc) { return H().EndUndo(Doc(doc)); }
Bool AddUndo(BaseDocument* doc, Int32 type, void* data, Bool) { return H().AddUndo(Doc(doc), type, Obj(data)); }
Bool DoUndo(BaseDocument* doc, Bool) { return H().DoUndo(Doc(doc)); }

// The units library.

UnitScaleData* GetDocumentUnitScaleData(const BaseDocument* doc)
{
    H().Log("GetDocumentUnitScaleData", "library 200000274");
    // Before the first document the host's default unit holds.
    const Document fresh;
    const Document& d = doc != nullptr ? *Doc(doc) : fresh;
    return reinterpret_cast<UnitScaleData*>(new UnitRec{d.unit_scale, d.unit_code});
}
void GetUnitScale(const UnitScaleData* data, Float* scale, Int32* unit)
{
    *scale = reinterpret_cast<const UnitRec*>(data)->scale;
    *unit = reinterpret_cast<const UnitRec*>(data)->code;
}
void FreeUnitScaleData(UnitScaleData* data) { delete reinterpret_cast<UnitRec*>(data); }

// The stored-data stream.

HyperFileStream& Hf(HyperFile* hf) { return *reinterpret_cast<HyperFileStream*>(hf); }
template <class T>
Bool HfPut(HyperFile* hf, char type, const T& v)
{
    return Hf(hf).Put(type, &v, sizeof v);
}
template <class T>
Bool HfGet(HyperFile* hf, char type, T* v)
{
    return Hf(hf).Get(type, v, sizeof *v);
}
Bool HfWriteInt32(HyperFile* hf, Int32 v) { return HfPut(hf, 'i', v); }
Bool HfWriteInt64(HyperFile* hf, Int64 v) { return HfPut(hf, 'l', v); }
Bool HfWriteFloat64(HyperFile* hf, Float v) { return HfPut(hf, 'd', v); }
Bool HfWriteBool(HyperFile* hf, Bool v) { return HfPut(hf, 'b', std::uint8_t(v ? 1 : 0)); }
Bool HfWriteString(HyperFile* hf, const String* v) { return Hf(hf).PutBytes('s', v->Text().data(), v->GetLength()); }
Bool HfWriteMemory(HyperFile* hf, const void* data, Int64 size)
{
    return size >= 0 && size <= INT32_MAX && Hf(hf).PutBytes('m', data, static_cast<std::int32_t>(size));
}
Bool HfWriteVector(HyperFile* hf, const Vector* v) { return HfPut(hf, 'v', *v); }
Bool HfWriteMatrix(HyperFile* hf, const Matrix* v) { return HfPut(hf, 'M', *v); }
Bool HfReadInt32(HyperFile* hf, Int32* v) { return HfGet(hf, 'i', v); }
Bool HfReadInt64(HyperFile* hf, Int64* v) { return HfGet(hf, 'l', v); }
Bool HfReadFloat64(HyperFile* hf, Float* v) { return HfGet(hf, 'd', v); }
Bool HfReadBool(HyperFile* hf, Bool* v)
{
    std::uint8_t b = 0;
    if (!HfGet(hf, 'b', &b) || b > 1)
        return false;
    *v = b == 1;
    return true;
}
Bool HfReadString(HyperFile* hf, String* v)
{
    std::span<const std::uint8_t> bytes;
    if (!Hf(hf).GetBytes('s', bytes))
        return false;
    *v = String(std::string(bytes.begin(), bytes.end()));
    return true;
}
Bool HfReadMemory(HyperFile* hf, void** data, Int64* size)
{
    std::span<const std::uint8_t> bytes;
    if (!Hf(hf).GetBytes('m', bytes))
        return false;
    void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
    if (!copy)
        return false;
    if (!bytes.empty())
        std::memcpy(copy, bytes.data(), bytes.size());
    *data = copy;
    *size = static_cast<Int64>(bytes.size());
    return true;
}
Bool HfReadVector(HyperFile* hf, Vector* v) { return HfGet(hf, 'v', v); }
Bool HfReadMatrix(HyperFile* hf, Matrix* v) { return HfGet(hf, 'M', v); }

// The modelling kernel.

ModelingRec& Mod(Modeling* m) { return *reinterpret_cast<ModelingRec*>(m); }
Modeling* ModelingAlloc()
{
    Host& h = H();
    Modeling* m = h.Fail("Modeling::Alloc") ? nullptr : reinterpret_cast<Modeling*>(new ModelingRec);
    h.Log("Modeling::Alloc", "", m ? "kernel" : "null");
    return m;
}
void ModelingFree(Modeling* m) { delete reinterpret_cast<ModelingRec*>(m); }
Bool ModelingInitObject(Modeling* m, C4DAtom* op, Int32 flags)
{
    H().Log("Modeling::InitObject", NameOf(op) + ", " + std::to_string(flags));
    if (!op || Obj(op)->type != Opolygon)
        return false;
    if (!Mod(m).Find(Obj(op)))
        Mod(m).work.push_back({Obj(op)->serial, {}, {}});
    return true;
}
Bool ModelingSetPoint(Modeling* m, C4DAtom* op, Int32 index, const Vector* p, Int32)
{
    ModelingRec::Work* w = op ? Mod(m).Find(Obj(op)) : nullptr;
    if (!w || index < 0 || index >= H().PointCount(Obj(op)))
        return false;
    w->points.emplace_back(index, *p);
    return true;
}
Int32 ModelingCreateNgon(Modeling* m, C4DAtom* op, const Int32* points, Int32 count, Int32)
{
    ModelingRec::Work* w = op ? Mod(m).Find(Obj(op)) : nullptr;
    if (!w || !points || (count != 3 && count != 4))
        return NOTOK;
    const Int32 pc = H().PointCount(Obj(op));
    for (Int32 i = 0; i < count; i++)
        if (points[i] < 0 || points[i] >= pc)
            return NOTOK;
    w->polys.push_back(count == 3 ? CPolygon(points[0], points[1], points[2]) : CPolygon(points[0], points[1], points[2], points[3]));
    return static_cast<Int32>(w->polys.size()) - 1;
}
Bool ModelingCommit(Modeling* m, C4DAtom* op, Int32 flags, BaseObject** result)
{
    Host& h = H();
    if (result)
        *result = nullptr;
    if (h.Fail("Modeling::Commit")) {
        h.Log("Modeling::Commit", NameOf(op) + ", " + std::to_string(flags), "false");
        return false;
    }
    for (ModelingRec::Work& w : Mod(m).work) {
        Node* n = h.Live(w.serial);
        if (!n || (op && Obj(op) != n))
            continue;
        h.Resize(n, h.PointCount(n), static_cast<Int32>(w.polys.size()));
        Vector* p = h.Points(n);
        for (const auto& [i, v] : w.points)
            p[i] = v;
        CPolygon* q = h.Polygons(n);
        for (std::size_t i = 0; i < w.polys.size(); i++)
            q[i] = w.polys[i];
        w.points.clear();
        w.polys.clear();
    }
    h.Log("Modeling::Commit", NameOf(op) + ", " + std::to_string(flags), "true");
    return true;
}

// Dialogs.

// PanelTable.cpp: the gadget tree of each dialog (false: refused).
void GadgetsForget(void* handle);
bool GadgetsBegin(void* handle, Int32 id, const std::string& title, const std::string& args);
bool GadgetsEnd(void* handle);
bool GadgetsAdd(void* handle, const char* kind, Int32 id, const std::string& text, const std::string& args);

DialogRec& Dlg(void* handle) { return *static_cast<DialogRec*>(handle); }
std::map<const GeDialog*, void*>& DialogHandles()
{
    static std::map<const GeDialog*, void*> handles;
    return handles;
}
void* DialogAlloc(GeDialog* dialog)
{
    auto* d = new DialogRec;
    d->dialog = dialog;
    DialogHandles()[dialog] = d;
    return d;
}
} // namespace fn
GeDialog* DialogOfHandle(void* handle)
{
    return handle != nullptr ? static_cast<fn::DialogRec*>(handle)->dialog : nullptr;
}
namespace fn {
void DialogFree(void* handle)
{
    GadgetsForget(handle);
    DialogHandles().erase(static_cast<DialogRec*>(handle)->dialog);
    ForgetUserAreaGadgets(handle);
    delete static_cast<DialogRec*>(handle);
}
Bool DialogSetTitle(void*, const String* title)
{
    H().Log("GeDialog::SetTitle", Q(Str(title)));
    return true;
}
Bool DialogGroupBegin(void* handle, Int32 id, Int32 flags, Int32 cols, Int32 rows, const String* title, Int32 group_flags, Int32 w, Int32 h)
{
    const std::string args = std::to_string(id) + ", " + std::to_string(flags) + ", " + std::to_string(cols) + ", " +
                             std::to_string(rows) + ", " + Q(Str(title)) + ", " + std::to_string(group_flags) + ", " +
                             std::to_string(w) + ", " + std::to_string(h);
    H().Log("GeDialog::GroupBegin", args);
    return GadgetsBegin(handle, id, Str(title), args);
}
Bool DialogGroupSpace(void*, Int32 x, Int32 y)
{
    H().Log("GeDialog::GroupSpace", std::to_string(x) + ", " + std::to_string(y));
    return true;
}
Bool DialogGroupEnd(void* handle)
{
    H().Log("GeDialog::GroupEnd", "");
    return GadgetsEnd(handle);
}
Bool DialogAddEditText(void* handle, Int32 id, Int32 flags, Int32 w, Int32 h, Int32 edit_flags)
{
    H().Log("GeDialog::AddEditText", std::to_string(id) + ", " + std::to_string(flags) + ", " + std::to_string(w) + ", " + std::to_string(h) +
                                         ", " + std::to_string(edit_flags));
    Dlg(handle).edits.push_back(id);
    return GadgetsAdd(handle, "edit", id, "", std::to_string(flags));
}
Bool DialogAddButton(void* handle, Int32 id, Int32 flags, Int32 w, Int32 h, const String* name)
{
    H().Log("GeDialog::AddButton", std::to_string(id) + ", " + std::to_string(flags) + ", " + std::to_string(w) + ", " + std::to_string(h) +
                                       ", " + Q(Str(name)));
    return GadgetsAdd(handle, "button", id, Str(name), std::to_string(flags));
}
Bool DialogSetString(void* handle, Int32 id, const String* text)
{
    H().Log("GeDialog::SetString", std::to_string(id) + ", " + Q(Str(text)));
    Dlg(handle).strings[id] = Str(text);
    return true;
}
Bool DialogGetString(void* handle, Int32 id, String* out)
{
    auto it = Dlg(handle).strings.find(id);
    *out = String(it == Dlg(handle).strings.end() ? std::string() : it->second);
    return it != Dlg(handle).strings.end();
}
Bool DialogOpen(void* handle, Int32 x, Int32 y, Int32 w, Int32 h, Bool resizable)
{
    Host& host = H();
    DialogRec& d = Dlg(handle);
    host.Log("GeModalDialog::Open", std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " + std::to_string(h) + ", " +
                                        B(resizable));
    {
        Host::ModuleCall call(host, "GeDialog::CreateLayout", "");
        call.Result(B(d.dialog->CreateLayout()));
    }
    {
        Host::ModuleCall call(host, "GeDialog::InitValues", "");
        call.Result(B(d.dialog->InitValues()));
    }
    // "ok TEXT" types TEXT into every edit field, then presses Ok.
    std::string answer;
    const bool ok = host.TakeAnswer("dialog", answer) && answer.rfind("ok", 0) == 0;
    if (ok)
        for (Int32 id : d.edits)
            d.strings[id] = answer.size() > 3 ? answer.substr(3) : std::string();
    const Int32 button = ok ? IDC_OK : IDC_CANCEL;
    BaseContainer msg;
    {
        Host::ModuleCall call(host, "GeDialog::Command", std::to_string(button));
        call.Result(B(d.dialog->Command(button, msg)));
    }
    {
        Host::ModuleCall call(host, "GeDialog::AskClose", "");
        call.Result(B(d.dialog->AskClose()));
    }
    return ok;
}

Bool LoadDescription(Description* description, Int32 id)
{
    (void)description;
    const bool refused = H().Fail("description");
    H().Log("Description::LoadDescription", std::to_string(id), B(!refused));
    return !refused;
}

} // namespace fn

void* DialogHandleOf(const GeDialog* dialog)
{
    const auto found = fn::DialogHandles().find(dialog);
    return found != fn::DialogHandles().end() ? found->second : nullptr;
}

// PanelTable.cpp.
void FillPanelTable(OrbakHostTable& table);

void Host::FillTable()
{
    OrbakHostTable& t = m_table;
    t.api_version = ORBAK_HOST_API_VERSION;
    t.size = sizeof(OrbakHostTable);
    FillPanelTable(t);
    t.Alloc = fn::Alloc;
    t.Free = fn::Free;
    t.GetActiveDocument = fn::GetActiveDocument;
    t.EventAdd = fn::EventAdd;
    t.GeneralCall1416 = fn::GeneralCall1416;
    t.GeneralCall184 = fn::GeneralCall184;
    t.SendModelingCommand = fn::SendModelingCommand;
    t.DrawViews = fn::DrawViews;
    t.ActiveObjectManagerSetObject = fn::ActiveObjectManagerSetObject;
    t.GetPluginPath = fn::GetPluginPath;
    t.ResourceInit = fn::ResourceInit;
    t.MessageDialog = fn::MessageDialogFn;
    t.QuestionDialog = fn::QuestionDialogFn;
    t.FileSelect = fn::FileSelect;
    t.RegisterMessagePlugin = fn::RegisterMessagePlugin;
    t.RegisterCommandPlugin = fn::RegisterCommandPlugin;
    t.RegisterToolPlugin = fn::RegisterToolPlugin;
    t.RegisterObjectPlugin = fn::RegisterObjectPlugin;
    t.RegisterCustomDataTypePlugin = fn::RegisterCustomDataTypePlugin;
    t.FillCustomGuiLib = fn::FillCustomGuiLib;
    t.InstallLibrary = fn::InstallLibrary;
    t.RegisterCustomGuiPlugin = fn::RegisterCustomGuiPlugin;
    t.FindPlugin = fn::FindPlugin;
    t.AutoBitmap = fn::AutoBitmap;
    t.BitmapAlloc = fn::BitmapAlloc;
    t.BitmapFree = fn::BitmapFree;
    t.BitmapInit = fn::BitmapInit;
    t.BitmapWidth = fn::BitmapWidth;
    t.BitmapHeight = fn::BitmapHeight;
    t.BitmapSetPixel = fn::BitmapSetPixel;
    t.BitmapGetPixel = fn::BitmapGetPixel;
    t.GetType = fn::GetType;
    t.IsInstanceOf = fn::IsInstanceOf;
    t.Message = fn::Message;
    t.GetClone = fn::GetClone;
    t.GetParameter = fn::GetParameter;
    t.SetParameter = fn::SetParameter;
    t.SetDirty = fn::SetDirty;
    t.GetDirty = fn::GetDirty;
    t.FreeNode = fn::FreeNodeFn;
    t.GetNext = fn::GetNext;
    t.GetPred = fn::GetPred;
    t.GetUp = fn::GetUp;
    t.GetDown = fn::GetDown;
    t.Remove = fn::Remove;
    t.InsertUnder = fn::InsertUnder;
    t.GetDocument = fn::GetDocument;
    t.GetNodeData = fn::GetNodeData;
    t.GetName = fn::GetName;
    t.SetName = fn::SetName;
    t.GetDataInstance = fn::GetDataInstance;
    t.GetAllBits = fn::GetAllBits;
    t.LinkAlloc = fn::LinkAlloc;
    t.LinkFree = fn::LinkFree;
    t.LinkSet = fn::LinkSet;
    t.LinkGet = fn::LinkGet;
    t.LinkForceGet = fn::LinkForceGet;
    t.LinkCall104 = fn::LinkCall104;
    t.AtomSerial = fn::AtomSerial;
    t.SerialGet = fn::SerialGet;
    t.AtomArrayAlloc = fn::AtomArrayAlloc;
    t.AtomArrayFree = fn::AtomArrayFree;
    t.AtomArrayCount = fn::AtomArrayCount;
    t.AtomArrayIndex = fn::AtomArrayIndex;
    t.AtomArrayAppend = fn::AtomArrayAppend;
    t.AtomArrayFlush = fn::AtomArrayFlush;
    t.ObjectAlloc = fn::ObjectAlloc;
    t.GetMg = fn::GetMg;
    t.SetMg = fn::SetMg;
    t.GetMp = fn::GetMp;
    t.GetRad = fn::GetRad;
    t.GetCache = fn::GetCache;
    t.CheckCache = fn::CheckCache;
    t.IsDirty = fn::IsDirty;
    t.SetPhong = fn::SetPhong;
    t.GetFirstTag = fn::GetFirstTag;
    t.GetTag = fn::GetTagFn;
    t.MakeTag = fn::MakeTag;
    t.InsertTag = fn::InsertTag;
    t.KillTag = fn::KillTag;
    t.Call1624 = fn::Call1624;
    t.PolygonAlloc = fn::PolygonAlloc;
    t.GetPointCount = fn::GetPointCount;
    t.GetPolygonCount = fn::GetPolygonCount;
    t.GetNgonCount = fn::GetNgonCount;
    t.GetPointW = fn::GetPointW;
    t.GetPolygonW = fn::GetPolygonW;
    t.ResizeObject = fn::ResizeObject;
    t.GetSelectedEdges = fn::GetSelectedEdges;
    t.SetSelectedEdges = fn::SetSelectedEdges;
    t.TagAlloc = fn::TagAlloc;
    t.TagGetObject = fn::TagGetObject;
    t.VariableTagCount = fn::VariableTagCount;
    t.VariableTagData = fn::VariableTagData;
    t.TextureTagSetMaterial = fn::TextureTagSetMaterial;
    t.TextureTagGetMaterial = fn::TextureTagGetMaterial;
    t.SelectionTagSelect = fn::SelectionTagSelect;
    t.SelectAlloc = fn::SelectAlloc;
    t.SelectFree = fn::SelectFree;
    t.SelectSelect = fn::SelectSelect;
    t.SelectDeselect = fn::SelectDeselect;
    t.SelectDeselectAll = fn::SelectDeselectAll;
    t.SelectIsSelected = fn::SelectIsSelected;
    t.SelectCount = fn::SelectCount;
    t.SelectSegments = fn::SelectSegments;
    t.SelectRange = fn::SelectRange;
    t.MaterialAlloc = fn::MaterialAlloc;
    t.GetChannel = fn::GetChannel;
    t.GetFirstObject = fn::GetFirstObject;
    t.GetFirstMaterial = fn::GetFirstMaterial;
    t.SearchMaterial = fn::SearchMaterial;
    t.InsertMaterial = fn::InsertMaterialFn;
    t.InsertObject = fn::InsertObjectFn;
    t.GetActiveObject = fn::GetActiveObject;
    t.GetActiveObjects = fn::GetActiveObjects;
    t.SetActiveObject = fn::SetActiveObjectFn;
    t.GetAction = fn::GetAction;
    t.SetAction = fn::SetActionFn;
    t.GetMode = fn::GetMode;
    t.SetMode = fn::SetMode;
    t.StartUndo = fn::StartUndo;
    t.EndUndo = fn::EndUndo;
    t.AddUndo = fn::AddUndo;
    t.DoUndo = fn::DoUndo;
    t.GetDocumentUnitScaleData = fn::GetDocumentUnitScaleData;
    t.GetUnitScale = fn::GetUnitScale;
    t.FreeUnitScaleData = fn::FreeUnitScaleData;
    t.HfWriteInt32 = fn::HfWriteInt32;
    t.HfWriteInt64 = fn::HfWriteInt64;
    t.HfWriteFloat64 = fn::HfWriteFloat64;
    t.HfWriteBool = fn::HfWriteBool;
    t.HfWriteString = fn::HfWriteString;
    t.HfWriteMemory = fn::HfWriteMemory;
    t.HfWriteVector = fn::HfWriteVector;
    t.HfWriteMatrix = fn::HfWriteMatrix;
    t.HfReadInt32 = fn::HfReadInt32;
    t.HfReadInt64 = fn::HfReadInt64;
    t.HfReadFloat64 = fn::HfReadFloat64;
    t.HfReadBool = fn::HfReadBool;
    t.HfReadString = fn::HfReadString;
    t.HfReadMemory = fn::HfReadMemory;
    t.HfReadVector = fn::HfReadVector;
    t.HfReadMatrix = fn::HfReadMatrix;
    t.ModelingAlloc = fn::ModelingAlloc;
    t.ModelingFree = fn::ModelingFree;
    t.ModelingInitObject = fn::ModelingInitObject;
    t.ModelingSetPoint = fn::ModelingSetPoint;
    t.ModelingCreateNgon = fn::ModelingCreateNgon;
    t.ModelingCommit = fn::ModelingCommit;
    t.DialogAlloc = fn::DialogAlloc;
    t.DialogFree = fn::DialogFree;
    t.DialogSetTitle = fn::DialogSetTitle;
    t.DialogGroupBegin = fn::DialogGroupBegin;
    t.DialogGroupSpace = fn::DialogGroupSpace;
    t.DialogGroupEnd = fn::DialogGroupEnd;
    t.DialogAddEditText = fn::DialogAddEditText;
    t.DialogAddButton = fn::DialogAddButton;
    t.DialogSetString = fn::DialogSetString;
    t.DialogGetString = fn::DialogGetString;
    t.DialogOpen = fn::DialogOpen;
    t.LoadDescription = fn::LoadDescription;
    t.AtomArrayFind = fn::AtomArrayFind;
    t.GePrint = fn::GePrintFn;
    FillViewFunctions(t);
}

} // namespace orbak_host

// The surface's inline code that the host itself compiles (the plug-in
// classes' deallocation, reached where a deletion is devirtualised) asks the
// host's own table; the glue of a module or test overrides this.
__attribute__((weak)) const OrbakHostTable& OrbakHost()
{
    return *orbak_host::TheHost().Table();
}
