// Walls whose chains are edited under their openings, on the stand-in host,
// then every edit undone and redone: an angle or a length typed, a corner
// dragged, a point added to the end by a click or taken by "Delete last".
// Each opening stands on the segment it was drawn on, at its place along it,
// as long as the chain keeps that segment, and is refused while it does not;
// every wall read back from the host's OBJ files is closed, with one handle
// per opening through it, and loses what their rectangles cover; every state
// an undo or a redo reaches is the document the edits reached, byte for byte.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallChainPlace.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallOpeningsHarness.h"

namespace WallChainEdits_scenario_test {

namespace {

using namespace wall_openings;

constexpr Int32 kChoiceTool = 1037972;
// How near an opening may come to its segment's ends, and a corner's angle
// to a fold, after an edit: the mitres keep off the openings.
constexpr double kEndMargin = 0.5;
constexpr double kLeastCorner = 50 * std::numbers::pi / 180;

enum class Edit { Angle, Length, Drag, Add, DeleteLast };

const char* Name(Edit e)
{
    switch (e) {
    case Edit::Angle:
        return "angle typed";
    case Edit::Length:
        return "length typed";
    case Edit::Drag:
        return "corner dragged";
    case Edit::Add:
        return "point added";
    default:
        return "last deleted";
    }
}

// The wall as its chain is, and which of its points the chain tool holds
// active: a typed angle or length moves the last point only while it is.
struct State {
    WallCase c;
    int active = 0;
};

// An L or U wall along the axes, or a ring of four or an L of six corners,
// either way round; one to three openings on each segment, on either face,
// clear of the corners and of each other.
State MakeWall(std::uint32_t seed)
{
    std::uint32_t s = seed;
    State st;
    WallCase& c = st.c;
    c = SeededWall(s, 0.2, 0.3, 2.5, 2.9);
    const int kind = Pick(s, 4);
    V3 p{Round(Uniform(s, -1, 1), 0.1), 0, Round(Uniform(s, -1, 1), 0.1)};
    if (kind < 2) {
        int heading = Pick(s, 4);
        c.clicks.push_back(p);
        for (int k = 1; k < 3 + kind; k++) {
            p = p + kHeading[heading] * Round(Uniform(s, 3.4, 4.6), 0.1);
            c.clicks.push_back(p);
            heading = (heading + (Uniform(s, 0, 1) < 0.5 ? 1 : 3)) % 4;
        }
    } else {
        c.locked = true;
        const double a = Round(Uniform(s, 4.6, 6), 0.1), b = Round(Uniform(s, 4, 5), 0.1);
        if (kind == 2) {
            c.clicks = {p, p + V3{a, 0, 0}, p + V3{a, 0, b}, p + V3{0, 0, b}};
        } else {
            const double a2 = Round(Uniform(s, 2.6, a - 2.2), 0.1), b2 = Round(Uniform(s, 3.2, 4), 0.1);
            c.clicks = {p, p + V3{a, 0, 0}, p + V3{a, 0, b}, p + V3{a2, 0, b}, p + V3{a2, 0, b + b2},
                        p + V3{0, 0, b + b2}};
        }
        if (Uniform(s, 0, 1) < 0.5)
            std::reverse(c.clicks.begin() + 1, c.clicks.end());
    }
    AddSegments(c);
    st.active = int(c.clicks.size()) - 1;
    // Slots of at least 0.8, whose openings are 0.3 wide or more.
    AddOpeningsInSlots(c, s, 0.9, 0.8, 1.6);
    return st;
}

// Whether opening i stands in chain c: the chain keeps the segment it was
// drawn on between the same two points (drawn has the chain it was drawn on).
bool Stands(const WallCase& drawn, const WallCase& c, int i)
{
    const int k = drawn.openings[std::size_t(i)].seg;
    const int n0 = int(drawn.clicks.size()), n = int(c.clicks.size());
    return k < int(c.segs.size()) && (k + 1) % n0 == (k + 1) % n;
}

double Distance(const Segment& a, const Segment& b)
{
    // Segments in the plane: the least of the ends' distances to the other,
    // or 0 where they cross.
    const auto to = [](V3 p, const Segment& g) {
        const double t = std::clamp(Dot(p - g.start, g.dir), 0.0, g.length);
        const V3 d = p - (g.start + g.dir * t);
        return std::sqrt(Dot(d, d));
    };
    const auto side = [](const Segment& g, V3 p) {
        const V3 d = p - g.start;
        return g.dir.x * d.z - g.dir.z * d.x;
    };
    const V3 ae = a.start + a.dir * a.length, be = b.start + b.dir * b.length;
    if (side(a, b.start) * side(a, be) < 0 && side(b, a.start) * side(b, ae) < 0)
        return 0;
    return std::min({to(a.start, b), to(ae, b), to(b.start, a), to(be, a)});
}

// A chain the table keeps to: segments of at least 1.5, corners no sharper
// than kLeastCorner, segments that do not meet apart from their corners, and
// every standing opening clear of its segment's ends.
bool Sound(const WallCase& drawn, const WallCase& c)
{
    const int n = int(c.segs.size());
    for (int k = 0; k < n; k++) {
        const Segment& g = c.segs[std::size_t(k)];
        if (!(g.length >= 1.5))
            return false;
        if (k + 1 < n || c.locked) {
            const Segment& h = c.segs[std::size_t((k + 1) % n)];
            if (std::acos(std::clamp(-Dot(g.dir, h.dir), -1.0, 1.0)) < kLeastCorner)
                return false;
        }
        for (int j = k + 2; j < n; j++)
            if (!(c.locked && k == 0 && j == n - 1) && Distance(g, c.segs[std::size_t(j)]) < c.width + 0.4)
                return false;
    }
    for (int i = 0; i < int(drawn.openings.size()); i++) {
        const Opening& o = drawn.openings[std::size_t(i)];
        if (Stands(drawn, c, i) && o.u1 > c.segs[std::size_t(o.seg)].length - kEndMargin)
            return false;
    }
    return true;
}

void Resegment(WallCase& c)
{
    c.segs.clear();
    AddSegments(c);
}

// One edit of the kind asked for, when the wall allows one: the state it
// leaves, and false for none.
bool Plan(std::uint32_t& s, const WallCase& drawn, const State& now, Edit e, State& next, double& value)
{
    const int n = int(now.c.clicks.size());
    for (int tries = 0; tries < 8; tries++) {
        next = now;
        WallCase& c = next.c;
        switch (e) {
        case Edit::Angle:
            if (now.active != n - 1 || n < 3)
                return false;
            value = Round(Uniform(s, 70, 150), 1) * std::numbers::pi / 180;
            TurnLast(c, value);
            break;
        case Edit::Length: {
            if (now.active != n - 1)
                return false;
            const Segment& g = now.c.segs[std::size_t(n - 2)];
            value = Round(g.length * Uniform(s, 0.85, 1.3), 0.1);
            c.clicks[std::size_t(n - 1)] = g.start + g.dir * value;
            break;
        }
        case Edit::Drag: {
            // Outward along the segment before it, so that no opening of
            // that segment leaves it.
            const int i = now.c.locked ? Pick(s, n) : 1 + Pick(s, n - 1);
            const Segment& before = now.c.segs[std::size_t((i - 1 + n) % n)];
            value = i;
            c.clicks[std::size_t(i)] = c.clicks[std::size_t(i)] + before.dir * Round(Uniform(s, 0.3, 0.7), 0.1);
            next.active = i;
            break;
        }
        case Edit::Add: {
            if (now.c.locked)
                return false;
            const Segment& last = now.c.segs.back();
            const V3 left{-last.dir.z, 0, last.dir.x};
            const V3 p = c.clicks.back() + left * (Uniform(s, 0, 1) < 0.5 ? 1.0 : -1.0) * Round(Uniform(s, 3.2, 4.4), 0.1);
            const V3 d = p - c.clicks.front();
            if (Dot(d, d) < 1)
                continue;
            c.clicks.push_back(p);
            next.active = n;
            break;
        }
        default:
            // On a ring the first press opens it; on an open chain it takes
            // the last point.
            if (now.c.locked) {
                c.locked = false;
            } else {
                if (n < 3)
                    return false;
                c.clicks.pop_back();
            }
            next.active = int(c.clicks.size()) - 1;
            break;
        }
        Resegment(c);
        if (Sound(drawn, c))
            return true;
    }
    return false;
}

void Apply(Drawn& d, Node* wall, const State& now, const State& next, Edit e, double value)
{
    switch (e) {
    case Edit::Angle:
        d.drive.Set(wall, "Angle", value);
        break;
    case Edit::Length:
        d.drive.Set(wall, "Distance", value);
        break;
    case Edit::Drag: {
        const V3 from = now.c.clicks[std::size_t(value)], to = next.c.clicks[std::size_t(value)];
        d.drive.Tool(kChoiceTool);
        d.drive.Select(wall);
        d.drive.View(CAMERA_TOP, from, 0.01);
        d.drive.Press(from, &to);
        break;
    }
    case Edit::Add:
        d.drive.Tool(kChoiceTool);
        d.drive.Select(wall);
        d.drive.View(CAMERA_TOP, next.c.clicks.back(), 0.01);
        d.drive.Press(next.c.clicks.back());
        break;
    default:
        d.drive.PressButton(wall, "Delete last");
        break;
    }
    H().Evaluate();
}

// The wall of chain c as the openings that stand in it cut it, each at its
// place along its segment; the others refused, building nothing.
void ExpectState(const WallCase& drawn, const WallCase& c, Drawn& d, const std::string& dir, const char* step)
{
    SCOPED_TRACE(step);
    std::vector<std::pair<int, Rect>> cuts;
    for (int i = 0; i < int(d.openings.size()); i++) {
        Node* n = d.openings[std::size_t(i)];
        if (!Stands(drawn, c, i)) {
            EXPECT_EQ(H().PointCount(n->cache), 0) << n->name << " " << i;
            EXPECT_NE(n->build_message.find("segment"), std::string::npos) << n->build_message;
            continue;
        }
        const Segment& g = c.segs[std::size_t(d.segs[std::size_t(i)])];
        const Rect r = RectOf(n, g), was = d.rects[std::size_t(i)];
        EXPECT_NEAR(r.u0, was.u0, 1e-6) << "opening " << i;
        EXPECT_NEAR(r.u1, was.u1, 1e-6) << "opening " << i;
        EXPECT_NEAR(r.v0, was.v0, 1e-6) << "opening " << i;
        EXPECT_NEAR(r.v1, was.v1, 1e-6) << "opening " << i;
        cuts.push_back({d.segs[std::size_t(i)], r});
    }
    ExpectWall(c, d.drive.Doc(), cuts, dir, step);
}

} // namespace

// A seeded table of L, U and ring walls with windows and window-doors on
// both faces of every segment, each edited one to three times, then undone
// to the drawn wall and redone to the last edit; in shards, which run apart.
class WallChainEditTable : public ::testing::TestWithParam<int> {};

constexpr int kShards = 8;

TEST_P(WallChainEditTable, OpeningsKeepTheirSegmentsThroughEditsUndoAndRedo)
{
    Library library;
    orbak_testing::TempDir dir;
    const Edit kinds[] = {Edit::Angle, Edit::Length, Edit::Drag, Edit::Add, Edit::DeleteLast};
    const int cases = kUnderAsan ? 1 : 30;
    int edits_made = 0, refused_seen = 0;
    for (int c = 0; c < cases; c++) {
        const int k = GetParam() * cases + c;
        std::uint32_t s = 51000u + std::uint32_t(k) * 104729u;
        State st = MakeWall(s);
        const WallCase drawn = st.c;
        const std::string at = dir.File(std::to_string(k));
        Drawn d("edits " + std::to_string(k));
        {
            SCOPED_TRACE(drawn.Text());
            Draw(st.c, d, at, false);
        }
        ASSERT_FALSE(HasFatalFailure()) << drawn.Text();
        Node* wall = OfType(d.drive.Doc(), kWallType)[0];
        // The wall edited as the focus of the choice tool from the start: the
        // last opening drawn, the focus before, keeps its node where it is.
        d.drive.Tool(kChoiceTool);
        d.drive.Select(wall);
        H().Evaluate();
        std::vector<State> states{st};
        std::vector<std::vector<std::uint8_t>> docs{H().EncodeDocument(d.drive.Doc(), true)};
        std::string done;
        const int count = 1 + Pick(s, 3);
        for (int e = 0; e < count; e++) {
            const Edit kind = kinds[Pick(s, 5)];
            State next;
            double value = 0;
            if (!Plan(s, drawn, states.back(), kind, next, value))
                continue;
            done += std::string("; ") + Name(kind) + " " + std::to_string(value);
            Apply(d, wall, states.back(), next, kind, value);
            ASSERT_FALSE(HasFatalFailure());
            states.push_back(next);
            docs.push_back(H().EncodeDocument(d.drive.Doc(), true));
        }
        SCOPED_TRACE(drawn.Text() + done);
        const int m = int(states.size()) - 1;
        edits_made += m;
        for (int i = 0; i <= m; i++)
            for (int o = 0; o < int(drawn.openings.size()); o++)
                refused_seen += !Stands(drawn, states[std::size_t(i)].c, o);
        ExpectState(drawn, states.back().c, d, at + "/edited", "edited");
        for (int i = m - 1; i >= 0; i--) {
            d.drive.Undo();
            H().Evaluate();
            const std::string step = "undone to " + std::to_string(i);
            ExpectState(drawn, states[std::size_t(i)].c, d, at + "/undo" + std::to_string(i), step.c_str());
            EXPECT_TRUE(H().EncodeDocument(d.drive.Doc(), true) == docs[std::size_t(i)]) << step;
        }
        for (int i = 1; i <= m; i++) {
            H().DoRedo(d.drive.Doc());
            H().RunPending();
            H().Evaluate();
            const std::string step = "redone to " + std::to_string(i);
            ExpectState(drawn, states[std::size_t(i)].c, d, at + "/redo" + std::to_string(i), step.c_str());
            EXPECT_TRUE(H().EncodeDocument(d.drive.Doc(), true) == docs[std::size_t(i)]) << step;
        }
        std::filesystem::remove_all(at);
    }
    // Each shard reaches what it is for: edits on most walls, and openings
    // whose segment went.
    if (!kUnderAsan) {
        EXPECT_GT(edits_made, cases);
        EXPECT_GT(refused_seen, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, WallChainEditTable, ::testing::Range(0, kShards));

// Seeded walls (open chains, rectangles and L-shaped rings) with openings on
// either face of every segment, their width typed narrower or wider: each
// opening stays in the plane of its face, half the new width from the
// centre line, where it was along and up its segment, and the wall is the
// formula's wall of the new width less the openings; the wall then moved
// away by the Move utility, a corner dragged there, and the wall moved back
// keeps them on their faces and none refused; undone, each stands where it
// was drawn. The last two cases are a corner window on an L's outer face,
// past the corner, its middle before the corner and past it.
TEST(WallChainEdits, OpeningsStayOnTheirFacesWhenTheWidthIsTyped)
{
    Library library;
    orbak_testing::TempDir dir;
    int narrower = 0, wider = 0;
    const int seeded = kUnderAsan ? 2 : 16;
    for (int k = 0; k <= seeded + 1; k++) {
        std::uint32_t s = 83000u + std::uint32_t(k) * 104729u;
        const bool corner = k >= seeded;
        State st = MakeWall(s);
        if (corner) {
            st.c = SeededWall(s, 0.3, 0.3, 2.5, 2.5);
            st.c.clicks = {{0, 0, 0}, {4, 0, 0}, {4, 0, 1.4}};
            AddSegments(st.c);
            st.c.openings = {k == seeded ? Win(false, -1, 3.5, 4.3, 0.9, 1.7) : Win(false, -1, 3.75, 4.35, 0.9, 1.7)};
        }
        const WallCase drawn = st.c;
        const double width = corner ? 0.2 : Round(drawn.width * Uniform(s, 0.5, 1.8), 0.01);
        (width < drawn.width ? narrower : wider)++;
        SCOPED_TRACE(drawn.Text() + "; width " + std::to_string(width));
        const std::string at = dir.File(std::to_string(k));
        Drawn d("faces " + std::to_string(k));
        Draw(drawn, d, at, false);
        ASSERT_FALSE(HasFatalFailure());
        Node* wall = OfType(d.drive.Doc(), kWallType)[0];
        const auto expect_on_faces = [&](const WallCase& c, const char* step) {
            SCOPED_TRACE(step);
            for (std::size_t i = 0; i < d.openings.size(); i++) {
                const Segment& g = c.segs[std::size_t(d.segs[i])];
                const Opening& o = drawn.openings[i];
                DynamicArray<Vec3<double>> corners;
                ASSERT_TRUE(ToolOf(d.openings[i]).CalcCornerPnts(corners));
                for (int j = 0; j < corners.Count(); j++) {
                    const V3 p{corners.Get(j).x, corners.Get(j).y, corners.Get(j).z};
                    EXPECT_NEAR(Dot(p - g.start, FaceNormal(g, o.side)), c.width / 2, 1e-9) << i;
                }
                const Rect r = RectOf(d.openings[i], g);
                EXPECT_NEAR(r.u0, d.rects[i].u0, 1e-9) << i;
                EXPECT_NEAR(r.u1, d.rects[i].u1, 1e-9) << i;
                EXPECT_NEAR(r.v0, d.rects[i].v0, 1e-9) << i;
            }
        };
        d.drive.Set(wall, "Width", width);
        H().Evaluate();
        WallCase now = drawn;
        now.width = width;
        expect_on_faces(now, "width typed");
        // A corner window's drill crosses the corner: the wall stays one
        // closed ring of faces round a hole.
        const auto expect_wall = [&](const char* step) {
            if (!corner) {
                ExpectWall(now, d.drive.Doc(), d.Cuts(), at + "/" + step, step);
                return;
            }
            const Mesh m = MeshOf(WriteObjs(d.drive.Doc(), at + "/" + step), wall);
            EXPECT_TRUE(orbak_objcheck::IsClosed(m)) << step;
            EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), 0) << step;
        };
        expect_wall("width typed");
        // Moved away along x beside the wall, where nothing snaps, and back,
        // by a drag of pixels of no round size, which leaves the chain in
        // the node's frame a few last bits apart: the openings' tools take
        // their nodes' moves.
        const double away = Uniform(s, 3, 7);
        const auto move = [&](double from_x, double to_x) {
            d.drive.Select(wall);
            d.drive.View(CAMERA_TOP, {(from_x + to_x) / 2, 0, -40}, 0.0137);
            d.drive.Util("Move");
            d.drive.Press({from_x, 0, -40});
            d.drive.Press({to_x, 0, -40});
            H().Evaluate();
            d.drive.Tool(kChoiceTool);
            d.drive.Escape();
        };
        move(0, away);
        // The last corner dragged a little along its segment's line, which
        // changes no opening's room.
        const V3 shift{away, 0, 0};
        const V3 from = drawn.clicks.back(), before = drawn.clicks[drawn.clicks.size() - 2];
        const V3 dir_last = (from - before) * (1 / std::sqrt(Dot(from - before, from - before)));
        const V3 to = from + dir_last * 0.1;
        d.drive.Tool(kChoiceTool);
        d.drive.Select(wall);
        d.drive.View(CAMERA_TOP, (from + to) * 0.5 + shift, 0.004);
        const V3 moved_to = to + shift;
        d.drive.Press(from + shift, &moved_to);
        H().Evaluate();
        move(away, 0);
        now.clicks.back() = to;
        now.segs.clear();
        AddSegments(now);
        for (Node* o : d.openings)
            EXPECT_EQ(o->build_message, "") << o->name;
        expect_on_faces(now, "moved, corner dragged, moved back");
        expect_wall("moved, corner dragged, moved back");
        for (int step = 0; step < 4; step++) {
            d.drive.Undo();
            H().Evaluate();
        }
        expect_on_faces(drawn, "undone");
        std::filesystem::remove_all(at);
    }
    if (!kUnderAsan) {
        EXPECT_GT(narrower, 0);
        EXPECT_GT(wider, 0);
    }
}

namespace {

// The area a closed chain's wall covers between its offsets from and to
// (left of the chain, seen from above), by the shoelace formula over the two
// mitred offset rings: each corner of a ring where the offset lines of its
// two segments meet.
// The wall drawn, then its last corner's angle typed, and the case turned
// to match; the wall, or null when the drawing failed.
Node* DrawAndTurnLast(WallCase& c, Drawn& d, const std::string& at, double angle)
{
    Draw(c, d, at, false);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    Node* wall = OfType(d.drive.Doc(), kWallType)[0];
    d.drive.Set(wall, "Angle", angle);
    H().Evaluate();
    TurnLast(c, angle);
    return wall;
}

// Corner i of a closed chain's offset ring at off: where the offset lines
// of its two segments meet.
V3 RingCorner(const std::vector<V3>& p, int i, double off)
{
    const int n = int(p.size());
    const V3 a = p[std::size_t((i - 1 + n) % n)], b = p[std::size_t(i)], c = p[std::size_t((i + 1) % n)];
    const auto left = [](V3 from, V3 to) {
        const V3 d = to - from;
        const double l = std::sqrt(Dot(d, d));
        return V3{-d.z / l, 0, d.x / l};
    };
    const V3 n0 = left(a, b), n1 = left(b, c);
    // b + off (n0 + n1) / (1 + n0.n1) lies at off from both lines.
    return b + (n0 + n1) * (off / (1 + Dot(n0, n1)));
}

double RingArea(const std::vector<V3>& p, double from, double to)
{
    const int n = int(p.size());
    const auto shoelace = [&](double off) {
        std::vector<V3> ring;
        for (int i = 0; i < n; i++)
            ring.push_back(RingCorner(p, i, off));
        double twice = 0;
        for (int i = 0; i < n; i++) {
            const V3 u = ring[std::size_t(i)], v = ring[std::size_t((i + 1) % n)];
            twice += u.x * v.z - v.x * u.z;
        }
        return twice / 2;
    };
    return std::fabs(shoelace(to) - shoelace(from));
}

// The same between the ring's faces as they run: where a segment's offset
// runs backwards (a short segment at sharp corners, its mitres crossing),
// its neighbours' offsets meet instead, so the face does not cross itself.
double RingFaceArea(const std::vector<V3>& p, double from, double to)
{
    const int n = int(p.size());
    const auto face = [&](double off) {
        std::vector<V3> ring;
        for (int i = 0; i < n; i++)
            ring.push_back(RingCorner(p, i, off));
        for (int k = 0; k < int(ring.size()) && ring.size() > 3; k++) {
            const int m = int(ring.size()), k1 = (k + 1) % m;
            const V3 along = p[std::size_t((k + 1) % n)] - p[std::size_t(k % n)];
            if (m != n || Dot(ring[std::size_t(k1)] - ring[std::size_t(k)], along) > 0)
                continue;
            const V3 a0 = ring[std::size_t((k - 1 + m) % m)], a1 = ring[std::size_t(k)];
            const V3 b0 = ring[std::size_t(k1)], b1 = ring[std::size_t((k + 2) % m)];
            const V3 da = a1 - a0, db = b1 - b0, r = b0 - a0;
            const double t = (r.x * db.z - r.z * db.x) / (da.x * db.z - da.z * db.x);
            ring[std::size_t(k)] = a0 + da * t;
            ring.erase(ring.begin() + k1);
        }
        double twice = 0;
        for (std::size_t i = 0; i < ring.size(); i++) {
            const V3 u = ring[i], v = ring[(i + 1) % ring.size()];
            twice += u.x * v.z - v.x * u.z;
        }
        return twice / 2;
    };
    return std::fabs(face(to) - face(from));
}

// Whether two convex polygons in the plane (x, z) overlap by more than
// tol: no edge of either separates them.
bool Overlap(const std::vector<V3>& a, const std::vector<V3>& b, double tol)
{
    for (const std::vector<V3>* p : {&a, &b})
        for (std::size_t i = 0; i < p->size(); i++) {
            const V3 e = (*p)[(i + 1) % p->size()] - (*p)[i], n{-e.z, 0, e.x};
            double a0 = 1e300, a1 = -1e300, b0 = 1e300, b1 = -1e300;
            for (const V3& q : a)
                a0 = std::min(a0, Dot(q, n)), a1 = std::max(a1, Dot(q, n));
            for (const V3& q : b)
                b0 = std::min(b0, Dot(q, n)), b1 = std::max(b1, Dot(q, n));
            const double l = std::sqrt(Dot(n, n));
            if (std::min(a1, b1) - std::max(a0, b0) <= tol * l)
                return false;
        }
    return true;
}

// Whether the hole of an opening over u0..u1 of segment k of a closed
// chain, through the wall from face to face and beyond either face by
// beyond, reaches into the footprint of another segment. Its drill's
// stand-out ends where it would enter another wall: of it, only what the cut
// needs is kept clear.
bool HoleMeetsAnotherSegment(const std::vector<V3>& p, int k, double w, double u0, double u1, double beyond = 0)
{
    const int n = int(p.size());
    const V3 start = p[std::size_t(k)], d = p[std::size_t((k + 1) % n)] - start;
    const V3 dir = d * (1 / std::sqrt(Dot(d, d))), left{-dir.z, 0, dir.x};
    const double out = 0.5 * w + beyond;
    const std::vector<V3> hole{start + dir * u0 - left * out, start + dir * u1 - left * out,
                               start + dir * u1 + left * out, start + dir * u0 + left * out};
    for (int j = 0; j < n; j++) {
        if (j == k)
            continue;
        const std::vector<V3> quad{RingCorner(p, j, -w / 2), RingCorner(p, (j + 1) % n, -w / 2),
                                   RingCorner(p, (j + 1) % n, w / 2), RingCorner(p, j, w / 2)};
        if (Overlap(hole, quad, 1e-7))
            return true;
    }
    return false;
}

// Where along segment k of a closed chain both its faces, at from and to,
// run: from the later of their starts to the earlier of their ends.
std::pair<double, double> FaceRoom(const std::vector<V3>& p, int k, double from, double to)
{
    const int n = int(p.size());
    const V3 start = p[std::size_t(k)], d = p[std::size_t((k + 1) % n)] - start;
    const V3 dir = d * (1 / std::sqrt(Dot(d, d)));
    const auto along = [&](int i, double off) { return Dot(RingCorner(p, i % n, off) - start, dir); };
    return {std::max(along(k, from), along(k, to)), std::min(along(k + 1, from), along(k + 1, to))};
}

} // namespace

// Rings of four to six corners, their last corner's angle typed: the last
// point turns about the one before it, keeping the length of the segment
// between them, and the ring's solid is its height over the area between
// its offset rings.
TEST(WallChainEdits, AnAngleTypedOnARingMovesItsLastPointAndKeepsItsArea)
{
    Library library;
    orbak_testing::TempDir dir;
    const struct {
        std::vector<V3> clicks;
        double degrees;
    } rows[] = {
        {{{0, 0, 0}, {5, 0, 0}, {5, 0, 4}, {0, 0, 4}}, 80},
        {{{0, 0, 0}, {5, 0, 0}, {5, 0, 4}, {0, 0, 4}}, 120},
        {{{0, 0, 0}, {0, 0, 4}, {5, 0, 4}, {5, 0, 0}}, 100},
        {{{0, 0, 0}, {6, 0, 0}, {6, 0, 3}, {3, 0, 5}, {0, 0, 3}}, 110},
        {{{0, 0, 0}, {6, 0, 0}, {6, 0, 3}, {3, 0, 5}, {0, 0, 3}}, 140},
        {{{0, 0, 0}, {6, 0, 0}, {6, 0, 3}, {3, 0, 3}, {3, 0, 6}, {0, 0, 6}}, 75},
        {{{0, 0, 0}, {6, 0, 0}, {6, 0, 3}, {3, 0, 3}, {3, 0, 6}, {0, 0, 6}}, 130},
    };
    int k = 0;
    for (const auto& row : rows) {
        WallCase c;
        c.width = 0.3;
        c.height = 2.7;
        c.locked = true;
        c.clicks = row.clicks;
        AddSegments(c);
        SCOPED_TRACE(c.Text() + "; angle " + std::to_string(row.degrees));
        Drawn d("ring " + std::to_string(k));
        const std::string at = dir.File(std::to_string(k++));
        Node* wall = DrawAndTurnLast(c, d, at, row.degrees * std::numbers::pi / 180);
        ASSERT_NE(wall, nullptr);
        // The segment before the last point keeps its length and its angle.
        const std::size_t n = c.clicks.size();
        const V3 a = c.clicks[n - 3] - c.clicks[n - 2], b = c.clicks[n - 1] - c.clicks[n - 2];
        EXPECT_NEAR(std::acos(Dot(a, b) / std::sqrt(Dot(a, a) * Dot(b, b))) * 180 / std::numbers::pi, row.degrees,
                    1e-9);
        Resegment(c);
        // Centred, then on either side of the chain: the two sides take the
        // areas out to the width on either side, one each.
        std::vector<double> volumes;
        for (const int side : {2, 0, 1}) {
            d.drive.Set(wall, "Side", side);
            H().Evaluate();
            const Written w = WriteObjs(d.drive.Doc(), at + "/" + std::to_string(side));
            const Mesh m = MeshOf(w, wall);
            EXPECT_TRUE(orbak_objcheck::IsClosed(m)) << side;
            EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), 0) << side;
            volumes.push_back(orbak_objcheck::SignedVolume(m));
        }
        const double w = c.width;
        EXPECT_NEAR(volumes[0], c.height * RingArea(c.clicks, -w / 2, w / 2), 1e-9);
        const double out = c.height * RingArea(c.clicks, 0, w), in = c.height * RingArea(c.clicks, -w, 0);
        EXPECT_GT(std::fabs(out - in), 1e-3);
        EXPECT_NEAR(std::min(volumes[1], volumes[2]), std::min(out, in), 1e-9);
        EXPECT_NEAR(std::max(volumes[1], volumes[2]), std::max(out, in), 1e-9);
        std::filesystem::remove_all(at);
    }
}

