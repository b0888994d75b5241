#include "C4D/PlatfC4d/C4dWrap.h"

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "C4D/PlatfC4d/PluginDescTable.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "_KTL_/Lang/Asrt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/BaseTag.h"
#include "platform/host/sdk/HostCalls.h"

namespace {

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

// The host's matrix as the core's frame: its third axis points the other way.
CSys<double> ToCSys(const Matrix& m)
{
    return CSys<double>(ToVec(m.v1), ToVec(m.v2), ToVec(m.v3) * -1.0, ToVec(m.off));
}

Vec3<double> Transform(const CSys<double>& cs, const Vec3<double>& p)
{
    return cs.m_o + cs.m_i * p.x + cs.m_j * p.y + cs.m_k * p.z;
}

// The object of a plug-in node, which the base makes the wrap's object.
SSlave<GObj> ObjOf(BaseObject* node)
{
    C4dObject* data = NodeC4dObject(node);
    return data != nullptr ? SSlave<GObj>(&data->GObjM()) : SSlave<GObj>();
}

} // namespace

C4dObject* NodeC4dObject(BaseObject* node)
{
    if (!C4dPluginDescTable::IsDerivedFromGObj(node->GetType()))
        return nullptr;
    return static_cast<C4dObject*>(node->GetNodeData());
}

C4dWrap::C4dWrap(C4dScene& scene, BaseDocument* doc, BaseObject* node) : Wrap(scene, ObjOf(node)), m_link(BaseLink::Alloc())
{
    ASRT(doc != nullptr);
    m_link->SetLink(node);
    if (m_type.IsGObj()) {
        m_platf_obj = NodeC4dObject(node);
        return;
    }
    if (node->IsInstanceOf(Opolygon)) {
        m_type = e_Wrap::meshM;
        return;
    }
    if (node->GetCache() == nullptr && (!BuildCache(doc, node) || node->GetCache() == nullptr))
        return;
    if (node->GetCache()->IsInstanceOf(Opolygon))
        m_type = e_Wrap::cacheM;
}

C4dWrap::~C4dWrap()
{
    m_platf_obj = SSlave<C4dObject>();
    BaseLink::Free(m_link);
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

CSys<double> C4dWrap::GetPlatfObjCSys() const
{
    ASRT(IsValid());
    return ToCSys(NodeMP()->GetMg());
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
    const Vec3<double> c = ToVec(node->GetMp());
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
