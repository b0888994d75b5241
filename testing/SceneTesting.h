// A scene for tests over a small fake document instead of a host: nodes with
// a name, a matrix, a local box, a parent, a kind (the wrap type 0 to 4 the
// host would give them) and, for kinds 3 and 4, the object the node carries.
// The test scene follows the document as a host scene does: SyncAll wraps
// every live node, RefreshWraps collects the wraps of the selected ones. It
// logs the calls that order matters for (its own steps and those of its
// undo) into one list.
//
// The choice classes below have keys of their own; register them with
// RegisterSceneTestCells as a set-up of UseRegisteredCells, which every test
// file of a binary may name.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Scene/Modules/BUndo.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Modules/Tool/BTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Scene.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "testing/FakeCamera.h"
#include "testing/QuadElemTesting.h"
#include "testing/RecordingViewport.h"

namespace orbak_testing {

// A tool that counts its resets.
class CountingTool : public BTool {
public:
    void Reset() override { m_resets++; }
    int m_resets = 0;
};

// What the test choices answer of the parent rules and of their tool.
struct ParentRules {
    int auto_parent_mode = 0;
    bool needs_parent = false;
    bool accept_empty = true;
    // The names of the wraps accepted as parent.
    std::vector<std::string> accepted;
};

template <class Base>
class RuledChoice : public Base {
public:
    template <class... Args>
    explicit RuledChoice(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }

    std::int32_t AutoParentMode() const override { return m_rules.auto_parent_mode; }
    bool NeedsParent() const override { return m_rules.needs_parent; }
    bool IsValidParent(const SSlave<Wrap>& parent) const override
    {
        if (parent.IsEmpty())
            return m_rules.accept_empty;
        const DynamicString<char> name = parent.Obj().GetName();
        for (const std::string& n : m_rules.accepted)
            if (n == name.String())
                return true;
        return false;
    }
    bool IsTool() const override { return m_tool != nullptr; }
    const BTool& Tool() const override { return *m_tool; }
    BTool& ToolM() override { return *m_tool; }

    ParentRules m_rules;
    std::unique_ptr<BTool> m_tool;
};

// The test quad sink counting its material writes.
class CountingQuadElem : public TestQuadElem {
public:
    void WriteMat(Wrap&) override { m_mat_writes++; }

    int m_mat_writes = 0;
};

// An object class, a utility class and a choice that is neither.
//
// The object writes its mesh's polygons into its own quad sink; as a
// modifier it logs its name on each WriteModifier and deletes the target
// sink's element m_delete_elem when that is set.
class TestObj : public RuledChoice<GObj> {
    CELL_HEAD_IDENTITY(0x7e57000000000001, GObj::CellSKeyStat(), "TestObj")
    static Cell* Create() { return new TestObj(); }

    TestObj() : RuledChoice<GObj>(&m_sink) {}

    bool HasOwnGeom() const override { return m_own_geom; }
    bool IsModifier() const override { return m_is_modifier; }
    bool IsParentDependent() const override { return m_parent_dependent; }
    std::int32_t ObjCSysMode() const override { return m_cs_mode; }
    // m_obj_cs when set, else the base's answer.
    bool CalcObjCSys(CSys<double>& out) const override
    {
        if (m_obj_cs == nullptr)
            return GObj::CalcObjCSys(out);
        out = *m_obj_cs;
        return true;
    }
    void OutElements() override { ElemM().WritePolys(m_polys.m_pols, m_polys.m_uvmaps, nullptr); }
    double WriteModifier(Wrap& parent, double tol) override
    {
        if (m_log != nullptr)
            m_log->push_back(m_name + " " + std::to_string(tol));
        if (m_delete_elem >= 0)
            parent.GObjM().ElemM().DeleteElem(m_delete_elem);
        return tol;
    }

    CountingQuadElem m_sink;
    bool m_own_geom = true;
    bool m_is_modifier = false;
    bool m_parent_dependent = false;
    std::int32_t m_cs_mode = 2;
    std::unique_ptr<CSys<double> > m_obj_cs;
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
    int m_delete_elem = -1;
};

class TestUtil : public RuledChoice<Util> {
    CELL_HEAD_IDENTITY(0x7e57000000000002, Util::CellSKeyStat(), "TestUtil")
    static Cell* Create() { return new TestUtil(); }