// Rectangle rings with a window in the middle of each outer face, the last
// corner's angle typed: the closing segment shortens or grows, the corners
// at its ends and at the turned one sharpen or open, and at the sharpest
// the turned segment crosses the first. A window whose segment's faces
// both still run where it stood, its hole clear of the other segments'
// walls, stays there; one that would reach past where they run (the inner
// face's mitre at a sharp corner) keeps its share of the room beside it,
// and one over a crossing moves clear of it; one wider than that room is
// refused with a note. The wall is closed, with a handle per window kept,
// and loses the area between its offset rings less what the kept windows
// cover.
TEST(WallChainEdits, AnAngleTypedOnARingKeepsItsWindowsWithinTheirSegments)
{
    Library library;
    orbak_testing::TempDir dir;
    const double w = 0.3, h = 2.8, ww = 0.6, v0 = 0.9, v1 = 2.1;
    const struct {
        double a, b, angle;
        bool refused;
    } rows[] = {
        {8, 4, 1.3, false}, {8, 4, 1.5, false}, {8, 4, 2.0, false}, {8, 4, 2.5, false},
        {8, 2, 1.3, true},  {6, 3, 1.3, false}, {6, 3, 1.5, false}, {6, 3, 2.0, false},
        {6, 3, 2.5, false}, {8, 2, 2.0, false}, {8, 4, 0.5, false}, {8, 4, 0.8, false},
        {6, 3, 0.5, false}, {8, 2, 1.0, false}, {8, 2, 1.5, false},
    };
    int k = 0;
    for (const auto& row : rows) {
        WallCase c;
        c.width = w;
        c.height = h;
        c.locked = true;
        c.clicks = {{0, 0, 0}, {row.a, 0, 0}, {row.a, 0, row.b}, {0, 0, row.b}};
        AddSegments(c);
        const V3 middle{row.a / 2, 0, row.b / 2};
        for (int seg = 0; seg < 4; seg++) {
            const Segment& g = c.segs[std::size_t(seg)];
            const V3 at = g.start + g.dir * (g.length / 2) - middle;
            Opening o = Win(false, Dot(FaceNormal(g, 1), at) > 0 ? 1 : -1, g.length / 2 - ww / 2,
                            g.length / 2 + ww / 2, v0, v1);
            o.seg = seg;
            c.openings.push_back(o);
        }
        SCOPED_TRACE(c.Text() + "; angle " + std::to_string(row.angle));
        Drawn d("windowed ring " + std::to_string(k));
        const std::string at = dir.File(std::to_string(k++));
        Node* wall = DrawAndTurnLast(c, d, at, row.angle);
        ASSERT_NE(wall, nullptr);
        Resegment(c);
        // Each kept window within where its segment's faces run, its hole
        // clear of the other segments, where it stood when it still fits
        // there.
        for (int i = 0; i < 4; i++) {
            Node* o = d.openings[std::size_t(i)];
            if (H().PointCount(o->cache) == 0)
                continue;
            const auto [from, to] = FaceRoom(c.clicks, i, -w / 2, w / 2);
            const Rect r = RectOf(o, c.segs[std::size_t(i)]), was = d.rects[std::size_t(i)];
            EXPECT_GE(r.u0, from - 1e-9) << "window " << i;
            EXPECT_LE(r.u1, to + 1e-9) << "window " << i;
            EXPECT_FALSE(HoleMeetsAnotherSegment(c.clicks, i, w, r.u0, r.u1)) << "window " << i;
            if (was.u0 >= from && was.u1 <= to && !HoleMeetsAnotherSegment(c.clicks, i, w, was.u0, was.u1)) {
                EXPECT_NEAR(r.u0, was.u0, 1e-9) << "window " << i;
            }
        }
        const Written out = WriteObjs(d.drive.Doc(), at + "/angle");
        const Mesh m = MeshOf(out, wall);
        const int kept = row.refused ? 3 : 4;
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), -2 * kept);
        EXPECT_NEAR(orbak_objcheck::SignedVolume(m), h * RingArea(c.clicks, -w / 2, w / 2) - kept * ww * (v1 - v0) * w,
                    1e-9);
        int notes = 0;
        for (Node* o : Openings(d.drive.Doc()))
            notes += o->build_message.find("Refused: the wall's segment the window was placed on is now shorter "
                                           "than it.") != std::string::npos;
        EXPECT_EQ(notes, row.refused ? 1 : 0);
        std::filesystem::remove_all(at);
    }
}

