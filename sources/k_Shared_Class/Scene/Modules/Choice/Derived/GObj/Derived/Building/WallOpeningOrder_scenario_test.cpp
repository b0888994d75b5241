// The mesh of a wall cut by its openings does not depend on the order in
// which the openings were drawn, nor on an edit of one of them undone and
// redone: the wall read back from the host's OBJ files has the same points
// and the same polygons.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallOpeningsHarness.h"

namespace WallOpeningOrder_scenario_test {

namespace {

using namespace wall_openings;

// A seeded wall, straight or a closed ring of four segments, with 2 to 8
// windows and window-doors in slots apart from each other and from the
// wall's ends, corners, floor and top by more than the snap radius.
WallCase OrderCase(std::uint32_t seed)
{
    std::uint32_t s = seed;
    WallCase c = SeededWall(s, 0.15, 0.35, 2.4, 3.0);
    c.seed = seed;
    const bool ring = Uniform(s, 0, 1) < 0.4;
    const int count = 2 + Pick(s, 7);
    if (ring) {
        c.locked = true;
        const double a = Round(Uniform(s, 3, 5), 0.1), b = Round(Uniform(s, 3, 5), 0.1);
        const V3 p{Round(Uniform(s, -2, 2), 0.1), 0, Round(Uniform(s, -2, 2), 0.1)};
        c.clicks = {p, p + V3{a, 0, 0}, p + V3{a, 0, b}, p + V3{0, 0, b}};
    } else {
        const double length = Round(count * Uniform(s, 0.9, 1.3) + 0.8, 0.1);
        const V3 p{Round(Uniform(s, -2, 2), 0.1), 0, Round(Uniform(s, -2, 2), 0.1)};
        c.clicks = {p, p + (Uniform(s, 0, 1) < 0.5 ? V3{length, 0, 0} : V3{0, 0, length})};
    }
    AddSegments(c);
    // Slots along each segment, handed out in turn.
    const int segs = int(c.segs.size());
    std::vector<int> per(std::size_t(segs), 0);
    for (int k = 0; k < count; k++)
        per[std::size_t(k % segs)]++;
    for (int g = 0; g < segs; g++) {
        const Segment& seg = c.segs[std::size_t(g)];
        const int n = per[std::size_t(g)];
        if (n == 0)
            continue;
        // Clear of the corners, where the other segments' faces stand.
        const double margin = c.width + 0.3;
        const double slot = (seg.length - 2 * margin) / n;
        const int side = ring ? (Uniform(s, 0, 1) < 0.5 ? 1 : -1) : 1;
        for (int k = 0; k < n; k++) {
            Opening o;
            o.seg = g;
            o.side = ring ? side : (Uniform(s, 0, 1) < 0.5 ? 1 : -1);
            o.door = Uniform(s, 0, 1) < 0.3;
            const double a = margin + slot * k + 0.15, b = margin + slot * (k + 1) - 0.15;
            const double w = Round(Uniform(s, std::min(0.3, b - a), b - a), 0.01);
            o.u0 = Round(a + Uniform(s, 0, b - a - w), 0.01);
            o.u1 = o.u0 + w;
            const double h = Round(Uniform(s, 0.4, c.height - 0.7), 0.01);
            o.v0 = Round(Uniform(s, 0.25, c.height - 0.25 - h), 0.01);
            o.v1 = o.v0 + h;
            c.openings.push_back(o);
        }
    }
    return c;
}

Mesh WallMesh(Document* doc, const std::string& dir)
{
    return MeshOf(WriteObjs(doc, dir), OfType(doc, kWallType)[0]);
}

// The first difference of two meshes, empty when they are the same.
std::string Difference(const Mesh& a, const Mesh& b)
{
    std::ostringstream s;
    if (a.v.size() != b.v.size())
        s << a.v.size() << " points against " << b.v.size();
    else if (a.f.size() != b.f.size())
        s << a.f.size() << " faces against " << b.f.size();
    else if (a.v != b.v)
        s << "point " << (std::mismatch(a.v.begin(), a.v.end(), b.v.begin()).first - a.v.begin()) << " differs";
    else if (a.f != b.f)
        s << "face " << (std::mismatch(a.f.begin(), a.f.end(), b.f.begin()).first - a.f.begin()) << " differs";
    return s.str();
}

// The first difference of two meshes taken as the same faces over points
// equal within tol, whatever the numbering: empty when they are the same.
std::string Unlike(const Mesh& a, const Mesh& b, double tol)
{
    std::ostringstream s;
    if (a.v.size() != b.v.size())
        return std::to_string(a.v.size()) + " points against " + std::to_string(b.v.size());
    if (a.f.size() != b.f.size())
        return std::to_string(a.f.size()) + " faces against " + std::to_string(b.f.size());
    if (orbak_objcheck::EulerCharacteristic(a) != orbak_objcheck::EulerCharacteristic(b))
        return "another Euler characteristic";
    // Each point of a to the one point of b within tol.
    std::vector<int> to(a.v.size(), -1);
    std::vector<bool> taken(b.v.size(), false);
    for (std::size_t i = 0; i < a.v.size(); i++) {
        for (std::size_t j = 0; j < b.v.size(); j++) {
            bool near = true;
            for (int c = 0; c < 3; c++)
                near = near && std::fabs(a.v[i][std::size_t(c)] - b.v[j][std::size_t(c)]) <= tol;
            if (!near)
                continue;
            if (to[i] != -1 || taken[j]) {
                s << "points " << i << " and " << j << " not told apart";
                return s.str();
            }
            to[i] = int(j);
            taken[j] = true;
        }
        if (to[i] == -1) {
            s << "point " << i << " has no match";
            return s.str();
        }
    }
    // Each face as a ring starting at its least point.
    const auto ring = [](std::vector<int> f) {
        std::rotate(f.begin(), std::min_element(f.begin(), f.end()), f.end());
        return f;
    };
    std::vector<std::vector<int>> fa, fb;
    for (const std::vector<int>& f : a.f) {
        std::vector<int> g;
        for (int i : f)
            g.push_back(to[std::size_t(i)]);
        fa.push_back(ring(g));
    }
    for (const std::vector<int>& f : b.f)
        fb.push_back(ring(f));
    std::sort(fa.begin(), fa.end());
    std::sort(fb.begin(), fb.end());
    if (fa != fb) {
        s << "face " << (std::mismatch(fa.begin(), fa.end(), fb.begin()).first - fa.begin()) << " of the sorted ones differs";
        return s.str();
    }
    return "";
}

std::vector<std::array<double, 3>> SortedPoints(const Mesh& m)
{
    std::vector<std::array<double, 3>> v = m.v;
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

// The layouts above in their first order, rings among them whose inner
// faces only a view from inside the room reaches: each opening on its face,
// a hole per opening, the volume the rectangles leave.
TEST(WallOpeningOrder, EachLayoutInItsFirstOrderCutsAHolePerOpening)
{
    Library library;
    orbak_testing::TempDir dir;
    const int cases = kUnderAsan ? 4 : 24;
    for (int k = 0; k < cases; k++) {
        const WallCase c = OrderCase(0x5eed0000u + std::uint32_t(k) * 7919u);
        SCOPED_TRACE(c.Text());
        const std::string at = dir.File(std::to_string(k));
        Drawn d("first " + std::to_string(k));
        Draw(c, d, at, false);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Expect(c, d.Cuts()).euler, (c.locked ? 0 : 2) - 2 * long(c.openings.size()));
        ExpectWall(c, d.drive.Doc(), d.Cuts(), at + "/cut", "first order");
    }
}

// Each layout drawn in its order, reversed and shuffled, on walls straight
// and closed: the same wall mesh, the same faces over the same points. In
// the first order, one opening's width typed, undone and redone: the undone
// wall is the drawn one, the redone wall the one the typed width gave, point
// for point and face for face. The orders are compared with the points
// matched within 1e-9 of the wall's size, whatever their numbering: a
// press takes its depth from the face of the wall as cut so far, so the
// same opening drawn after others can stand a rounding (a few units in the
// last place) deeper or shallower, and the points of its cut with it. Its count of points and faces, its Euler
// characteristic and its faces are the same; its properties count the
// orders that also agree bit for bit.
TEST(WallOpeningOrder, TheSameOpeningsGiveTheSameWallMeshInAnyOrderAndAfterUndo)
{
    Library library;
    // Drawn where asked: a snap to an edge or a point of an opening drawn
    // before would place the later ones by the order.
    g_opt.ObjM().SnapDataM().EdgM().m_value = false;
    g_opt.ObjM().SnapDataM().PntM().m_value = false;
    orbak_testing::TempDir dir;
    const int cases = kUnderAsan ? 4 : 24;
    int same_sets = 0, same_orders = 0, bitwise_orders = 0, orders = 0, same_undone = 0, same_redone = 0, rings = 0;
    for (int k = 0; k < cases; k++) {
        const WallCase c = OrderCase(0x5eed0000u + std::uint32_t(k) * 7919u);
        SCOPED_TRACE(c.Text());
        rings += c.locked;
        double size = c.height;
        for (const V3& p : c.clicks)
            for (const V3& q : c.clicks)
                size = std::max({size, std::fabs(p.x - q.x), std::fabs(p.z - q.z)});
        const double tol = 1e-9 * size;
        const std::string at = dir.File(std::to_string(k));
        Drawn first("first " + std::to_string(k));
        Draw(c, first, at + "/first", false);
        if (HasFatalFailure())
            return;
        ExpectWall(c, first.drive.Doc(), first.Cuts(), at + "/first/cut", "first order");
        const Mesh base = WallMesh(first.drive.Doc(), at + "/first/wall");
        // The other orders: reversed, and shuffled by the seed.
        std::vector<std::vector<std::size_t>> perms(2, std::vector<std::size_t>(c.openings.size()));
        for (std::size_t i = 0; i < c.openings.size(); i++) {
            perms[0][i] = c.openings.size() - 1 - i;
            perms[1][i] = i;
        }
        std::uint32_t s = c.seed;
        for (std::size_t i = perms[1].size(); i > 1; i--)
            std::swap(perms[1][i - 1], perms[1][std::size_t(Pick(s, int(i)))]);
        for (std::size_t p = 0; p < perms.size(); p++) {
            WallCase o = c;
            for (std::size_t i = 0; i < c.openings.size(); i++)
                o.openings[i] = c.openings[perms[p][i]];
            SCOPED_TRACE("order " + std::to_string(p));
            Drawn d("order " + std::to_string(k) + " " + std::to_string(p));
            Draw(o, d, at + "/order" + std::to_string(p), false);
            if (HasFatalFailure())
                return;
            const Mesh m = WallMesh(d.drive.Doc(), at + "/order" + std::to_string(p) + "/wall");
            const std::string diff = Unlike(base, m, tol);
            EXPECT_EQ(diff, "");
            same_orders += diff.empty();
            bitwise_orders += Difference(base, m).empty();
            same_sets += SortedPoints(base) == SortedPoints(m);
            orders++;
            H().SetActive(first.drive.Doc());
        }
        // One opening's width typed, undone, redone.
        Node* win = first.openings[std::size_t(s % first.openings.size())];
        const Rect r = first.rects[std::size_t(s % first.openings.size())];
        first.drive.Set(win, "Width", Round((r.u1 - r.u0) * 0.8, 0.01));
        const Mesh typed = WallMesh(first.drive.Doc(), at + "/typed");
        first.drive.Undo();
        H().Evaluate();
        const Mesh undone = WallMesh(first.drive.Doc(), at + "/undone");
        const std::string du = Difference(base, undone);
        EXPECT_EQ(du, "") << "undone";
        same_undone += du.empty();
        ASSERT_TRUE(H().DoRedo(first.drive.Doc()));
        H().RunPending();
        H().Evaluate();
        const Mesh redone = WallMesh(first.drive.Doc(), at + "/redone");
        const std::string dr = Difference(typed, redone);
        EXPECT_EQ(dr, "") << "redone";
        same_redone += dr.empty();
    }
    RecordProperty("orders_same", same_orders);
    RecordProperty("orders", orders);
    RecordProperty("orders_bitwise_same", bitwise_orders);
    RecordProperty("undone_same", same_undone);
    RecordProperty("redone_same", same_redone);
    RecordProperty("rings", rings);
    RecordProperty("point_sets_same", same_sets);
}

} // namespace WallOpeningOrder_scenario_test
