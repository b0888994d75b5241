#include "C4D/PlatfC4d/C4dScene.h"

#include <unordered_map>

#include "C4D/PlatfC4d/C4dEvent.h"
#include "C4D/PlatfC4d/C4dMaterial.h"
#include "C4D/PlatfC4d/C4dViewport.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Lang/Asrt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseMaterial.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/HostCalls.h"

Container<C4dScene> C4dScene::s_c4d_scenes;

namespace {

constexpr Int32 kDefaultHostTool = 200000083;
// Growth of the wrap lists while the document is walked.
constexpr int kSyncStep = 16;

// The selected plug-in object's wrap into the selection list when it stands
// in the scene's list and links the node; true when that was all there was to
// ask. A node of a plug-in object is linked only by its object's wrap, or by
// a wrap whose object is gone (its node freed or restored by an undo): while
// none of those is left, the other wraps need not be asked for their nodes.
bool AppendSelectedObjWrap(C4dScene& scene, BaseObject* node, int step)
{
    if (scene.m_snap_index.AnyLostObjInList())
        return false;
    C4dObject* data = NodeC4dObject(node);
    if (data == nullptr)
        return false;
    const SSlave<Wrap>& wrap = data->GObjC().WrapSL();
    if (wrap.IsEmpty() || &wrap.Obj().SceneM() != &scene)
        return true;
    const int pos = scene.m_snap_index.Pos(wrap.Obj());
    if (pos == -1)
        return true;
    if (pos < 0 || pos >= scene.m_wrap.m_count)
        return false;
    SSlave<Wrap>* slave = scene.m_wrap.m_array[pos];
    if (slave == nullptr || !slave->IsObj() || &slave->Obj() != &wrap.Obj())
        return false;
    if (static_cast<const C4dWrap&>(wrap.Obj()).NodeMP() == node)
        scene.m_sel_wrap.m_array = MoveItemToCont(scene.m_sel_wrap.m_array, scene.m_sel_wrap.m_count,
                                                  scene.m_sel_wrap.m_count_mem, new SSlave<Wrap>(*slave), step);
    return true;
}

// Where a sync meets the host-node wraps of the last walk again: in the
// walk's order while the document's tree stands as it stood, else, from the
// first node met out of that order, through a map of the nodes their links
// lead to. Each is met once.
class AsideWraps {
public:
    explicit AsideWraps(const Container<Wrap>& aside) : m_aside(aside) {}

    // The place in the list of a wrap that links node, -1 when none does.
    int Find(const BaseObject* node)
    {
        if (m_aside.m_count == 0)
            return -1;
        if (!m_mapped) {
            if (m_next < m_aside.m_count && Links(m_next, node))
                return m_next++;
            Map();
        }
        const auto it = m_by_node.find(node);
        if (it == m_by_node.end())
            return -1;
        const int i = it->second;
        m_by_node.erase(it);
        return i;
    }

private:
    bool Links(int i, const BaseObject* node) const
    {
        const Wrap* wrap = m_aside.m_array[i];
        return wrap != nullptr && static_cast<const C4dWrap*>(wrap)->LinksNode(node);
    }
    // The wraps not yet met; of two that link one node the first is met.
    void Map()
    {
        m_mapped = true;
        for (int i = m_next; i < m_aside.m_count; i++) {
            const Wrap* wrap = m_aside.m_array[i];
            if (wrap == nullptr)
                continue;
            if (const BaseList2D* node = static_cast<const C4dWrap*>(wrap)->LinkedNode())
                m_by_node.emplace(node, i);
        }
    }

    const Container<Wrap>& m_aside;
    int m_next = 0;
    bool m_mapped = false;
    std::unordered_map<const BaseList2D*, int> m_by_node;
};

// A host node's wrap into the scene: the one of the last walk that links it,
// kept while the node's wrap type is the same, else a new one.
void WrapPlatfNode(C4dScene& scene, BaseDocument* doc, BaseObject* op, Int32 type, AsideWraps& aside)
{
    const int i = aside.Find(op);
    const e_Wrap platf_type = C4dWrap::PlatfType(doc, op, type);
    if (i >= 0 && scene.m_aside_wrap.m_array[i]->Type().e == platf_type.e)
        scene.TakeBackPlatf(i, kSyncStep);
    else
        scene.AddPlatf(new C4dWrap(scene, op, platf_type), kSyncStep);
}

// The document's objects depth first, parents before children.
void WrapNodes(C4dScene& scene, BaseDocument* doc, BaseObject* first, AsideWraps& aside)
{
    for (BaseObject* op = first; op != nullptr; op = op->GetNext()) {
        if (!op->HostCall1624())
            continue;
        const Int32 type = op->GetType();
        if (C4dObject* data = NodeC4dObject(op, type))
            data->BindWrap(op, kSyncStep);
        else
            WrapPlatfNode(scene, doc, op, type, aside);
        // Most nodes are leaves: no walk is entered for them.
        if (BaseObject* down = op->GetDown())
            WrapNodes(scene, doc, down, aside);
    }
}

} // namespace

