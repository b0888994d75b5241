// A modify utility of class U at work on a fake document: the module up
// (the utility needs the option tree and its panel template), the scene in
// a front view of pixel size 0.01, the tool's work UCS the plane z = 0
// through the origin, snapping Auto without object snaps, the modify
// options at their defaults (restored at the end).
// Focus makes the utility the scene's focus choice over the selected nodes,
// which takes their snapshots; Press gives the tool one press at a world
// point as the scene's dispatch would, Step runs one modification step in
// an undo step.
#pragma once

#include <cmath>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/Buttons.h"
#include "Scene/Modules/Opt/Modules/ModifyOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/HostModule.h"
#include "testing/SceneTesting.h"

namespace orbak_testing {

// The eight corners and six outward quads of the box [lo, hi].
inline void BoxMesh(FakeNode& node, const Vec3<double>& lo, const Vec3<double>& hi)
{
    node.pnts.clear();
    for (int i = 0; i < 8; i++)
        node.pnts.emplace_back((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    node.faces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
}

// The box of the node's points; empty without points.
inline BBox<double> NodeBox(const FakeNode& node)
{
    BBox<double> box;
    box.SetEmpty();
    for (const Vec3<double>& p : node.pnts)
        box.AddPnt(p);
    return box;
}

// The volume the node's faces enclose (fans), by the divergence theorem;
// its sign follows the faces' turning.
inline double NodeVolume(const FakeNode& node)
{
    double six = 0;
    for (const std::vector<int>& f : node.faces)
        for (std::size_t k = 1; k + 1 < f.size(); k++)
            six += node.pnts[f[0]].Dot(node.pnts[f[k]].Cross(node.pnts[f[k + 1]]));
    return six / 6;
}

// The area of the node's faces (each by its area vector).
inline double NodeArea(const FakeNode& node)
{
    double area = 0;
    for (const std::vector<int>& f : node.faces) {
        Vec3<double> a;
        for (std::size_t k = 0; k < f.size(); k++)
            a += node.pnts[f[k]].Cross(node.pnts[f[(k + 1) % f.size()]]);
        area += a.Length() / 2;
    }
    return area;
}

// Every edge of the faces is met once in each direction, by point index.
inline bool IsNodeClosed(const FakeNode& node)
{
    std::map<std::pair<int, int>, int> edges;
    for (const std::vector<int>& f : node.faces)
        for (std::size_t k = 0; k < f.size(); k++)
            edges[{f[k], f[(k + 1) % f.size()]}]++;
    for (const auto& e : edges)
        if (e.second != 1 || edges.count({e.first.second, e.first.first}) == 0)
            return false;
    return !edges.empty();
}

inline bool NearVec(const Vec3<double>& a, const Vec3<double>& b, double tol = 1e-12)
{
    return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol;
}

// The tool's current button group after the tool's own buttons ("Fix",
// "Def"): "label column row" each, joined by ", ".
inline std::string ButtonCells(const BTool& tool)
{
    std::string out;
    const ButGroup& group = tool.m_buttons.m_cur.Obj();
    for (int i = 0; i < group.Count(); i++) {
        const But& but = group.Get(i);
        const std::string text = but.m_text.String();
        if (text == "Fix" || text == "Def")
            continue;
        out += (out.empty() ? "" : ", ") + text + " " + std::to_string(but.m_cells.min.x) + " " +
               std::to_string(but.m_cells.min.y);
    }
    return out;
}

template <class U>
struct ModifyUtilWorld {
    ModifyUtilWorld()
    {
        Opt& opt = g_opt.ObjM();
        opt.UtilModeM().m_value = 0;
        opt.ModifySegFullM().m_value = 0;
        opt.ModifyM().SetDefault();
        opt.SnapDataM().SetDefault();
        // Presses land where they aim, not on the objects' points or faces.
        opt.SnapDataM().SurfM().m_value = false;
        opt.SnapDataM().EdgM().m_value = false;
        opt.SnapDataM().PntM().m_value = false;
        scene.View().SetProj(e_PAxis(2));
        scene.View().SetPixSize(0.01);
        CsTool& tool = Tool();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                           Vec3<double>(0, 0, 0)));
        tool.Refresh();
        util.IniScene(SSlave<Scene>(&scene));
    }

    // The options the next test finds are the defaults again.
    ~ModifyUtilWorld()
    {
        Opt& opt = g_opt.ObjM();
        opt.UtilModeM().m_value = 0;
        opt.ModifySegFullM().m_value = 0;
        opt.ModifyM().SetDefault();
        opt.SnapDataM().SetDefault();
    }

    CsTool& Tool() { return static_cast<CsTool&>(util.ToolM()); }
    // A node of kind 2 (a host polygon object) holding the box, or of
    // another kind without a mesh, with the matrix cs.
    int Add(const char* name, int kind, const CSys<double>& cs, const Vec3<double>& lo = Vec3<double>(0, 0, 0),
            const Vec3<double>& hi = Vec3<double>(1, 1, 1))
    {
        const int n = doc.Add(name, kind);
        doc.Node(n).matrix = cs;
        if (kind == 2)
            BoxMesh(doc.Node(n), lo, hi);
        return n;
    }
    static CSys<double> At(const Vec3<double>& o, double scale = 1)
    {
        return CSys<double>(Vec3<double>(scale, 0, 0), Vec3<double>(0, scale, 0), Vec3<double>(0, 0, scale), o);
    }
    void Focus(const std::vector<int>& nodes)
    {
        doc.selection = nodes;
        scene.NewFocus(U::CellSKeyStat());
        scene.SetFocusChoice(3, SSlave<Choice>(&util));
    }
    void Press(const Vec3<double>& at)
    {
        FakeCameraEvent& ev = scene.Event();
        ev.AimAt(at);
        ev.SetKind(0);
        ev.SetFlags(0);
        CsTool& tool = Tool();
        if (!tool.IsPhase()) {
            tool.ProcessFirstDown(ev, scene);
        } else {
            tool.active_hnd = nullptr;
            tool.ProcessNextDown(ev, scene);
        }
        tool.Refresh();
    }
    // As a press or drag step runs it, inside an undo step of its own.
    void Step()
    {
        scene.UndoM().UndoStarted(scene, "Util", "test");
        util.Modify();
        scene.UndoM().UndoEnded(scene, "Util", "test");
    }
    FakeNode& Node(int n) { return doc.Node(n); }
    // The host objects made since the start, beside the count given.
    int NodesBeyond(int count) const { return doc.Count() - count; }

    StartedModule& module = Module();
    FakeDoc doc;
    TestScene scene{doc};
    U util;
};

} // namespace orbak_testing