namespace {

// An opening of a row: which segment of the ring, its stretch along it and
// up; on the ring's outer face.
struct Placed {
    int seg;
    double u0, u1, v0, v1;
    bool door = false;
};

// Whether two openings drilled through one segment share a storey: their
// heights overlap.
bool OneStorey(const Rect& a, const Rect& b) { return a.v0 < b.v1 - 1e-9 && b.v0 < a.v1 - 1e-9; }

// Where along segment k of a closed chain, within from..to, an opening's
// hole and beyond either face by beyond keep clear of the other segments'
// walls: the stretch from the middle that meets none, found by halving.
std::pair<double, double> ClearRoom(const std::vector<V3>& p, int k, double w, double from, double to,
                                    double beyond)
{
    const double middle = (from + to) / 2;
    const auto edge = [&](double far) {
        if (!(far < middle ? HoleMeetsAnotherSegment(p, k, w, far, middle, beyond)
                           : HoleMeetsAnotherSegment(p, k, w, middle, far, beyond)))
            return far;
        double in = middle, out = far;
        for (int i = 0; i < 60; i++) {
            const double t = (in + out) / 2;
            const bool meets = t < middle ? HoleMeetsAnotherSegment(p, k, w, t, middle, beyond)
                                          : HoleMeetsAnotherSegment(p, k, w, middle, t, beyond);
            (meets ? out : in) = t;
        }
        return in;
    };
    return {edge(from), edge(to)};
}

} // namespace