    // Records the selection index of each object it is run on.
    void ModifyWrap(SSlave<Wrap>&, int index, Scene&) override { m_modified.push_back(index); }
    void IniPanel() override {}
    std::vector<int> m_modified;
};

class TestChoice : public Choice {
    CELL_HEAD_IDENTITY(0x7e57000000000003, Choice::CellSKeyStat(), "TestChoice")
    static Cell* Create() { return new TestChoice(); }
};

inline void RegisterSceneTestCells()
{
    if (s_cell_table.FindP(CellTableKey{TestObj::CellSKeyStat()}) != nullptr)
        return;
    Register<TestObj>();
    Register<TestUtil>();
    Register<TestChoice>();
}

inline BBox<double> Box(const Vec3<double>& a, const Vec3<double>& b)
{
    BBox<double> box;
    box.Set2Pnt(a, b);
    return box;
}

// Appends points and faces (three or four corners, indices into pnts) to the
// sink's build input, grouped into polygons as the host form's reader does;
// nothing without points or faces. mats, when given, holds each face's
// material index in the sink.
inline void AddFacesToSinkIn(QuadElem& sink, const std::vector<Vec3<double> >& pnts,
                             const std::vector<std::vector<int> >& faces, const std::vector<int>* mats = nullptr)
{
    if (pnts.empty() || faces.empty())
        return;
    const int pnt_first = sink.PntCount();
    const int quad_first = sink.quad.Count();
    for (const Vec3<double>& p : pnts)
        sink.m_pntpos.AddItemToArray(p, 16);
    for (std::size_t i = 0; i < faces.size(); i++) {
        const std::vector<int>& f = faces[i];
        PlatfQuad q;
        if (mats != nullptr && i < mats->size())
            q.m_matI = (*mats)[i];
        q.m_count = static_cast<int>(f.size());
        for (int k = 0; k < q.m_count; k++)
            q.m_pnt[k] = pnt_first + f[k];
        sink.quad.AddItemToArray(q, 16);
    }
    sink.AddMeshPlatf_GroupQuads_Step3(quad_first, static_cast<int>(faces.size()), pnt_first,
                                       static_cast<int>(pnts.size()));
}

// The object's mesh written over its sink's input faces into the output, as
// the host's rebuild of the object for wrap does.
inline bool WriteObjOut(TestObj& obj, Wrap& wrap)
{
    obj.m_sink.BeginBuild(wrap);
    obj.m_sink.DeleteAllElems();
    obj.OutElements();
    return obj.m_sink.BuildEnd();
}

// Gives the object that mesh: read from its sink's input, then written out.
inline bool BuildObjMesh(TestObj& obj, Wrap& wrap, const std::vector<Vec3<double> >& pnts,
                         const std::vector<std::vector<int> >& faces)
{
    obj.FreeMesh();
    obj.m_sink.Reset(false);
    AddFacesToSinkIn(obj.m_sink, pnts, faces);
    obj.RefreshMesh(20);
    return WriteObjOut(obj, wrap);
}

// The volume the sink's output faces enclose (fans), by the divergence
// theorem; its sign follows the faces' turning.
inline double SinkOutVolume(const QuadElem& sink)
{
    double six = 0;
    for (int f = 0; f < sink.out_quad.Count(); f++) {
        const PlatfQuad& q = sink.out_quad.Get(f);
        const Vec3<double> a = sink.out_pntpos.Get(q.m_pnt[0]);
        for (int k = 1; k + 1 < q.m_count; k++)
            six += a.Dot(Vec3<double>(sink.out_pntpos.Get(q.m_pnt[k])).Cross(sink.out_pntpos.Get(q.m_pnt[k + 1])));
    }
    return six / 6;
}

struct FakeNode {
    std::string name;
    CSys<double> matrix;
    // In the node's own frame; inactive: the node has no mesh.
    BBox<double> box;
    int parent = -1;
    int kind = 0;
    bool alive = true;
    // DirtyPlatfObj calls.
    int dirtied = 0;
    // What IsNodeExcluded reports for a valid wrap.
    bool excluded = false;
    // The materials of the node's texture tags, in tag order.
    std::vector<std::string> textures;
    // The polygon mesh of kinds 1 and 2 (the cache, the polygon object):
    // faces of three or four corners.
    std::vector<Vec3<double> > pnts;
    std::vector<std::vector<int> > faces;
    // Per face of a polygon object, the index of its material in textures.
    std::vector<int> face_mats;
    // ImportPlatfMeshFromElemOut calls that replaced the mesh.
    int imports = 0;
    std::unique_ptr<TestObj> obj;
};

class FakeDoc {
public:
    // A node with the identity matrix and a unit box at its origin.
    int Add(const char* name, int kind, int parent = -1)
    {
        auto node = std::make_unique<FakeNode>();
        node->name = name;
        node->matrix.SetIdentity();
        node->box = Box(Vec3<double>(-0.5, -0.5, -0.5), Vec3<double>(0.5, 0.5, 0.5));
        node->parent = parent;
        node->kind = kind;
        if (kind >= 3)
            node->obj = std::make_unique<TestObj>();
        m_nodes.push_back(std::move(node));
        return static_cast<int>(m_nodes.size()) - 1;
    }
    // A copy of node i (its object a new one with the same switches), under
    // the same parent.
    int Clone(int i)
    {
        const FakeNode& src = *m_nodes.at(i);
        const int n = Add(src.name.c_str(), src.kind, src.parent);
        FakeNode& node = *m_nodes[n];
        node.matrix = src.matrix;
        node.box = src.box;
        node.textures = src.textures;
        node.pnts = src.pnts;
        node.faces = src.faces;
        if (node.obj != nullptr) {
            node.obj->m_own_geom = src.obj->m_own_geom;
            node.obj->m_is_modifier = src.obj->m_is_modifier;
        }
        return n;
    }
    FakeNode& Node(int i) { return *m_nodes[i]; }
    int Count() const { return static_cast<int>(m_nodes.size()); }
    // The node and its object go; wraps of it read as not valid.
    void Remove(int i)
    {
        m_nodes.at(i)->alive = false;
        m_nodes.at(i)->obj.reset();
    }
    TestObj& Obj(int i) { return *m_nodes.at(i)->obj; }
    SSlave<GObj> ObjSL(int i)
    {
        TestObj* obj = m_nodes.at(i)->obj.get();
        return obj != nullptr ? SSlave<GObj>(obj) : SSlave<GObj>();
    }

