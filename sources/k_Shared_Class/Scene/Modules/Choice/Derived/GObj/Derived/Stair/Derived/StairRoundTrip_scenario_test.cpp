// Stairs of every kind in a document of the stand-in host, each drawn and
// set up from a seeded table (the rectangle, the line with landings, the
// arc, the spiral over a quarter to three turns, every kind of step, sides
// per segment from 2 to the cap), evaluated, saved and loaded into a second
// document: every loaded stair rebuilds the saved mesh exactly, and every
// solid it holds is closed and faces outward.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/_Objects/C4dObject/C4dObjOf.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/ArcStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/SpiralStairObj.h"
#include "platform/host/sim/Host.h"
#include "testing/HostModule.h"
#include "testing/TempDir.h"

namespace StairRoundTrip_scenario_test {

namespace {

using orbak_host::Document;
using orbak_host::Node;
using orbak_testing::H;
using V = Vec3<double>;
constexpr double kPi = 3.141592653589793;

enum class Kind { Rect, Line, Arc, Spiral };

struct Case {
    std::string name;
    Kind kind;
    int type;   // Box, Slab, Steps
    int sides;  // per segment
    int platf;  // the line stair's landings
    double sweep;
    double size;  // rectangle side, arc or spiral radius
    std::vector<V> chain;
};

const Int32 kIds[] = {1037420, 1037419, 1037422, 1037421};

// The table: every kind with every type of step; the sides per segment at
// 2, the cap and seeded counts between; spirals from a quarter turn to
// three turns, either way round; line stairs through three or four seeded
// corners with each kind of landing.
std::vector<Case> Cases()
{
    std::mt19937 gen(20261230);
    std::uniform_int_distribution<int> sides(3, 1023);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Case> out;
    for (int type = 0; type < 3; type++) {
        const std::string t = std::to_string(type);
        out.push_back({"rect type " + t, Kind::Rect, type, sides(gen), 0, 0, 0.8 + 2 * unit(gen), {}});
        for (int platf = 1; platf <= 3; platf++) {
            std::vector<V> chain = {V(0, 0, 0)};
            const int corners = 3 + (platf + type) % 2;
            double a = 0;
            for (int k = 1; k < corners; k++) {
                const double len = 1.5 + 2 * unit(gen);
                chain.push_back(chain.back() + V(len * std::cos(a), len * std::sin(a), 0));
                a += (unit(gen) < 0.5 ? 1 : -1) * (0.4 + 1.2 * unit(gen));
            }
            out.push_back({"line type " + t + " landing " + std::to_string(platf), Kind::Line, type, sides(gen),
                           platf, 0, 0, chain});
        }
        // Arcs of a few degrees at the cap, wider ones below it.
        for (const int s : {2, 3 + sides(gen) / 8, 1024}) {
            const double sweep = s == 1024 ? 0.1 + 0.3 * unit(gen) : 0.3 + 4 * unit(gen);
            out.push_back({"arc type " + t + " sides " + std::to_string(s), Kind::Arc, type, s, 0,
                           (unit(gen) < 0.5 ? 1 : -1) * sweep, 1 + 2 * unit(gen), {}});
        }
        // A spiral's points grow with its sweep times its sides: the cap
        // over a quarter turn, fewer sides over more. Box steps stand on the
        // ground, so from a whole turn on the last ones stand in the first
        // ones: they go up to 0.9 turns.
        const double most = type == 0 ? 0.9 : 3;
        const struct {
            double turns;
            int sides;
        } spirals[] = {{0.25, type == 1 ? 1024 : 128}, {0.25, 2}, {0.75, 3 + sides(gen) / 32}, {0.25 + (most - 0.25) * unit(gen), 2 + type * 5},
                       {most, 4}, {most, 2 + type}};
        for (const auto& s : spirals) {
            const double sign = unit(gen) < 0.5 ? 1 : -1;
            out.push_back({"spiral type " + t + " turns " + std::to_string(s.turns) + " sides " + std::to_string(s.sides),
                           Kind::Spiral, type, s.sides, 0, sign * s.turns * 2 * kPi, 0.8 + 1.5 * unit(gen), {}});
        }
    }
    return out;
}

template <class X>
X& Core(Node* n)
{
    return static_cast<C4dObjOf<X>*>(n->plugin)->ObjM();
}

void Draw(Node* n, const Case& c)
{
    StairObj& stair = static_cast<StairObj&>(static_cast<C4dObject*>(n->plugin)->GObjM());
    StepsOpt& steps = stair.StepsM();
    steps.TypeM() = c.type;
    steps.SidesPerSegM().m_value = c.sides;
    steps.PlatfM() = c.platf;
    switch (c.kind) {
    case Kind::Rect: {
        RectStairObj& s = Core<RectStairObj>(n);
        s.RecTM().PhaseM().m_value = 1;
        s.SizeM().XM().m_value = c.size;
        s.SizeM().YM().m_value = 1;
        break;
    }
    case Kind::Line: {
        LineStairObj& s = Core<LineStairObj>(n);
        NetTool& tool = s.NetTM();
        tool.PhaseM().m_value = 1;
        for (const V& p : c.chain)
            tool.AddPnt(p);
        tool.Refresh();
        break;
    }
    case Kind::Arc: {
        ArcStairObj& s = Core<ArcStairObj>(n);
        s.ArcTM().PhaseM().m_value = 1;
        s.ArcTM().SizeM().RadiusM().m_value = c.size;
        s.ArcTM().SizeM().AngleM().m_value = c.sweep;
        break;
    }
    case Kind::Spiral: {
        AngleTool& tool = Core<SpiralStairObj>(n).AngTM();
        tool.PhaseM().m_value = 3;
        tool.RadiusM().m_value = c.size;
        tool.AngleM().m_value = c.sweep;
        tool.ScaleM().m_value = 0.3;
        break;
    }
    }
    // What the host's form holds follows the values, as after an edit.
    C4dObject* obj = static_cast<C4dObject*>(n->plugin);
    obj->PanM().ExportToContainer(*orbak_host::Out<BaseObject>(n)->GetDataInstance());
    stair.SetDirt();
    H().SetDirty(n);
}

struct Solids {
    bool closed = true;
    std::vector<double> volumes;  // one per solid: corners joined by faces
};

// The host mesh's quads (c == d a triangle) as triangles: each directed
// edge once with its reverse, and the signed volume of each part.
Solids MeshSolids(Node* cache)
{
    Solids out;
    const Int32 np = H().PointCount(cache);
    const Vector* pts = H().Points(cache);
    const CPolygon* pols = H().Polygons(cache);
    std::vector<Int32> root(static_cast<std::size_t>(np));
    std::iota(root.begin(), root.end(), 0);
    std::function<Int32(Int32)> find = [&](Int32 i) { return root[i] == i ? i : root[i] = find(root[i]); };
    std::vector<std::pair<Int32, Int32>> edges;
    std::vector<std::array<Int32, 3>> tris;
    for (Int32 p = 0; p < H().PolygonCount(cache); p++) {
        const CPolygon& q = pols[p];
        const Int32 c[4] = {q.a, q.b, q.c, q.d};
        const int n = q.c == q.d ? 3 : 4;
        for (int k = 0; k < n; k++) {
            edges.push_back({c[k], c[(k + 1) % n]});
            root[find(c[k])] = find(c[(k + 1) % n]);
        }
        tris.push_back({q.a, q.b, q.c});
        if (n == 4)
            tris.push_back({q.a, q.c, q.d});
    }
    std::sort(edges.begin(), edges.end());
    out.closed = std::adjacent_find(edges.begin(), edges.end()) == edges.end();
    for (const auto& [a, b] : edges)
        out.closed = out.closed && std::binary_search(edges.begin(), edges.end(), std::pair{b, a});
    std::map<Int32, double> six;
    for (const auto& t : tris) {
        const Vector& a = pts[t[0]];
        const Vector& b = pts[t[1]];
        const Vector& c = pts[t[2]];
        six[find(t[0])] += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
    }
    for (const auto& [part, v] : six)
        out.volumes.push_back(v / 6);
    return out;
}

void FreeObjects(Document* doc)
{
    while (doc->first != nullptr) {
        Node* n = doc->first;
        H().Unlink(n);
        H().FreeNode(n);
    }
}

} // namespace

TEST(StairRoundTrip, EveryKindLoadsToTheSavedMeshOfClosedSolids)
{
    orbak_testing::Module();
    const std::vector<Case> cases = Cases();
    Document* doc = H().NewDocument("stairs");
    std::vector<Node*> made;
    for (const Case& c : cases) {
        Node* n = H().NewPluginObject(kIds[static_cast<int>(c.kind)]);
        ASSERT_NE(n, nullptr) << c.name;
        n->name = c.name;
        H().InsertObject(doc, n, nullptr, doc->last);
        made.push_back(n);
    }
    // Bound to the scene and the options first, then drawn.
    H().Evaluate();
    for (std::size_t i = 0; i < cases.size(); i++)
        Draw(made[i], cases[i]);
    H().Evaluate();

    orbak_testing::TempDir dir;
    ASSERT_TRUE(H().SaveDocument(doc, dir.File("stairs.doc")));
    Document* loaded = H().NewDocument("loaded");
    ASSERT_TRUE(H().LoadDocument(dir.File("stairs.doc"), loaded));
    H().Evaluate();
    const std::vector<Node*> after = H().Objects(loaded);
    ASSERT_EQ(after.size(), cases.size());
    int built = 0;
    for (std::size_t i = 0; i < cases.size(); i++) {
        SCOPED_TRACE(cases[i].name);
        Node* a = made[i]->cache;
        Node* b = after[i]->cache;
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        const std::string note = static_cast<C4dObject*>(made[i]->plugin)->GObjC().BuildNote().String();
        EXPECT_EQ(static_cast<C4dObject*>(after[i]->plugin)->GObjC().BuildNote().String(), note);
        ASSERT_EQ(H().PointCount(b), H().PointCount(a));
        ASSERT_EQ(H().PolygonCount(b), H().PolygonCount(a));
        if (H().PolygonCount(a) == 0) {
            // Only a stair over the point limit builds nothing, and says so.
            EXPECT_EQ(note.rfind("Refused: the mesh would have ", 0), 0u) << note;
            continue;
        }
        EXPECT_TRUE(note.empty()) << note;
        const Vector* pa = H().Points(a);
        const Vector* pb = H().Points(b);
        int moved = 0;
        for (Int32 k = 0; k < H().PointCount(a); k++)
            moved += pa[k].x != pb[k].x || pa[k].y != pb[k].y || pa[k].z != pb[k].z ? 1 : 0;
        EXPECT_EQ(moved, 0);
        const CPolygon* fa = H().Polygons(a);
        const CPolygon* fb = H().Polygons(b);
        int changed = 0;
        for (Int32 k = 0; k < H().PolygonCount(a); k++)
            changed += fa[k].a != fb[k].a || fa[k].b != fb[k].b || fa[k].c != fb[k].c || fa[k].d != fb[k].d ? 1 : 0;
        EXPECT_EQ(changed, 0);
        const Solids solids = MeshSolids(a);
        EXPECT_TRUE(solids.closed);
        for (const double v : solids.volumes)
            EXPECT_GT(v, 0);
        built++;
    }
    EXPECT_GE(built, static_cast<int>(cases.size()) - 3);
    FreeObjects(doc);
    FreeObjects(loaded);
}

} // namespace StairRoundTrip_scenario_test