// Rectangle rings with two to four openings on one storey of a segment, or
// on two storeys, windows and window-doors, the segment changed under them:
// the last corner's angle typed, a corner dragged along the closing segment,
// the wall's width typed; then seeded ones. The openings of one storey of a
// segment go together in their order along it: where they still stand
// within where its faces run, they stay; where the room holds their run with
// its gaps, the run keeps them; where it does not, the run fills the room,
// its gaps shrunk; where the room is narrower than their widths, those past
// it are refused with the note. No two kept ones overlap, each is within its
// segment's faces, its hole clear of the other segments, and the wall is
// closed, with a handle per kept opening, and loses width x height x
// centre-line length less width x each kept opening's rectangle. Undone and
// redone, the same.
TEST(WallChainEdits, OpeningsOfOneStoreyOfASegmentAreCarriedTogether)
{
    Library library;
    orbak_testing::TempDir dir;
    enum class Change { Angle, Drag, Width };
    const double lower0 = 0.9, lower1 = 2.1, upper0 = 3.6, upper1 = 4.8;
    struct Row {
        std::string name;
        double a, b, h;
        Change change;
        double value;
        std::vector<Placed> openings;
        // How many are refused; -1 for seeded rows, which leave it to the
        // room, and to the mitres and other segments' walls at its ends.
        int refused;
        // For a width typed to bring the faces' end nearest the closing
        // segment's run to within this share of the wall's tolerance of it
        // (the value then left to the drawn run); none below 0.
        double near = -1;
    };
    std::vector<Row> rows = {
        {"two on each segment, the closing one's run shrunk", 8, 4, 8.4, Change::Angle, 1.3,
         {{0, 1.7, 2.3, lower0, lower1}, {0, 5.7, 6.3, lower0, lower1}, {1, 0.7, 1.3, lower0, lower1},
          {1, 2.7, 3.3, lower0, lower1}, {2, 1.7, 2.3, lower0, lower1}, {2, 5.7, 6.3, lower0, lower1},
          {3, 1.0, 1.6, lower0, lower1}, {3, 2.4, 3.0, lower0, lower1}}, 0},
        {"three on the closing segment, the last refused", 8, 4, 2.8, Change::Angle, 1.3,
         {{3, 0.7, 1.3, lower0, lower1}, {3, 1.7, 2.3, lower0, lower1}, {3, 2.7, 3.3, lower0, lower1}}, 1},
        {"three keeping their gaps", 8, 4, 2.8, Change::Angle, 1.5,
         {{3, 0.5, 1.0, lower0, lower1}, {3, 1.7, 2.2, lower0, lower1}, {3, 2.9, 3.4, lower0, lower1}}, 0},
        {"four, window-doors among windows", 8, 4, 2.8, Change::Angle, 1.4,
         {{3, 0.3, 0.8, lower0, lower1}, {3, 1.1, 1.9, 0.3, 2.3, true}, {3, 2.2, 2.7, lower0, lower1},
          {3, 3.0, 3.7, 0.3, 2.3, true}}, 1},
        {"two storeys, each run on its own", 8, 4, 5.6, Change::Angle, 1.3,
         {{3, 1.0, 1.6, lower0, lower1}, {3, 2.4, 3.0, lower0, lower1}, {3, 0.5, 1.1, upper0, upper1},
          {3, 2.9, 3.5, upper0, upper1}}, 0},
        {"two, a corner dragged along the closing segment", 8, 4, 2.8, Change::Drag, 1.8,
         {{3, 1.0, 1.6, lower0, lower1}, {3, 2.4, 3.0, lower0, lower1}, {2, 1.7, 2.3, lower0, lower1}}, 0},
        {"three and one above, a corner dragged", 8, 4, 5.6, Change::Drag, 1.5,
         {{3, 0.7, 1.3, lower0, lower1}, {3, 1.7, 2.3, lower0, lower1}, {3, 2.7, 3.3, lower0, lower1},
          {3, 0.4, 1.4, 3.0, 4.5}}, 1},
        {"two near the ends, the width typed", 6, 3, 2.8, Change::Width, 1.2,
         {{1, 0.25, 0.85, lower0, lower1}, {1, 2.15, 2.75, lower0, lower1}, {0, 1.0, 1.6, lower0, lower1}}, 0},
        {"three, the width typed", 6, 3, 2.8, Change::Width, 1.2,
         {{1, 0.2, 0.7, lower0, lower1}, {1, 1.0, 1.5, 0.3, 2.3, true}, {1, 1.8, 2.3, lower0, lower1}}, 0},
    };
    // Seeded: two to four on one storey of the closing segment, a third of
    // them window-doors, on a ring two storeys high two more above; the
    // last corner's angle or the width typed.
    for (std::uint32_t seed = 0; seed < (kUnderAsan ? 2u : 16u); seed++) {
        std::uint32_t s = 77000u + seed * 7919u;
        Row row{"seeded " + std::to_string(seed), Round(Uniform(s, 6, 9), 0.1), Round(Uniform(s, 3, 5), 0.1),
                Pick(s, 2) == 0 ? 2.8 : 5.6, Pick(s, 2) == 0 ? Change::Angle : Change::Width, 0, {}, -1};
        row.value = row.change == Change::Angle ? Round(Uniform(s, 1.2, 2.2), 0.01) : Round(Uniform(s, 0.4, 1.0), 0.01);
        for (const double floor : {0.0, 2.8}) {
            if (floor + 2.8 > row.h)
                break;
            const int n = 2 + Pick(s, floor == 0 ? 3 : 1);
            const double slot = (row.b - 0.6) / n;
            for (int i = 0; i < n; i++) {
                const bool door = Uniform(s, 0, 1) < 0.35;
                const double w = Round(Uniform(s, 0.4, std::min(0.8, slot - 0.2)), 0.01);
                const double u0 = Round(0.3 + slot * i + 0.1 + Uniform(s, 0, slot - 0.2 - w), 0.01);
                row.openings.push_back({3, u0, u0 + w, floor + (door ? 0.3 : lower0), floor + (door ? 2.3 : lower1), door});
            }
        }
        rows.push_back(row);
    }
    // Seeded: one to three on the closing segment, a width typed that brings
    // the nearer end of the faces to within a share of the wall's tolerance
    // of the run, which would leave a sliver of face there.
    for (std::uint32_t seed = 0; seed < (kUnderAsan ? 2u : 12u); seed++) {
        std::uint32_t s = 78000u + seed * 7919u;
        Row row{"seeded near an end " + std::to_string(seed), Round(Uniform(s, 6, 9), 0.1), Round(Uniform(s, 3, 5), 0.1),
                2.8, Change::Width, 0, {}, -1, Uniform(s, 0.1, 0.9)};
        const int n = 1 + Pick(s, 3);
        const double slot = (row.b - 0.6) / n;
        for (int i = 0; i < n; i++) {
            const bool door = Uniform(s, 0, 1) < 0.35;
            const double w = Round(Uniform(s, 0.4, std::min(0.8, slot - 0.2)), 0.01);
            const double u0 = Round(0.3 + slot * i + 0.1 + Uniform(s, 0, slot - 0.2 - w), 0.01);
            row.openings.push_back({3, u0, u0 + w, door ? 0.3 : lower0, door ? 2.3 : lower1, door});
        }
        rows.push_back(row);
    }
    // Seeded: three or four on one storey of the closing segment, its last
    // corner dragged towards the first until its faces leave the run's
    // widths and a hundredth or less of its gaps: the gaps share what is
    // left, none so narrow that the cut folds away the face between two.
    // The segment is long enough that the drag ends short of where the run
    // stood.
    for (std::uint32_t seed = 0; seed < (kUnderAsan ? 2u : 12u); seed++) {
        std::uint32_t s = 79000u + seed * 7919u;
        Row row{"seeded squeezed " + std::to_string(seed), Round(Uniform(s, 6, 9), 0.1), Round(Uniform(s, 6, 7), 0.1),
                2.8, Change::Drag, 0, {}, -1};
        const int n = 3 + Pick(s, 2);
        double u = Round(Uniform(s, 0.3, 0.5), 0.01), widths = 0, gaps = 0;
        for (int i = 0; i < n; i++) {
            const bool door = Uniform(s, 0, 1) < 0.35;
            const double w = Round(Uniform(s, 0.4, 0.55), 0.01);
            row.openings.push_back({3, u, u + w, door ? 0.3 : lower0, door ? 2.3 : lower1, door});
            widths += w;
            const double gap = Round(Uniform(s, 0.1, 0.2), 0.01);
            u += w + gap;
            if (i + 1 < n)
                gaps += gap;
        }
        const double room = widths + gaps * Uniform(s, 0.002, 0.02);
        double lo = 0.5, hi = row.b - u;
        for (int i = 0; i < 60; i++) {
            row.value = (lo + hi) / 2;
            const auto [from, to] =
                FaceRoom({{0, 0, 0}, {row.a, 0, 0}, {row.a, 0, row.b}, {0, 0, row.value}}, 3, -0.15, 0.15);
            (to - from < room ? lo : hi) = row.value;
        }
        rows.push_back(row);
    }
    int k = 0;
    for (const auto& row : rows) {
        WallCase c;
        c.width = 0.3;
        c.height = row.h;
        c.locked = true;
        c.clicks = {{0, 0, 0}, {row.a, 0, 0}, {row.a, 0, row.b}, {0, 0, row.b}};
        AddSegments(c);
        const V3 middle{row.a / 2, 0, row.b / 2};
        for (const Placed& p : row.openings) {
            const Segment& g = c.segs[std::size_t(p.seg)];
            const V3 at = g.start + g.dir * (g.length / 2) - middle;
            Opening o = Win(p.door, Dot(FaceNormal(g, 1), at) > 0 ? 1 : -1, p.u0, p.u1, p.v0, p.v1);
            o.seg = p.seg;
            c.openings.push_back(o);
        }
        SCOPED_TRACE(std::string(row.name) + ": " + c.Text());
        const WallCase drawn = c;
        Drawn d("storey run " + std::to_string(k));
        const std::string at = dir.File(std::to_string(k++));
        Draw(c, d, at, false);
        ASSERT_FALSE(HasFatalFailure());
        Node* wall = OfType(d.drive.Doc(), kWallType)[0];
        switch (row.change) {
        case Change::Angle:
            d.drive.Set(wall, "Angle", row.value);
            TurnLast(c, row.value);
            break;
        case Change::Drag: {
            // The last corner dragged towards the first, shortening the
            // closing segment to the value; the view shows both ends, and
            // the drag ends over none of the openings, whose handles snap.
            const V3 from = c.clicks[3], to{0, 0, row.value};
            d.drive.Tool(kChoiceTool);
            d.drive.Select(wall);
            d.drive.View(CAMERA_TOP, (from + to) * 0.5, 0.01);
            d.drive.Press(from, &to);
            c.clicks[3] = to;
            break;
        }
        case Change::Width: {
            double width = row.value;
            if (row.near >= 0) {
                // The ring's corners are square: its faces end half the
                // width from each corner; the tolerance is a ten-thousandth
                // of the wall's diagonal, which the width widens.
                double margin = 1e300;
                for (std::size_t i = 0; i < d.openings.size(); i++)
                    if (d.segs[i] == 3)
                        margin = std::min({margin, d.rects[i].u0, row.b - d.rects[i].u1});
                for (int i = 0; i < 3; i++)
                    width = 2 * (margin - row.near * std::hypot(row.a + width, row.b + width, row.h) / 10000);
            }
            d.drive.Set(wall, "Width", width);
            c.width = width;
            break;
        }
        }
        H().Evaluate();
        Resegment(c);
        const double w = c.width;
        // The kept ones, by segment, as they stand and as they were drawn.
        std::vector<std::vector<std::pair<Rect, Rect>>> kept(4);
        int refused = 0;
        for (std::size_t i = 0; i < d.openings.size(); i++) {
            Node* o = d.openings[i];
            if (H().PointCount(o->cache) == 0) {
                refused++;
                EXPECT_NE(o->build_message.find("Refused: the wall's segment the window"), std::string::npos)
                    << o->build_message;
                EXPECT_NE(o->build_message.find("placed on is now shorter than it."), std::string::npos)
                    << o->build_message;
                continue;
            }
            kept[std::size_t(d.segs[i])].push_back({RectOf(o, c.segs[std::size_t(d.segs[i])]), d.rects[i]});
        }
        if (row.refused >= 0) {
            EXPECT_EQ(refused, row.refused);
        }
        double cut = 0;
        // The wall's tolerance: no kept one of a run brought near its faces'
        // ends leaves a piece of face narrower than that there, which the
        // cut would fold into the face beyond.
        const double tol = std::hypot(row.a + w, row.b + w, row.h) / 10000;
        const Written out = WriteObjs(d.drive.Doc(), at + "/changed");
        const Mesh m = MeshOf(out, wall);
        // The tolerance the carry took, from the wall's box now.
        double box[2][3] = {{1e300, 1e300, 1e300}, {-1e300, -1e300, -1e300}};
        for (const auto& v : m.v)
            for (int k = 0; k < 3; k++)
                box[0][k] = std::min(box[0][k], v[std::size_t(k)]), box[1][k] = std::max(box[1][k], v[std::size_t(k)]);
        const double carry_tol = std::hypot(box[1][0] - box[0][0], box[1][1] - box[0][1], box[1][2] - box[0][2]) / 10000;
        for (int seg = 0; seg < 4; seg++) {
            SCOPED_TRACE("segment " + std::to_string(seg));
            auto& on = kept[std::size_t(seg)];
            std::sort(on.begin(), on.end(), [](const auto& x, const auto& y) { return x.second.u0 < y.second.u0; });
            const auto [from, to] = FaceRoom(c.clicks, seg, -w / 2, w / 2);
            for (std::size_t i = 0; i < on.size(); i++) {
                const Rect& r = on[i].first;
                cut += (r.u1 - r.u0) * (r.v1 - r.v0);
                EXPECT_GE(r.u0, from - 1e-9);
                EXPECT_LE(r.u1, to + 1e-9);
                if (row.near >= 0) {
                    EXPECT_FALSE(r.u0 - from > 1e-9 && r.u0 - from < tol) << i << " " << r.u0 - from;
                    EXPECT_FALSE(to - r.u1 > 1e-9 && to - r.u1 < tol) << i << " " << to - r.u1;
                }
                EXPECT_FALSE(HoleMeetsAnotherSegment(c.clicks, seg, w, r.u0, r.u1)) << i;
                EXPECT_NEAR(r.v0, on[i].second.v0, 1e-9);
                EXPECT_NEAR(r.u1 - r.u0, on[i].second.u1 - on[i].second.u0, 1e-9);
                for (std::size_t j = 0; j < i; j++)
                    if (OneStorey(r, on[j].first)) {
                        EXPECT_TRUE(r.u0 >= on[j].first.u1 - 1e-9 || r.u1 <= on[j].first.u0 + 1e-9) << i << " " << j;
                        const double pillar = std::max(r.u0 - on[j].first.u1, on[j].first.u0 - r.u1);
                        EXPECT_FALSE(pillar > 1e-9 && pillar < tol) << i << " " << j << " " << pillar;
                    }
            }
            // Each storey's run: where it stood while it still stands within
            // the faces; else its gaps kept while the room holds them, or
            // the room filled. A seeded run may end at a stretch another
            // segment's wall covers, which moves its last one on.
            if (row.refused < 0)
                continue;
            std::vector<bool> seen(on.size(), false);
            for (std::size_t i = 0; i < on.size(); i++) {
                if (seen[i])
                    continue;
                std::vector<std::size_t> run{i};
                seen[i] = true;
                for (std::size_t r = 0; r < run.size(); r++)
                    for (std::size_t j = 0; j < on.size(); j++)
                        if (!seen[j] && OneStorey(on[run[r]].second, on[j].second)) {
                            seen[j] = true;
                            run.push_back(j);
                        }
                std::sort(run.begin(), run.end());
                const Rect &first = on[run.front()].second, &last = on[run.back()].second;
                if (first.u0 >= from && last.u1 <= to) {
                    for (std::size_t j : run)
                        EXPECT_NEAR(on[j].first.u0, on[j].second.u0, 1e-9) << j;
                } else if (last.u1 - first.u0 <= to - from) {
                    for (std::size_t j : run)
                        EXPECT_NEAR(on[j].first.u0 - on[run.front()].first.u0, on[j].second.u0 - first.u0, 1e-9)
                            << j;
                } else {
                    // Filled, from where both faces run to where its holes,
                    // and two tolerances past the faces of the drills' stand-
                    // out, keep clear of the other segments; where that
                    // leaves a sliver of face the cut folds (the tolerance
                    // by the sine of the corner's turn, at most four), twice
                    // that sliver short of the face's end.
                    auto [clear_from, clear_to] = ClearRoom(c.clicks, seg, w, from, to, 2 * carry_tol);
                    const std::size_t count = c.clicks.size();
                    const auto sliver = [&](int a, int b) {
                        const V3 p = c.clicks[std::size_t(a) % count], q = c.clicks[std::size_t(a + 1) % count],
                                 r = c.clicks[std::size_t(b) % count];
                        const V3 d0 = q - p, d1 = r - q;
                        const double sine = std::fabs(d0.x * d1.z - d0.z * d1.x) /
                                            std::sqrt(Dot(d0, d0) * Dot(d1, d1));
                        return std::min(carry_tol / sine, 4 * carry_tol);
                    };
                    const double at_from = sliver(seg + int(count) - 1, seg + 1), at_to = sliver(seg, seg + 2);
                    if (clear_from - from > 1e-9 && clear_from - from < at_from)
                        clear_from = from + 2 * at_from;
                    if (to - clear_to > 1e-9 && to - clear_to < at_to)
                        clear_to = to - 2 * at_to;
                    EXPECT_NEAR(on[run.front()].first.u0, clear_from, 1e-6);
                    EXPECT_NEAR(on[run.back()].first.u1, clear_to, 1e-6);
                }
            }
        }
        const int holes = int(d.openings.size()) - refused;
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), -2 * holes);
        // A seeded run that fills its room has its end ones' edges on the
        // mitres' corners of the inner face, which the wall's cut meets to
        // its tolerance.
        const double volume = RingFaceArea(c.clicks, -w / 2, w / 2) * row.h - w * cut;
        EXPECT_NEAR(orbak_objcheck::SignedVolume(m), volume, row.refused < 0 ? 1e-6 * volume : 1e-9);
        // Undone, each where it was drawn; redone, the same document,
        // whichever of a run's openings follows first.
        const std::vector<std::uint8_t> changed = H().EncodeDocument(d.drive.Doc(), true);
        d.drive.Undo();
        H().Evaluate();
        for (std::size_t i = 0; i < d.openings.size(); i++) {
            const Rect r = RectOf(d.openings[i], drawn.segs[std::size_t(d.segs[i])]);
            EXPECT_NEAR(r.u0, d.rects[i].u0, 1e-9) << "undone " << i;
            EXPECT_GT(H().PointCount(d.openings[i]->cache), 0) << "undone " << i;
        }
        H().DoRedo(d.drive.Doc());
        H().RunPending();
        H().Evaluate();
        EXPECT_TRUE(H().EncodeDocument(d.drive.Doc(), true) == changed) << "redone";
        std::filesystem::remove_all(at);
    }
}

} // namespace WallChainEdits_scenario_test