    // Node indices in the host's selection order.
    std::vector<int> selection;

private:
    std::vector<std::unique_ptr<FakeNode> > m_nodes;
};

// The wrap of an object that no host node shows, with the parent, matrix
// and box a test gives; it counts the host rebuild requests. A scene does
// not hold it: the fake document's lookups take every wrap there for one of
// theirs.
class LooseWrap : public Wrap {
public:
    LooseWrap(Scene& scene, GObj& obj) : Wrap(scene, SSlave<GObj>(&obj)), m_obj(&obj) { m_cs.SetIdentity(); }
    bool IsValid() const override { return true; }
    bool HasGObj() const override { return true; }
    void DirtyPlatfObj() override { m_dirtied++; }
    CSys<double> GetPlatfObjCSys() const override { return m_cs; }
    DynamicString<char> GetName() const override { return DynamicString<char>(); }
    bool HasParent() const override { return !m_parent.IsEmpty(); }
    SSlave<Wrap> ParentSL() const override { return m_parent; }
    // No node, so no child nodes.
    Container<SSlave<Wrap> > ChildrenSL() override { return Container<SSlave<Wrap> >(); }
    BBox<double> CalcPlatfBox(const CSys<double>*) const override { return m_box; }
    const GObj& GObjC() const override { return *m_obj; }
    GObj* GObjP() override { return m_obj; }
    GObj& GObjM() override { return *m_obj; }

    GObj* m_obj;
    SSlave<Wrap> m_parent;
    CSys<double> m_cs;
    BBox<double> m_box;
    int m_dirtied = 0;
};

class FakeWrap : public Wrap {
public:
    FakeWrap(Scene& scene, FakeDoc& doc, int node) : Wrap(scene, doc.ObjSL(node)), ex_doc(&doc), m_node(node)
    {
        // The host refines the type from what the node is.
        m_type = doc.Node(node).kind;
        if (doc.Node(node).obj != nullptr)
            m_obj = doc.Node(node).obj.get();
    }

    int NodeIndex() const { return m_node; }