C4dScene::C4dScene(BaseDocument* doc) : m_doc_link(BaseLink::Alloc())
{
    m_doc_link->SetLink(doc);
    m_viewport.MoveObj(new C4dViewport());
    m_event.MoveObj(new C4dEvent());
}

C4dScene::~C4dScene()
{
    BaseLink::Free(m_doc_link);
}

BaseDocument* C4dScene::DocC4() const
{
    return static_cast<BaseDocument*>(m_doc_link->ForceGetLink());
}

void C4dScene::ScanMaterials(Container<BMaterial>& out)
{
    ASRT(out.IsEmpty());
    BaseDocument* doc = DocC4();
    if (doc == nullptr)
        return;
    int count = 0;
    for (BaseMaterial* mat = doc->GetFirstMaterial(); mat != nullptr; mat = mat->GetNext())
        count++;
    for (BaseMaterial* mat = doc->GetFirstMaterial(); mat != nullptr; mat = mat->GetNext())
        out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, new C4dMaterial(mat), count);
}

void C4dScene::ResetPlatfTool()
{
    if (!IsFocus())
        return;
    if (BaseDocument* doc = DocC4())
        doc->SetAction(kDefaultHostTool);
}

void C4dScene::SyncAll()
{
    const C4dWrapLinkReuse reuse;
    BeginSync();
    if (BaseDocument* doc = DocC4()) {
        AsideWraps aside(m_aside_wrap);
        WrapNodes(*this, doc, doc->GetFirstObject(), aside);
    }
    EndSync();
}

void C4dScene::RefreshWraps()
{
    Scene::RefreshWraps();
    BaseDocument* doc = DocC4();
    if (doc == nullptr)
        return;
    AtomArray* selected = AtomArray::Alloc();
    if (selected == nullptr)
        return;
    doc->GetActiveObjects(*selected, 0);
    for (Int32 i = 0; i < selected->GetCount(); i++) {
        C4DAtom* atom = selected->GetIndex(i);
        if (!atom->IsInstanceOf(Obase))
            continue;
        if (AppendSelectedObjWrap(*this, static_cast<BaseObject*>(atom), selected->GetCount()))
            continue;
        for (int k = 0; k < m_wrap.Count(); k++) {
            SSlave<Wrap>& slave = m_wrap.GetM(k);
            ASRT(slave.IsObj());
            if (static_cast<const C4dWrap&>(slave.Obj()).NodeMP() != atom)
                continue;
            m_sel_wrap.m_array = MoveItemToCont(m_sel_wrap.m_array, m_sel_wrap.m_count, m_sel_wrap.m_count_mem,
                                                new SSlave<Wrap>(slave), selected->GetCount());
        }
    }
    AtomArray::Free(selected);
}

SSlave<Wrap> FindPlatfWrap(C4dScene& scene, BaseObject* node)
{
    ASRT(node!=nullptr);
    for (int i = 0; i < scene.m_platf_wrap.Count(); i++) {
        auto& wrap = static_cast<C4dWrap&>(scene.m_platf_wrap.GetM(i));
        if (wrap.IsValid() && wrap.NodeMP() == node)
            return SSlave<Wrap>(&wrap);
    }
    return SSlave<Wrap>();
}

C4dScene& C4dScene::FindOrCreate(BaseDocument* doc)
{
    for (int i = 0; i < s_c4d_scenes.Count(); i++)
        if (doc != nullptr && s_c4d_scenes.Get(i).DocC4() == doc)
            return s_c4d_scenes.GetM(i);
    auto* scene = new C4dScene(doc);
    s_c4d_scenes.m_array = MoveItemToCont(s_c4d_scenes.m_array, s_c4d_scenes.m_count, s_c4d_scenes.m_count_mem, scene, 1);
    return *scene;
}

C4dScene& C4dScene::ActiveScene()
{
    return FindOrCreate(GetActiveDocument());
}

void C4dScene::DeleteAll()
{
    // The count is read anew after each deletion: a scene's end may reach
    // the list.
    for (int i = 0; i < s_c4d_scenes.Count(); i++) {
        C4dScene* scene = s_c4d_scenes.m_array[i];
        s_c4d_scenes.m_array[i] = nullptr;
        delete scene;
    }
    s_c4d_scenes.m_count = 0;
}

namespace {

double s_hover_x = 0;
double s_hover_y = 0;

} // namespace

void C4dScene::MouseHover(BaseDraw* bd, double x, double y)
{
    if (x == s_hover_x && y == s_hover_y)
        return;
    s_hover_x = x;
    s_hover_y = y;
    auto& vp = static_cast<C4dViewport&>(ViewportM());
    vp.Setup(bd, Vec3<double>(0, 0, 0));
    static_cast<C4dEvent&>(EventM()).Setup(Vec3<double>(x, y, 0), 0, 3, nullptr, DocC4(), bd, &vp);
    Mouse();
    DrawViews(1026);
}