namespace WallChainEdits_scenario_test {

// Seeded rectangle rings with two to four openings on one storey of the
// closing segment: its last corner dragged towards the first, which squeezes
// the run, and the width typed, in either order. The drag gives each
// opening's frame back through its node, to its last bits; the run is
// carried from where it was drawn both ways, so the two walls' openings
// stand alike, whichever of them follows first after the drag.
TEST(WallChainEdits, ARunStandsWhereItsChainPutsItWhateverTheOrderOfEdits)
{
    Library library;
    orbak_testing::TempDir dir;
    for (std::uint32_t seed = 0; seed < (kUnderAsan ? 1u : 8u); seed++) {
        std::uint32_t s = 79000u + seed * 7919u;
        WallCase c;
        c.width = 0.3;
        c.height = 2.8;
        c.locked = true;
        const double a = Round(Uniform(s, 6, 9), 0.1), b = Round(Uniform(s, 3.5, 5), 0.1);
        c.clicks = {{0, 0, 0}, {a, 0, 0}, {a, 0, b}, {0, 0, b}};
        AddSegments(c);
        const int n = 2 + Pick(s, 3);
        const double slot = (b - 0.6) / n;
        for (int i = 0; i < n; i++) {
            const bool door = Uniform(s, 0, 1) < 0.35;
            const double w = Round(Uniform(s, 0.4, std::min(0.8, slot - 0.2)), 0.01);
            const double u0 = Round(0.3 + slot * i + 0.1 + Uniform(s, 0, slot - 0.2 - w), 0.01);
            Opening o = Win(door, 1, u0, u0 + w, door ? 0.3 : 0.9, door ? 2.3 : 2.1);
            o.seg = 3;
            c.openings.push_back(o);
        }
        const double to = Round(Uniform(s, 0.7, 0.85) * b, 0.01), width = Round(Uniform(s, 0.35, 0.5), 0.01);
        SCOPED_TRACE(c.Text() + "; dragged to " + std::to_string(to) + ", width " + std::to_string(width));
        std::vector<std::vector<Rect>> rects;
        for (const bool drag_first : {true, false}) {
            Drawn d("edit order " + std::to_string(seed));
            const std::string at = dir.File(std::to_string(seed) + (drag_first ? "d" : "w"));
            Draw(c, d, at, false);
            ASSERT_FALSE(HasFatalFailure());
            Node* wall = OfType(d.drive.Doc(), kWallType)[0];
            for (const bool drag : {drag_first, !drag_first}) {
                if (drag) {
                    const V3 from = c.clicks[3], end{0, 0, to};
                    d.drive.Tool(kChoiceTool);
                    d.drive.Select(wall);
                    // Close enough that nothing snaps the drag's end: the
                    // openings' frames stand elsewhere across the wall
                    // whether the width was typed before or after.
                    d.drive.View(CAMERA_TOP, (from + end) * 0.5, 0.004);
                    d.drive.Press(from, &end);
                } else {
                    d.drive.Set(wall, "Width", width);
                }
                H().Evaluate();
            }
            WallCase now = c;
            now.clicks[3] = {0, 0, to};
            now.segs.clear();
            AddSegments(now);
            rects.emplace_back();
            for (Node* o : d.openings)
                rects.back().push_back(H().PointCount(o->cache) == 0 ? Rect{-1, -1, -1, -1}
                                                                      : RectOf(o, now.segs[3]));
            std::filesystem::remove_all(at);
        }
        for (std::size_t i = 0; i < rects[0].size(); i++) {
            EXPECT_NEAR(rects[0][i].u0, rects[1][i].u0, 1e-9) << i;
            EXPECT_NEAR(rects[0][i].u1, rects[1][i].u1, 1e-9) << i;
            EXPECT_NEAR(rects[0][i].v0, rects[1][i].v0, 1e-9) << i;
        }
    }
}


namespace {

// The area between an open chain's faces at from and to: each face the
// chain's offset, its corners where the offset lines of their two segments
// meet, its ends square.
double BandArea(const std::vector<V3>& p, double from, double to)
{
    const int n = int(p.size());
    const auto left = [](V3 a, V3 b) {
        const V3 d = b - a;
        const double l = std::sqrt(Dot(d, d));
        return V3{-d.z / l, 0, d.x / l};
    };
    const auto corner = [&](int i, double off) {
        const V3 n0 = left(p[std::size_t(std::max(i - 1, 0))], p[std::size_t(std::max(i, 1))]);
        const V3 n1 = left(p[std::size_t(std::min(i, n - 2))], p[std::size_t(std::min(i + 1, n - 1))]);
        return p[std::size_t(i)] + (n0 + n1) * (off / (1 + Dot(n0, n1)));
    };
    std::vector<V3> outline;
    for (int i = 0; i < n; i++)
        outline.push_back(corner(i, to));
    for (int i = n - 1; i >= 0; i--)
        outline.push_back(corner(i, from));
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); i++) {
        const V3 u = outline[i], v = outline[(i + 1) % outline.size()];
        twice += u.x * v.z - v.x * u.z;
    }
    return std::fabs(twice) / 2;
}

} // namespace