    SSlave<Wrap> ClonePlatfNode(int step) override
    {
        ASRT("Invalid wrap!" && IsValid());
        const int n = ex_doc->Clone(m_node);
        FakeWrap* wrap = new FakeWrap(SceneM(), *ex_doc, n);
        return wrap->HasGObj() ? SceneM().MoveGObj(wrap, step) : SceneM().MovePlatf(wrap, step);
    }
    // The deletion announced to the undo, then the node goes.
    bool FreePlatfNode() override
    {
        if (!NotifyWillBeDeleted(SSlave<Wrap>(this)))
            return false;
        ex_doc->Remove(m_node);
        return true;
    }
    bool IsValid() const override { return NodeC().alive && (!m_type.IsGObj() || m_obj.IsObj()); }
    bool HasGObj() const override { return m_type.IsGObj() && m_obj.IsObj(); }
    void DirtyPlatfObj() override
    {
        if (IsValid())
            ex_doc->Node(m_node).dirtied++;
    }
    bool HasParent() const override { return IsValid() && NodeC().parent >= 0; }
    bool IsSameNode(const Wrap& other) const override
    {
        const FakeWrap& o = static_cast<const FakeWrap&>(other);
        return IsValid() && o.IsValid() && o.ex_doc == ex_doc && o.m_node == m_node;
    }
    bool IsNodeExcluded() const override { return !IsValid() || NodeC().excluded; }
    void SetName(const DynamicString<char>& name) override
    {
        if (IsValid() && !name.IsEmpty())
            ex_doc->Node(m_node).name = name.String();
    }
    CSys<double> GetPlatfObjCSys() const override
    {
        ASRT(IsValid());
        return NodeC().matrix;
    }
    void SetPlatfObjCSys(const CSys<double>& cs, bool undo) override
    {
        if (!IsValid())
            return;
        if (undo && SceneM().UndoC().IsActive())
            SceneM().UndoM().WrapNodeWillBeModified(*this);
        ex_doc->Node(m_node).matrix = cs;
        SnapBoxChanged();
    }
    // Texture tags of another material are added; those of the same stay.
    void CopyTexTags(const Wrap& other) override
    {
        if (!other.IsValid())
            return;
        std::vector<std::string>& mine = ex_doc->Node(m_node).textures;
        for (const std::string& t : static_cast<const FakeWrap&>(other).NodeC().textures)
            if (std::find(mine.begin(), mine.end(), t) == mine.end())
                mine.push_back(t);
    }
    void SelectNodeInScene() override
    {
        ASRT(IsValid());
        ex_doc->selection = {m_node};
    }
    // Matrices of fake nodes are world matrices, so moving a node keeps them.
    bool AttachChild(Wrap& child) override
    {
        if (!Wrap::AttachChild(child))
            return false;
        FakeWrap& c = static_cast<FakeWrap&>(child);
        ex_doc->Node(c.m_node).parent = m_node;
        ASRT(child.IsValid());
        return true;
    }
    bool DetachFromParent() override
    {
        if (!Wrap::DetachFromParent())
            return false;
        ex_doc->Node(m_node).parent = -1;
        ASRT(IsValid());
        return true;
    }
    // Child nodes in node order; a child the scene has no wrap for gets one.
    Container<SSlave<Wrap> > ChildrenSL() override
    {
        Container<SSlave<Wrap> > out;
        if (!IsValid())
            return out;
        for (int i = 0; i < ex_doc->Count(); i++) {
            FakeNode& node = ex_doc->Node(i);
            if (!node.alive || node.parent != m_node)
                continue;
            out.AddNew(4) = WrapOfNode(i);
        }
        return out;
    }
    // The sink's output becomes the polygon object's mesh.
    bool ImportPlatfMeshFromElemOut(Elements& elem) override
    {
        ASRT(Type().e == e_Wrap::meshM);
        if (!Wrap::ImportPlatfMeshFromElemOut(elem) || !IsValid())
            return false;
        const QuadElem& sink = static_cast<const QuadElem&>(elem);
        FakeNode& node = ex_doc->Node(m_node);
        node.pnts.clear();
        node.faces.clear();
        for (int i = 0; i < sink.out_pntpos.Count(); i++)
            node.pnts.push_back(sink.out_pntpos.Get(i));
        for (int f = 0; f < sink.out_quad.Count(); f++) {
            const PlatfQuad& q = sink.out_quad.Get(f);
            node.faces.emplace_back(q.ArrayP(), q.ArrayP() + q.Count());
        }
        node.imports++;
        return true;
    }
    // The mesh the host shows: a polygon node's own, or the output of the
    // object's sink; grouped into polygons as the host form's reader does.
    void ExportPlatfMeshToElemIn(Elements& elem) override
    {
        ASRT(IsValid());
        QuadElem& sink = static_cast<QuadElem&>(elem);
        std::vector<Vec3<double> > pnts = NodeC().pnts;
        std::vector<std::vector<int> > faces = NodeC().faces;
        // The face materials by the textures' names, into the sink's list.
        std::vector<int> mats;
        for (int m : NodeC().face_mats) {
            const char* name = NodeC().textures.at(static_cast<std::size_t>(m)).c_str();
            mats.push_back(sink.AddMaterialByName(DynamicString<char>(name), Vec3<double>(1, 1, 1)));
        }
        if (m_type.IsGObj()) {
            const QuadElem& out = static_cast<const QuadElem&>(m_obj.Obj().ElemM());
            pnts.clear();
            faces.clear();
            for (int i = 0; i < out.out_pntpos.Count(); i++)
                pnts.push_back(out.out_pntpos.Get(i));
            for (int f = 0; f < out.out_quad.Count(); f++)
                faces.emplace_back(out.out_quad.Get(f).ArrayP(), out.out_quad.Get(f).ArrayP() + out.out_quad.Get(f).Count());
        }
        AddFacesToSinkIn(sink, pnts, faces, m_type.IsGObj() ? nullptr : &mats);
    }
    BBox<double> CalcPlatfBox(const CSys<double>* cs) const override
    {
        BBox<double> out;
        const FakeNode& node = NodeC();
        if (!IsValid() || !node.box.IsActive())
            return out;
        const CSys<double>& m = cs != nullptr ? *cs : node.matrix;
        const Vec3<double>& a = node.box.m_min;
        const Vec3<double>& b = node.box.m_max;
        Vec3<double> lo, hi;
        for (int i = 0; i < 8; i++) {
            const Vec3<double> w = m.m_o + m.m_i * ((i & 1) ? b.x : a.x) + m.m_j * ((i & 2) ? b.y : a.y) +
                                   m.m_k * ((i & 4) ? b.z : a.z);
            if (i == 0) {
                lo = w;
                hi = w;
                continue;
            }
            lo = Vec3<double>(std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z));
            hi = Vec3<double>(std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z));
        }
        out.Set2Pnt(lo, hi);
        return out;
    }

    DynamicString<char> GetName() const override
    {
        DynamicString<char> name;
        if (IsValid())
            name.SetString(NodeC().name.c_str());
        return name;
    }
    // The parent object's own wrap, or the scene's wrap of the parent node.
    SSlave<Wrap> ParentSL() const override
    {
        if (!IsValid() || NodeC().parent < 0)
            return SSlave<Wrap>();
        FakeNode& parent = ex_doc->Node(NodeC().parent);
        if (parent.obj != nullptr)
            return parent.obj->WrapSL();
        Container<Wrap>& platf = SceneM().m_platf_wrap;
        for (int i = 0; i < platf.Count(); i++)
            if (static_cast<FakeWrap&>(platf[i]).m_node == NodeC().parent)
                return SSlave<Wrap>(&platf[i]);
        return SSlave<Wrap>();
    }
    const GObj& GObjC() const override
    {
        ASRT(m_obj.IsObj()&&m_type.IsGObj());
        return m_obj.Obj();
    }
    GObj* GObjP() override { return HasGObj() ? m_obj.ObjMP() : nullptr; }
    GObj& GObjM() override
    {
        ASRT(m_obj.IsObj()&&m_type.IsGObj());
        return m_obj.ObjM();
    }

