#include "C4D/PlatfC4d/C4dWrap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "C4D/PlatfC4d/C4dElements.h"
#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dUndo.h"
#include "C4D/PlatfC4d/PluginDescTable.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Lang/Asrt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/BaseTag.h"
#include "platform/host/sdk/HostCalls.h"
#include "platform/host/sdk/Modeling.h"

namespace {

constexpr Int32 kDirtyFlags = 20;
// Growth of the scene's wrap lists for a child's new wrap, and of a child list.
constexpr int kChildWrapStep = 16;
constexpr int kChildrenStep = 256;
// Growth of the scene's object wraps for a cloned plug-in object.
constexpr int kCloneWrapStep = 256;
// The host's edge-selection kinds and the messages for a changed mesh and a
// new object.
constexpr Int32 kEdgesSelected = 0;
constexpr Int32 kEdgesHidden = 1;
constexpr Int32 kEdgesPhong = 2;
constexpr Int32 kWrapMsgMeshChanged = 5;
constexpr Int32 kWrapMsgNewObject = 7;

// The wrap type against one of its codes, as the assertions read it.
bool operator==(const e_Wrap& type, std::int32_t code)
{
    return type.e == code;
}

// Builds op's missing cache; false when the host's command fails.
bool BuildCache(BaseDocument* doc, BaseObject* op)
{
    AtomArray* result = AtomArray::Alloc();
    const Bool done = SendModelingCommand(MCOMMAND_BUILDCACHE, doc, op, nullptr, result);
    AtomArray::Free(result);
    return done;
}

Vec3<double> ToVec(const Vector& v)
{
    return Vec3<double>(v.x, v.y, v.z);
}

Vec3<double> Transform(const CSys<double>& cs, const Vec3<double>& p)
{
    return cs.m_o + cs.m_i * p.x + cs.m_j * p.y + cs.m_k * p.z;
}

constexpr int kMaxCachedWraps = 16384;

// A wrap's block: the wrap's record, then the wrap, which stays 16-byte
// aligned.
constexpr std::size_t kRecordSpace = 32;
static_assert(sizeof(SRefCounter) <= kRecordSpace);
constexpr std::size_t kWrapBlock = kRecordSpace + sizeof(C4dWrap);
using WrapBlocks = BlockCache<kWrapBlock, kMaxCachedWraps>;

// The wrap that operator new placed last, until its construction takes the
// record of its block. Main thread only, as every wrap.
void* s_block_wrap = nullptr;

void ReleaseWrapBlock(void* block)
{
    WrapBlocks::Give(block, kWrapBlock);
}

SRefCounter* BlockRecord(void* wrap)
{
    return std::launder(reinterpret_cast<SRefCounter*>(static_cast<char*>(wrap) - kRecordSpace));
}

// The spare record of the wrap's block when the wrap is the one operator
// new just placed; null for a wrap on the stack or of another size.
SRefCounter* TakeBlockRecord(void* wrap)
{
    if (wrap != s_block_wrap)
        return nullptr;
    s_block_wrap = nullptr;
    return BlockRecord(wrap);
}

// The links waiting while a C4dWrapLinkReuse lives, and whether one does.
std::vector<BaseLink*> s_spare_links;
bool s_reusing_links = false;

BaseLink* TakeLink()
{
    if (s_spare_links.empty())
        return BaseLink::Alloc();
    BaseLink* link = s_spare_links.back();
    s_spare_links.pop_back();
    return link;
}

void DropLink(BaseLink* link)
{
    if (s_reusing_links && link != nullptr)
        s_spare_links.push_back(link);
    else
        BaseLink::Free(link);
}

} // namespace

bool s_platf_node_changed = false;

C4dObject* NodeC4dObject(BaseObject* node)
{
    return NodeC4dObject(node, node->GetType());
}

C4dObject* NodeC4dObject(BaseObject* node, std::int32_t type)
{
    if (!C4dPluginDescTable::IsDerivedFromGObj(type))
        return nullptr;
    return static_cast<C4dObject*>(node->GetNodeData());
}

C4dWrap::C4dWrap(C4dScene& scene, BaseDocument* doc, BaseObject* node) : C4dWrap(scene, doc, node, node->GetType()) {}

C4dWrap::C4dWrap(C4dScene& scene, BaseDocument* doc, BaseObject* node, std::int32_t type)
    : C4dWrap(scene, doc, node, type, NodeC4dObject(node, type))
{
}