// A seeded table of L and U walls turning either way at each corner, with
// windows and window-doors on both faces of every segment, drawn centred;
// then the wall put on the chain's left, its right, a width typed and a
// corner dragged outward along the segment before it. Each opening stays on
// its face (its plane at that face's offset now), where it was along and up
// its segment, and the wall is the area between its faces times its height
// less the width times each opening's rectangle, a hole each.
TEST(WallChainEdits, OpeningsStayOnTheirFacesOfAWallOnEitherSideOfItsChain)
{
    Library library;
    orbak_testing::TempDir dir;
    const int cases = kUnderAsan ? 2 : 8;
    for (int k = 0; k < cases; k++) {
        // The side and width typed last are the next wall's defaults: each
        // is drawn centred.
        Library::ResetDefaults();
        std::uint32_t s = 61000u + std::uint32_t(k) * 7919u;
        WallCase c = SeededWall(s, 0.2, 0.28, 2.5, 2.9);
        V3 p{Round(Uniform(s, -1, 1), 0.1), 0, Round(Uniform(s, -1, 1), 0.1)};
        int heading = Pick(s, 4);
        c.clicks.push_back(p);
        for (int i = 1; i < 3 + k % 2; i++) {
            p = p + kHeading[heading] * Round(Uniform(s, 3.2, 4.4), 0.1);
            c.clicks.push_back(p);
            heading = (heading + (Uniform(s, 0, 1) < 0.5 ? 1 : 3)) % 4;
        }
        AddSegments(c);
        AddOpeningsInSlots(c, s, 0.9, 0, 1e300);
        const double width = Round(Uniform(s, 0.26, 0.34), 0.01);
        const int corner = 1 + Pick(s, int(c.clicks.size()) - 1);
        const int side = Pick(s, 2);
        SCOPED_TRACE(c.Text() + "; side " + std::to_string(side) + ", width " + std::to_string(width) + ", point " +
                     std::to_string(corner) + " dragged");
        const std::string at = dir.File(std::to_string(k));
        Drawn d("sides " + std::to_string(k));
        Draw(c, d, at, false);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(d.openings.size(), c.openings.size());
        Node* wall = OfType(d.drive.Doc(), kWallType)[0];
        // The faces' offsets along the segments' left normals (seen from
        // above, as FaceNormal takes them) by side: Left, Right, Center.
        const auto band = [](int sd, double w) {
            return sd == 0 ? std::pair(0.0, w) : sd == 1 ? std::pair(-w, 0.0) : std::pair(-w / 2, w / 2);
        };
        const auto expect = [&](const WallCase& now, int sd, const std::string& step) {
            SCOPED_TRACE(step);
            const auto [from, to] = band(sd, now.width);
            double cut = 0;
            for (std::size_t i = 0; i < d.openings.size(); i++) {
                const Segment& g = now.segs[std::size_t(d.segs[i])];
                const Opening& o = c.openings[i];
                DynamicArray<Vec3<double>> corners;
                ASSERT_TRUE(ToolOf(d.openings[i]).CalcCornerPnts(corners));
                for (int j = 0; j < corners.Count(); j++) {
                    const V3 q{corners.Get(j).x, corners.Get(j).y, corners.Get(j).z};
                    EXPECT_NEAR(Dot(q - g.start, FaceNormal(g, o.side)), o.side > 0 ? to : -from, 1e-9) << i;
                }
                const Rect r = RectOf(d.openings[i], g);
                EXPECT_NEAR(r.u0, d.rects[i].u0, 1e-9) << i;
                EXPECT_NEAR(r.u1, d.rects[i].u1, 1e-9) << i;
                EXPECT_NEAR(r.v0, d.rects[i].v0, 1e-9) << i;
                EXPECT_NEAR(r.v1, d.rects[i].v1, 1e-9) << i;
                cut += (r.u1 - r.u0) * (r.v1 - r.v0);
            }
            const Mesh m = MeshOf(WriteObjs(d.drive.Doc(), at + "/" + step), wall);
            const double volume = now.height * BandArea(now.clicks, from, to) - now.width * cut;
            EXPECT_TRUE(orbak_objcheck::IsClosed(m));
            EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), 2 - 2 * long(d.openings.size()));
            EXPECT_NEAR(orbak_objcheck::SignedVolume(m), volume, 1e-9 * volume);
        };
        WallCase now = c;
        expect(now, 2, "drawn");
        for (const int sd : {0, 1}) {
            d.drive.Set(wall, "Side", sd);
            H().Evaluate();
            expect(now, sd, "side " + std::to_string(sd));
        }
        d.drive.Set(wall, "Side", side);
        d.drive.Set(wall, "Width", width);
        H().Evaluate();
        now.width = width;
        expect(now, side, "width typed");
        const Segment& before = now.segs[std::size_t(corner - 1)];
        const V3 to = now.clicks[std::size_t(corner)] + before.dir * Round(Uniform(s, 0.3, 0.6), 0.1);
        d.drive.Tool(kChoiceTool);
        d.drive.Select(wall);
        d.drive.View(CAMERA_TOP, now.clicks[std::size_t(corner)], 0.01);
        d.drive.Press(now.clicks[std::size_t(corner)], &to);
        H().Evaluate();
        now.clicks[std::size_t(corner)] = to;
        Resegment(now);
        expect(now, side, "dragged");
        std::filesystem::remove_all(at);
    }
}