private:
    const FakeNode& NodeC() const { return ex_doc->Node(m_node); }
    // The wrap of node n: its object's, else the scene's plain one; made
    // and added to the scene when there is none.
    SSlave<Wrap> WrapOfNode(int n)
    {
        FakeNode& node = ex_doc->Node(n);
        if (node.obj != nullptr)
            return node.obj->WrapSL().IsObj() ? node.obj->WrapSL()
                                              : SceneM().MoveGObj(new FakeWrap(SceneM(), *ex_doc, n), 16);
        Container<Wrap>& platf = SceneM().m_platf_wrap;
        for (int i = 0; i < platf.Count(); i++)
            if (static_cast<FakeWrap&>(platf[i]).m_node == n)
                return SSlave<Wrap>(&platf[i]);
        return SceneM().MovePlatf(new FakeWrap(SceneM(), *ex_doc, n), 16);
    }

    FakeDoc* ex_doc;
    int m_node;
    SSlave<GObj> m_obj;
};

// The undo the test scene hands out: the base's checks, and each call logged.
class TestUndo : public BUndo {
public:
    explicit TestUndo(std::vector<std::string>& log) : m_log(log) {}

    void UndoStarted(Scene& scene, const char* name, const char* place) override
    {
        BUndo::UndoStarted(scene, name, place);
        m_log.push_back(std::string("UndoStarted ") + name + " " + place);
    }
    void UndoEnded(Scene& scene, const char* name, const char* place) override
    {
        BUndo::UndoEnded(scene, name, place);
        m_log.push_back(std::string("UndoEnded ") + name + " " + place);
    }
    void UndoEndedRevert(Scene& scene) override
    {
        BUndo::UndoEndedRevert(scene);
        m_log.push_back("UndoEndedRevert");
    }
    void WrapWillBeDeleted(Wrap& wrap) override
    {
        BUndo::WrapWillBeDeleted(wrap);
        m_log.push_back("WrapWillBeDeleted");
    }
    void WrapNodeWillBeModified(Wrap& wrap) override
    {
        BUndo::WrapNodeWillBeModified(wrap);
        m_log.push_back("WrapNodeWillBeModified");
    }
    void WrapMeshWillBeModified(Wrap& wrap) override
    {
        BUndo::WrapMeshWillBeModified(wrap);
        m_log.push_back("WrapMeshWillBeModified");
    }

private:
    std::vector<std::string>& m_log;
};