C4dWrap::C4dWrap(C4dScene& scene, BaseDocument* doc, BaseObject* node, std::int32_t type, C4dObject* data)
    : Wrap(scene, data != nullptr ? &data->GObjM() : nullptr, TakeBlockRecord(this)), m_link(TakeLink())
{
    ASRT(doc != nullptr);
    m_link->SetLink(node);
    if (m_type.IsGObj()) {
        m_platf_obj = data;
        return;
    }
    m_type = PlatfType(doc, node, type);
}

C4dWrap::C4dWrap(C4dScene& scene, BaseObject* node, e_Wrap platf_type)
    : Wrap(scene, nullptr, TakeBlockRecord(this)), m_link(TakeLink())
{
    ASRT(platf_type.IsGObj()==false);
    m_link->SetLink(node);
    m_type = platf_type;
}

e_Wrap C4dWrap::PlatfType(BaseDocument* doc, BaseObject* node, std::int32_t type)
{
    // A node of the polygon type is an instance of it without asking.
    if (type == Opolygon || node->IsInstanceOf(Opolygon))
        return e_Wrap::meshM;
    if (node->GetCache() == nullptr && (!BuildCache(doc, node) || node->GetCache() == nullptr))
        return e_Wrap::nodeM;
    return node->GetCache()->IsInstanceOf(Opolygon) ? e_Wrap::cacheM : e_Wrap::nodeM;
}

bool C4dWrap::LinksNode(const BaseObject* node) const
{
    return LinkedNode() == node;
}

const BaseList2D* C4dWrap::LinkedNode() const
{
    return m_link->ForceGetLink();
}

C4dWrap::~C4dWrap()
{
    m_platf_obj.Release();
    DropLink(m_link);
}

void* C4dWrap::operator new(std::size_t size)
{
    if (size != sizeof(C4dWrap))
        return ::operator new(size);
    char* block = static_cast<char*>(WrapBlocks::Take(kWrapBlock));
    SRefCounter::MakeInBlock(block);
    s_block_wrap = block + kRecordSpace;
    return s_block_wrap;
}

// A block whose record is still shared goes with the record's last reference.
void C4dWrap::operator delete(void* p, std::size_t size) noexcept
{
    if (p == nullptr)
        return;
    if (size != sizeof(C4dWrap)) {
        ::operator delete(p);
        return;
    }
    if (BlockRecord(p)->LeaveBlock(&ReleaseWrapBlock))
        WrapBlocks::Give(static_cast<char*>(p) - kRecordSpace, kWrapBlock);
}

C4dWrapLinkReuse::C4dWrapLinkReuse() : m_outer(!s_reusing_links)
{
    s_reusing_links = true;
}

C4dWrapLinkReuse::~C4dWrapLinkReuse()
{
    if (!m_outer)
        return;
    s_reusing_links = false;
    for (BaseLink* link : s_spare_links)
        BaseLink::Free(link);
    s_spare_links.clear();
}

BaseDocument* C4dWrap::DocC4() const
{
    return static_cast<const C4dScene&>(SceneM()).DocC4();
}

BaseObject* C4dWrap::NodeMP() const
{
    BaseDocument* doc = DocC4();
    if (doc == nullptr)
        return nullptr;
    return static_cast<BaseObject*>(m_link->GetLink(doc, Obase));
}

C4dObject& C4dWrap::NodeObjM() const
{
    ASRT(IsValid());
    ASRT(C4dPluginDescTable::IsDerivedFromGObj(NodeMP()->GetType()));
    return *NodeC4dObject(NodeMP());
}

bool C4dWrap::IsValid() const
{
    if (NodeMP() == nullptr || m_link->HostCall104())
        return false;
    if (m_type.e == e_Wrap::objM || m_type.e == e_Wrap::ownObjM)
        return m_platf_obj.IsObj();
    return true;
}

bool C4dWrap::HasGObj() const
{
    return (m_type.e == e_Wrap::objM || m_type.e == e_Wrap::ownObjM) && m_platf_obj.IsObj();
}

void C4dWrap::DirtyPlatfObj()
{
    if (IsValid())
        NodeMP()->SetDirty(kDirtyFlags);
}