// An L wall 0.3 wide, a corner window on its first segment's outer face from
// 0.25 before the centre line's end to 0.35 past it, drawn centred; then the
// wall put on the side of its chain away from that face, which leaves the
// window over the corner alone: its stretch along its segment (3.75..4) lies
// within the corner's 0.3. Its drill goes the wall's width through the
// corner, a notch in the corner's outer edge, not the length of the next
// segment's wall behind it, nor a tenth beyond the width into it.
TEST(WallChainEdits, ACornerWindowOverTheCornerAloneDrillsTheWallsWidth)
{
    Library library;
    orbak_testing::TempDir dir;
    WallCase c;
    c.width = 0.3;
    c.height = 2.5;
    c.clicks = {{0, 0, 0}, {4, 0, 0}, {4, 0, 1.4}};
    AddSegments(c);
    c.openings = {Win(false, -1, 3.75, 4.35, 0.9, 1.7)};
    const std::string at = dir.File("corner");
    Drawn d("corner alone");
    Draw(c, d, at, false);
    ASSERT_FALSE(HasFatalFailure());
    Node* wall = OfType(d.drive.Doc(), kWallType)[0];
    // The chain's left (+z along the first segment) is the inner side.
    d.drive.Set(wall, "Side", 0);
    H().Evaluate();
    const Mesh m = MeshOf(WriteObjs(d.drive.Doc(), at + "/left"), wall);
    const double w = c.width;
    EXPECT_TRUE(orbak_objcheck::IsClosed(m));
    EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), 2);
    EXPECT_NEAR(orbak_objcheck::SignedVolume(m), c.height * BandArea(c.clicks, 0, w) - 0.25 * w * 0.8, 1e-9);
}

} // namespace WallChainEdits_scenario_test