class TestScene : public Scene {
public:
    // A perspective view of pixel size 1 with the eye on +z.
    explicit TestScene(FakeDoc& doc) : ex_doc(&doc), m_undo(log)
    {
        m_viewport.MoveObj(new RecordingViewport());
        m_event.MoveObj(new FakeCameraEvent(&m_viewport.ObjM(), Vec3<double>(0, 0, 100)));
    }

    RecordingViewport& View() { return m_viewport.ObjCastM<RecordingViewport>(); }
    FakeCameraEvent& Event() { return m_event.ObjCastM<FakeCameraEvent>(); }

    // The fake document has no materials.
    void ScanMaterials(Container<BMaterial>&) override {}
    void ResetPlatfTool() override
    {
        if (IsFocus())
            log.push_back("ResetPlatfTool");
    }
    void SyncAll() override
    {
        Scene::SyncAll();
        log.push_back("SyncAll");
        for (int i = 0; i < ex_doc->Count(); i++) {
            FakeNode& node = ex_doc->Node(i);
            if (!node.alive)
                continue;
            if (node.obj == nullptr)
                MovePlatf(new FakeWrap(*this, *ex_doc, i), 16);
            else if (node.obj->WrapSL().IsEmpty())
                MoveGObj(new FakeWrap(*this, *ex_doc, i), 16);
        }
    }
    void RefreshWraps() override
    {
        Scene::RefreshWraps();
        log.push_back("RefreshWraps");
        for (int n : ex_doc->selection)
            for (int i = 0; i < m_wrap.Count(); i++) {
                const SSlave<Wrap>& w = m_wrap[i];
                if (w.IsObj() && static_cast<const FakeWrap&>(w.Obj()).NodeIndex() == n)
                    m_sel_wrap.m_array = MoveItemToCont(m_sel_wrap.m_array, m_sel_wrap.m_count,
                                                        m_sel_wrap.m_count_mem, new SSlave<Wrap>(w), 16);
            }
    }
    const BUndo& UndoC() const override { return m_undo; }
    BUndo& UndoM() override { return m_undo; }

    // The wrap of node n in m_wrap, or an empty slave.
    SSlave<Wrap> WrapOf(int n)
    {
        for (int i = 0; i < m_wrap.Count(); i++)
            if (m_wrap[i].IsObj() && static_cast<const FakeWrap&>(m_wrap[i].Obj()).NodeIndex() == n)
                return m_wrap[i];
        return SSlave<Wrap>();
    }

    std::vector<std::string> log;

private:
    FakeDoc* ex_doc;
    TestUndo m_undo;
};

} // namespace orbak_testing