Container<SSlave<Wrap>> C4dWrap::ChildrenSL()
{
    Container<SSlave<Wrap>> out;
    if (!IsValid())
        return out;
    auto& scene = static_cast<C4dScene&>(SceneM());
    for (BaseObject* child = NodeMP()->GetDown(); child != nullptr; child = child->GetNext()) {
        SSlave<Wrap> wrap;
        if (C4dObject* data = NodeC4dObject(child)) {
            data->BindWrap(child, kChildWrapStep);
            wrap = data->GObjM().WrapSL();
        } else {
            wrap = FindPlatfWrap(scene, child);
            if (wrap.IsEmpty())
                wrap = scene.MovePlatf(new C4dWrap(scene, DocC4(), child), kChildWrapStep);
        }
        out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, new SSlave<Wrap>(wrap), kChildrenStep);
    }
    return out;
}

CSys<double> C4dWrap::GetPlatfObjCSys() const
{
    ASRT(IsValid());
    return C4dObject::ToCSys(NodeMP()->GetMg());
}

BBox<double> C4dWrap::CalcPlatfBox(const CSys<double>* cs) const
{
    BBox<double> box;
    if (!IsValid() || ClonePolygonObject(NodeMP()) == nullptr) {
        box.Set2Pnt(Vec3<double>(), Vec3<double>());
        return box;
    }
    BaseObject* node = NodeMP();
    const CSys<double> m = cs != nullptr ? *cs : GetPlatfObjCSys();
    // The host boxes the node in its own left-handed frame; the module's
    // frame of the node (GetPlatfObjCSys) runs its third axis the other way.
    const Vector mp = node->GetMp();
    const Vec3<double> c(mp.x, mp.y, -mp.z);
    const Vec3<double> r = ToVec(node->GetRad());
    for (int i = 0; i < 8; i++) {
        const Vec3<double> corner(c.x + (i & 1 ? r.x : -r.x), c.y + (i & 2 ? r.y : -r.y), c.z + (i & 4 ? r.z : -r.z));
        if (i == 0)
            box.Set2Pnt(Transform(m, corner), Transform(m, corner));
        else
            box.AddPnt(Transform(m, corner));
    }
    return box;
}

DynamicString<char> C4dWrap::GetName() const
{
    DynamicString<char> name;
    if (!IsValid())
        return name;
    char* text = NodeMP()->GetName().GetCStringCopy(STRINGENCODING_UTF8);
    if (text != nullptr)
        name.SetString(text);
    DeleteMem(text);
    return name;
}

bool C4dWrap::HasParent() const
{
    if (!IsValid())
        return false;
    BaseObject* up = NodeMP()->GetUp();
    return up != nullptr && static_cast<const void*>(up) != static_cast<const void*>(DocC4());
}

bool C4dWrap::IsSameNode(const Wrap& other) const
{
    const auto& o = static_cast<const C4dWrap&>(other);
    return DocC4() == o.DocC4() && NodeMP() == o.NodeMP();
}

bool C4dWrap::IsNodeExcluded() const
{
    if (!IsValid())
        return false;
    BaseObject* node = NodeMP();
    if (!node->HostCall1624())
        return true;
    return (node->GetAllBits() & 2) == 0;
}

void C4dWrap::SetName(const DynamicString<char>& name)
{
    if (!IsValid() || name.IsEmpty())
        return;
    NodeMP()->SetName(String(name.String()));
}

void C4dWrap::SetPlatfObjCSys(const CSys<double>& cs, bool undo)
{
    if (!IsValid())
        return;
    // A node already there changes nothing, and leaves no undo entry that
    // would take back nothing.
    const Matrix m = C4dObject::ToMatrix(cs);
    if (NodeMP()->GetMg() == m)
        return;
    BUndo& steps = SceneM().UndoM();
    if (undo && steps.IsActive())
        steps.WrapNodeWillBeModified(*this);
    NodeMP()->SetMg(m);
    // The nodes below move along, their boxes with them.
    if (NodeMP()->GetDown() != nullptr)
        SceneM().m_snap_index.MarkAllDirty();
    else
        SnapBoxChanged();
}

void C4dWrap::CopyTexTags(const Wrap& other)
{
    // An invalid wrap of our own has no node to receive the tags.
    if (!other.IsValid() || !IsValid())
        return;
    CopyTags(NodeMP(), static_cast<const C4dWrap&>(other).NodeMP(), 8);
}

void C4dWrap::SelectNodeInScene()
{
    ASRT(IsValid());
    DocC4()->SetActiveObject(NodeMP(), 0);
}

bool C4dWrap::AttachChild(Wrap& child)
{
    if (!Wrap::AttachChild(child))
        return false;
    auto& kid = static_cast<C4dWrap&>(child);
    BaseObject* node = kid.NodeMP();
    node->Remove();
    node->InsertUnder(NodeMP());
    ASRT(child.IsValid());
    return true;
}

bool C4dWrap::DetachFromParent()
{
    if (!Wrap::DetachFromParent())
        return false;
    ASRT(DocC4() != nullptr);
    BaseObject* node = NodeMP();
    node->Remove();
    DocC4()->InsertObject(node, nullptr, nullptr);
    ASRT(IsValid());
    return true;
}

bool C4dWrap::ImportPlatfMeshFromElemOut(Elements& elem)
{
    ASRT(Type() == e_Wrap::meshM);
    if (!Wrap::ImportPlatfMeshFromElemOut(elem) || !IsValid())
        return false;
    auto& sink = static_cast<C4dElements&>(elem);
    ASRT(sink.IsMeshOut());
    BaseObject* node = NodeMP();
    if (node == nullptr)
        return false;
    CopyC4dMesh(static_cast<PolygonObject*>(node), sink.MeshOutMP());
    CopyTags(node, sink.MeshOutMP(), 15);
    return true;
}

bool C4dWrap::HoldsPlatfMeshOfElemOut(Elements& elem)
{
    auto& sink = static_cast<C4dElements&>(elem);
    if (Type() != e_Wrap::meshM || !IsValid() || !sink.IsMeshOut() || NodeMP() == nullptr)
        return false;
    return SameC4dMesh(static_cast<PolygonObject*>(NodeMP()), sink.MeshOutMP());
}

void C4dWrap::ExportPlatfMeshToElemIn(Elements& elem)
{
    BaseObject* node = NodeMP();
    static_cast<C4dElements&>(elem).AddMeshC4d(DocC4(), node, ClonePolygonObject(node));
}

SSlave<Wrap> C4dWrap::ParentSL() const
{
    if (!HasParent() || !IsValid())
        return SSlave<Wrap>();
    BaseObject* parent = NodeMP()->GetUp();
    if (C4dObject* data = NodeC4dObject(parent))
        return data->GObjM().WrapSL();
    return FindPlatfWrap(static_cast<C4dScene&>(SceneM()), parent);
}

SSlave<Wrap> C4dWrap::ClonePlatfNode(int step)
{
    if (!IsValid())
        ASRT("Invalid wrap!" && false);
    auto* clone = static_cast<BaseObject*>(NodeMP()->GetClone(0, nullptr));
    if (clone == nullptr)
        ASRT("Cannot clone!" && false);
    s_platf_node_changed = true;
    auto& scene = static_cast<C4dScene&>(SceneM());
    BaseDocument* doc = DocC4();
    static_cast<C4dUndo&>(scene.UndoM()).C4dObjectCreated(doc, clone);
    // A child's copy stays beside it under the same parent, as the host's own
    // copy does: a window copied to the top of the document would leave its
    // wall, a boolean child its target. The utility sets the world matrix.
    BaseObject* parent = NodeMP()->GetUp();
    doc->InsertObject(clone, parent, parent != nullptr ? NodeMP() : nullptr);
    if (C4dObject* data = NodeC4dObject(clone)) {
        data->BindWrap(clone, kCloneWrapStep);
        return data->GObjM().WrapSL();
    }
    return scene.MoveWrap(new C4dWrap(scene, doc, clone), step);
}

SSlave<C4dWrap> C4dWrap::CreateGObj(C4dScene& scene, const DynamicString<char>& name, std::uint64_t cell_skey, int step)
{
    ASRT(Cell::IsInherited(cell_skey,0xe5c5a9c57e4526ba));
    BaseObject* obj = C4dPluginDescTable::CreatePluginObject(scene.DocC4(), cell_skey);
    // The host may refuse the object: nothing was inserted then.
    if (obj == nullptr)
        return SSlave<C4dWrap>();
    obj->SetName(String(name.String()));
    C4dObject* data = NodeC4dObject(obj);
    data->BindWrap(obj, step);
    return SSlave<C4dWrap>(static_cast<C4dWrap*>(data->GObjM().WrapSLM().ObjMP()));
}

SSlave<C4dWrap> C4dWrap::InsertClonedMeshOut(C4dScene& scene, C4dElements& elem, const DynamicString<char>& name, int step)
{
    ASRT(elem.IsMeshOut());
    auto* clone = static_cast<BaseObject*>(elem.MeshOutMP()->GetClone(4, nullptr));
    // A refused clone makes nothing: no undo entry, no node, no wrap.
    if (clone == nullptr)
        return SSlave<C4dWrap>();
    clone->SetName(String(name.String()));
    BaseDocument* doc = scene.DocC4();
    static_cast<C4dUndo&>(scene.UndoM()).C4dObjectCreated(doc, clone);
    doc->InsertObject(clone, nullptr, nullptr);
    clone->Message(kWrapMsgNewObject);
    auto* wrap = new C4dWrap(scene, doc, clone);
    scene.MoveWrap(wrap, step);
    return SSlave<C4dWrap>(wrap);
}

bool C4dWrap::FreePlatfNode(const SSlave<Wrap>& wrap)
{
    if (!NotifyWillBeDeleted(wrap))
        return false;
    s_platf_node_changed = true;
    BaseObject* node = static_cast<const C4dWrap&>(wrap.Obj()).NodeMP();
    BaseObject::Free(node);
    return true;
}

const GObj& C4dWrap::GObjC() const
{
    ASRT(m_platf_obj.IsObj()&&m_type.IsGObj());
    return m_platf_obj.Obj().GObjC();
}

GObj* C4dWrap::GObjP()
{
    ASRT(m_platf_obj.IsObj()&&m_type.IsGObj());
    return m_platf_obj.ObjM().GObjP();
}

GObj& C4dWrap::GObjM()
{
    ASRT(m_platf_obj.IsObj()&&m_type.IsGObj());
    return m_platf_obj.ObjM().GObjM();
}

namespace {

bool Removed(std::int32_t type, std::int32_t flags)
{
    return (type == Tuvw && (flags & 1)) || (type == Tpolygonselection && (flags & 2)) || (type == Ttexture && (flags & 4));
}

String Restriction(BaseTag* tag)
{
    return tag->GetDataInstance()->GetString(TEXTURETAG_RESTRICTION);
}

// dst's texture tag with x's material and restriction, null when none.
BaseTag* FindTextureTag(BaseObject* dst, BaseTag* x)
{
    BaseMaterial* mat = static_cast<TextureTag*>(x)->GetMaterial();
    const String restriction = Restriction(x);
    for (BaseTag* y = dst->GetFirstTag(); y != nullptr; y = y->GetNext())
        if (y->GetType() == Ttexture && static_cast<TextureTag*>(y)->GetMaterial() == mat && Restriction(y).Compare(restriction) == 0)
            return y;
    return nullptr;
}

} // namespace

void C4dWrap::CopyTags(BaseObject* dst, BaseObject* src, std::int32_t flags)
{
    for (BaseTag* tag = dst->GetFirstTag(); tag != nullptr;) {
        const Int32 type = tag->GetType();
        if (!Removed(type, flags)) {
            tag = tag->GetNext();
            continue;
        }
        BaseTag* pred = tag->GetPred();
        dst->KillTag(type, 0);
        tag = pred != nullptr ? pred->GetNext() : dst->GetFirstTag();
    }
    BaseTag* last = nullptr;
    for (BaseTag* tag = src->GetFirstTag(); tag != nullptr; tag = tag->GetNext()) {
        const Int32 type = tag->GetType();
        if (!((type == Tuvw && (flags & 1)) || (type == Tpolygonselection && (flags & 2))))
            continue;
        // A clone the host refuses is left out rather than inserted as null.
        if (auto* clone = static_cast<BaseTag*>(tag->GetClone(0, nullptr))) {
            dst->InsertTag(clone, last);
            last = clone;
        }
    }
    if (!(flags & 8))
        return;
    BaseTag* at = dst->GetTag(Tuvw);
    for (BaseTag* x = src->GetFirstTag(); x != nullptr; x = x->GetNext()) {
        if (x->GetType() != Ttexture)
            continue;
        if (BaseTag* y = FindTextureTag(dst, x)) {
            y->GetDataInstance()->SetString(TEXTURETAG_RESTRICTION, Restriction(x));
            at = y;
        } else if (auto* clone = static_cast<BaseTag*>(x->GetClone(0, nullptr))) {
            dst->InsertTag(clone, at);
            at = clone;
        }
    }
}

void CopyC4dMesh(PolygonObject* dst, PolygonObject* src)
{
    HostGeneralCall184(1, 1, 1);
    ASRT(src->GetNgonCount() == 0);
    const Int32 points = src->GetPointCount();
    const Int32 polys = src->GetPolygonCount();
    // A refused resize leaves dst's arrays as they were: copying would run
    // past them.
    if (!dst->ResizeObject(points, polys, 0, 2))
        return;
    // An empty mesh (a cut that took everything) has no arrays to copy.
    if (points > 0)
        std::memcpy(dst->GetPointW(), src->GetPointR(), sizeof(Vector) * static_cast<std::size_t>(points));
    if (polys > 0)
        std::memcpy(dst->GetPolygonW(), src->GetPolygonR(), sizeof(CPolygon) * static_cast<std::size_t>(polys));
    // dst now has src's polygons on as many points: one edge numbering
    // serves both.
    Neighbor nb;
    nb.Init(points, src->GetPolygonR(), polys, nullptr);
    for (const Int32 kind : {kEdgesHidden, kEdgesPhong, kEdgesSelected}) {
        BaseSelect* edges = src->GetSelectedEdges(nb, kind);
        dst->SetSelectedEdges(nb, edges, kind);
        BaseSelect::Free(edges);
    }
    dst->Message(kWrapMsgMeshChanged);
}

namespace {

void AddVector(std::vector<double>& key, const Vector& v)
{
    key.push_back(v.x);
    key.push_back(v.y);
    key.push_back(v.z);
}

// Every polygon of op by its corners' positions and UVs, from its smallest
// corner on, and every point by its position and the polygons that use it,
// each from that point's corner on, so that points at one place are told
// apart by what uses them; the list sorted: what op's mesh is whatever its
// numbering. Equal third and fourth corners are the host's triangle.
std::vector<std::vector<double>> MeshKeys(PolygonObject* op)
{
    std::vector<UVWTag*> uvws;
    for (Int32 nr = 0; auto* tag = static_cast<UVWTag*>(op->GetTag(Tuvw, nr)); nr++)
        uvws.push_back(tag);
    const Vector* pnts = op->GetPointR();
    const CPolygon* polys = op->GetPolygonR();
    std::vector<std::vector<std::vector<double>>> uses(static_cast<std::size_t>(op->GetPointCount()));
    std::vector<std::vector<double>> keys;
    for (Int32 i = 0; i < op->GetPolygonCount(); i++) {
        const CPolygon& f = polys[i];
        const int n = f.IsTriangle() ? 3 : 4;
        std::vector<std::vector<double>> corners(static_cast<std::size_t>(n));
        for (int k = 0; k < n; k++) {
            AddVector(corners[static_cast<std::size_t>(k)], pnts[f[k]]);
            for (UVWTag* tag : uvws) {
                if (i >= tag->GetDataCount())
                    continue;
                const UVWStruct uv = tag->GetSlow(i);
                AddVector(corners[static_cast<std::size_t>(k)], k == 0 ? uv.a : k == 1 ? uv.b : k == 2 ? uv.c : uv.d);
            }
        }
        auto from = [&](std::ptrdiff_t first) {
            std::vector<double> key{static_cast<double>(n)};
            for (int k = 0; k < n; k++) {
                const auto& c = corners[static_cast<std::size_t>((first + k) % n)];
                key.insert(key.end(), c.begin(), c.end());
            }
            return key;
        };
        keys.push_back(from(std::min_element(corners.begin(), corners.end()) - corners.begin()));
        for (int k = 0; k < n; k++)
            uses[static_cast<std::size_t>(f[k])].push_back(from(k));
    }
    for (Int32 i = 0; i < op->GetPointCount(); i++) {
        auto& used = uses[static_cast<std::size_t>(i)];
        std::sort(used.begin(), used.end());
        std::vector<double> key{0};
        AddVector(key, pnts[i]);
        key.push_back(static_cast<double>(used.size()));
        for (const auto& use : used)
            key.insert(key.end(), use.begin(), use.end());
        keys.push_back(std::move(key));
    }
    keys.push_back({-1, static_cast<double>(uvws.size())});
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

bool SameC4dMesh(PolygonObject* a, PolygonObject* b)
{
    if (a->GetPointCount() != b->GetPointCount() || a->GetPolygonCount() != b->GetPolygonCount())
        return false;
    return MeshKeys(a) == MeshKeys(b);
}

PolygonObject* ClonePolygonObject(BaseObject* op)
{
    if (op == nullptr)
        ASRT(false);
    BaseDocument* doc = op->GetDocument();
    if (doc == nullptr || op->IsInstanceOf(Opolygon))
        return static_cast<PolygonObject*>(op);
    if (op->GetCache() == nullptr && !BuildCache(doc, op))
        return nullptr;
    BaseObject* cache = op->GetCache();
    if (cache != nullptr && cache->IsInstanceOf(Opolygon))
        return static_cast<PolygonObject*>(cache);
    return nullptr;
}
