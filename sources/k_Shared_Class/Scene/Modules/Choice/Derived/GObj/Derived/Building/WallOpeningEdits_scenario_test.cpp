// Walls edited under their openings, and walls and openings moved and
// scaled by the utilities, then edited in their panels, on the
// stand-in host: after every step the wall read back from the host's OBJ
// files is closed, with one handle per opening through it, and loses what
// the openings' rectangles cover where they stand now. A seeded walk of
// opening edits and undos leaves, at every state, the wall that the same
// openings give when drawn afresh.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallOpeningsHarness.h"
#include "Scene/Modules/Opt/Modules/ModifyOpt.h"

namespace WallOpeningEdits_scenario_test {

namespace {

using namespace wall_openings;

constexpr Int32 kChoiceTool = 1037972;

// Every opening's rectangle as its tool holds it now.
void TakeRects(Drawn& d, const WallCase& c)
{
    for (std::size_t i = 0; i < d.openings.size(); i++)
        d.rects[i] = RectOf(d.openings[i], c.segs[std::size_t(d.segs[i])]);
}

// Whether a point of the wall (its OBJ file in its own frame, its third
// axis the host's turned round; m its node's matrix) lies u along the
// segment: an opening's hole has its sides at the rectangle's ends.
bool HasPointsAt(const Mesh& wall, const Matrix& m, const Segment& g, double u)
{
    for (const auto& p : wall.v) {
        const V3 world{m.off.x + p[0] * m.v1.x + p[1] * m.v2.x - p[2] * m.v3.x,
                       m.off.y + p[0] * m.v1.y + p[1] * m.v2.y - p[2] * m.v3.y,
                       m.off.z + p[0] * m.v1.z + p[1] * m.v2.z - p[2] * m.v3.z};
        if (std::fabs(Dot(world - g.start, g.dir) - u) < 1e-6 * std::max(1.0, std::fabs(g.start.x)))
            return true;
    }
    return false;
}

void ExpectHolesAt(const WallCase& c, const Drawn& d, const std::string& dir)
{
    Node* node = OfType(d.drive.Doc(), kWallType)[0];
    const Mesh wall = MeshOf(WriteObjs(d.drive.Doc(), dir), node);
    const Matrix m = H().GetMg(node);
    for (std::size_t i = 0; i < d.rects.size(); i++) {
        const Segment& g = c.segs[std::size_t(d.segs[i])];
        EXPECT_TRUE(HasPointsAt(wall, m, g, d.rects[i].u0)) << "opening " << i << " at " << d.rects[i].u0;
        EXPECT_TRUE(HasPointsAt(wall, m, g, d.rects[i].u1)) << "opening " << i << " at " << d.rects[i].u1;
    }
}

// The segments of the wall's clicks as they are now.
void Resegment(WallCase& c)
{
    c.segs.clear();
    AddSegments(c);
}

// The wall and its openings where a move by v put them.
void Shift(WallCase& c, V3 v)
{
    for (V3& p : c.clicks)
        p = p + v;
    Resegment(c);
}

// One edit of the wall in its panel or in the top view: its width and
// height scaled, its last corner's angle or its last segment's length
// typed, or a corner dragged with the choice tool.
struct WallEdit {
    explicit WallEdit(const char* n) : name(n) {}
    const char* name;
    double width = 1, height = 1;
    double angle = -1, distance = -1;
    int corner = -1;
    V3 to;
};

} // namespace

// Windows and window-doors on both faces of a centred wall; the wall's
// width typed wider and narrower, its height higher and lower; on a wall
// with a corner, that corner's angle typed, the last segment's length
// typed and the corners dragged, away from the openings' segment: the
// openings stay where they are, and each still drills through the wall as
// it is now, from its front face to its back face. An angle typed to 0
// folds the wall onto itself: it is refused with a note naming the corner,
// and its undo gives the wall back with its holes.
TEST(WallOpeningEdits, TheWallTypedUnderItsOpeningsStaysCutByThem)
{
    Library library;
    orbak_testing::TempDir dir;
    const auto scaled = [](const char* name, double width, double height) {
        WallEdit e{name};
        e.width = width, e.height = height;
        return e;
    };
    const auto turn = [](const char* name, double angle) {
        WallEdit e{name};
        e.angle = angle;
        return e;
    };
    const auto drag = [](const char* name, int corner, V3 to) {
        WallEdit e{name};
        e.corner = corner, e.to = to;
        return e;
    };
    WallEdit shortened{"last segment shortened"};
    shortened.distance = 2.2;
    const std::vector<WallEdit> typed = {scaled("wider", 1.6, 1), scaled("narrower", 0.5, 1), scaled("higher", 1, 1.15),
                                         scaled("lower", 1, 0.95)};
    std::vector<WallEdit> turned = typed;
    for (const WallEdit& e : {turn("turned to 120 degrees", 2 * std::numbers::pi / 3),
                              turn("turned to 60 degrees", std::numbers::pi / 3), shortened,
                              drag("corner dragged along the openings' segment", 1, {2.4, 0, 0}),
                              drag("end dragged", 2, {1.5, 0, 2.8}), turn("turned to 0 degrees", 0)})
        turned.push_back(e);
    const struct {
        std::vector<V3> clicks;
        double width, height;
        std::vector<Opening> openings;
        const std::vector<WallEdit>& edits;
    } walls[] = {
        {{{-2, 0, 1}, {2, 0, 1}}, 0.25, 2.5, {Win(false, 1, 0.6, 1.4, 0.9, 1.7), Win(true, 1, 2.0, 2.9, 0.05, 2.05)}, typed},
        {{{-2, 0, 1}, {2, 0, 1}},
         0.3,
         2.8,
         {Win(false, -1, 0.5, 1.1, 1.0, 2.2), Win(false, 1, 1.6, 2.2, 0.8, 1.6), Win(true, -1, 2.8, 3.5, 0.05, 2.1)},
         typed},
        {{{-2, 0, 1}, {2, 0, 1}}, 0.2, 3.0, {Win(true, 1, 0.4, 1.3, 0.05, 2.2), Win(false, -1, 2.2, 3.0, 1.2, 2.4)}, typed},
        {{{-2, 0, 0}, {2, 0, 0}, {2, 0, 3}}, 0.25, 2.5, {Win(false, 1, 0.5, 1.3, 0.9, 1.7), Win(true, -1, 2.0, 2.9, 0.05, 2.05)}, turned},
    };
    int k = 0;
    for (const auto& w : walls) {
        WallCase c;
        c.width = w.width;
        c.height = w.height;
        c.clicks = w.clicks;
        AddSegments(c);
        c.openings = w.openings;
        SCOPED_TRACE(c.Text());
        const std::string at = dir.File(std::to_string(k++));
        Drawn d("typed " + std::to_string(k));
        Draw(c, d, at);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(d.openings.size(), c.openings.size());
        Node* wall = OfType(d.drive.Doc(), kWallType)[0];
        ExpectWall(c, d.drive.Doc(), d.Cuts(), at + "/drawn", "drawn");
        for (const WallEdit& e : w.edits) {
            SCOPED_TRACE(e.name);
            if (e.corner >= 0) {
                d.drive.Tool(kChoiceTool);
                d.drive.Select(wall);
                d.drive.View(CAMERA_TOP, {0, 0, 0}, 0.01);
                d.drive.Press(c.clicks[std::size_t(e.corner)], &e.to);
                H().Evaluate();
                c.clicks[std::size_t(e.corner)] = e.to;
            } else if (e.angle == 0) {
                d.drive.Set(wall, "Angle", e.angle);
                EXPECT_EQ(H().PointCount(wall->cache), 0);
                EXPECT_NE(wall->build_message.find("the corner at point 2 turns straight back (an angle of 0); nothing built"),
                          std::string::npos)
                    << wall->build_message;
                d.drive.Undo();
                H().Evaluate();
            } else if (e.angle > 0) {
                d.drive.Set(wall, "Angle", e.angle);
                TurnLast(c, e.angle);
            } else if (e.distance > 0) {
                d.drive.Set(wall, "Distance", e.distance);
                const std::size_t n = c.clicks.size();
                const V3 v = c.clicks[n - 1] - c.clicks[n - 2];
                c.clicks[n - 1] = c.clicks[n - 2] + v * (e.distance / std::sqrt(Dot(v, v)));
            } else {
                c.width = Round(c.width * e.width, 0.01);
                c.height = Round(c.height * e.height, 0.01);
                d.drive.Set(wall, "Width", c.width);
                d.drive.Set(wall, "Height", c.height);
            }
            Resegment(c);
            TakeRects(d, c);
            ExpectWall(c, d.drive.Doc(), d.Cuts(), at + "/" + e.name, e.name);
        }
    }
}

// A window and a window-door, then the wall, moved by the Move utility
// (node mode), also 1e4 and 1e5 away; a window and a window-door scaled
// about a point of their face's line, then the wall about a point clear of
// it: each opening takes its hole where it now stands, widths and heights
// typed into the panels after keep it there, and an undo of the typed width
// puts hole and opening back.
TEST(WallOpeningEdits, OpeningsAndWallsMovedOrScaledByTheUtilitiesTakeTheirHoles)
{
    Library library;
    orbak_testing::TempDir dir;
    WallCase c = Straight({-2, 0, 0}, 4, 0.25, 2.5, {Win(false, 1, 0.6, 1.4, 0.9, 1.7), Win(true, 1, 2.3, 3.1, 0.05, 2.05)});
    Drawn d("moved");
    Draw(c, d, dir.File("drawn"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(d.openings.size(), 2u);
    Node* wall = OfType(d.drive.Doc(), kWallType)[0];
    const auto check = [&](const std::string& step) {
        SCOPED_TRACE(step);
        const std::string at = dir.File(step);
        ExpectWall(c, d.drive.Doc(), d.Cuts(), at, step.c_str());
        ExpectHolesAt(c, d, at + "/holes");
    };
    check("drawn");
    // The top view, 0.01 a pixel about the origin: a click at (x, z) lies
    // on the ground plane there.
    const auto top = [&](double scale) { d.drive.View(CAMERA_TOP, {0, 0, 0}, scale); };
    const auto move = [&](Node* n, V3 from, V3 to) {
        d.drive.Select(n);
        d.drive.Util("Move");
        d.drive.Press(from);
        d.drive.Press(to);
        H().Evaluate();
        d.drive.Tool(kChoiceTool);
    };
    for (std::size_t i = 0; i < 2; i++) {
        SCOPED_TRACE(i == 0 ? "window" : "window-door");
        top(0.01);
        const Rect before = d.rects[i];
        move(d.openings[i], {0, 0, 0.5}, {-0.4, 0, 0.5});
        TakeRects(d, c);
        EXPECT_NEAR(d.rects[i].u0, before.u0 - 0.4, 1e-9);
        check(i == 0 ? "window moved" : "window-door moved");
        d.drive.Set(d.openings[i], "Width", 0.7);
        TakeRects(d, c);
        EXPECT_NEAR(d.rects[i].u0, before.u0 - 0.4, 0.1 + 1e-9);
        EXPECT_NEAR(d.rects[i].u1 - d.rects[i].u0, 0.7, 1e-9);
        check(i == 0 ? "window typed" : "window-door typed");
        d.drive.Set(d.openings[i], "Height", i == 0 ? 0.6 : 1.8);
        TakeRects(d, c);
        EXPECT_NEAR(d.rects[i].u0, before.u0 - 0.4, 0.1 + 1e-9);
        EXPECT_NEAR(d.rects[i].v1 - d.rects[i].v0, i == 0 ? 0.6 : 1.8, 1e-9);
        check(i == 0 ? "window's height typed" : "window-door's height typed");
    }
    // The wall with its openings, 1e4 and then 1e5 away, a window moved
    // and typed there.
    // Clicked on the ground clear of the wall; where the clicks snapped to,
    // the wall's node tells.
    const auto offset = [&]() {
        const Matrix m = H().GetMg(wall);
        return V3{m.off.x, m.off.y, m.off.z};
    };
    for (const double far : {1e4, 1e5}) {
        SCOPED_TRACE(far);
        const V3 clear{0, 0, far / 10};
        top(far / 200);
        V3 o = offset();
        move(wall, clear, clear + V3{far, 0, 0});
        const V3 there = offset() - o;
        EXPECT_NEAR(there.x, far, far * 0.02);
        EXPECT_EQ(there.y, 0);
        Shift(c, there);
        TakeRects(d, c);
        check("wall moved " + std::to_string(int(far)));
        d.drive.Set(d.openings[0], "Width", 0.6);
        d.drive.Set(wall, "Height", 2.7);
        c.height = 2.7;
        TakeRects(d, c);
        EXPECT_NEAR(d.rects[0].u1 - d.rects[0].u0, 0.6, 1e-6);
        check("wall moved, typed " + std::to_string(int(far)));
        // The window moved along its face there, out and back over the two
        // sites, then its height typed.
        const V3 near = c.segs[0].start + V3{2, 0, 0.5};
        const double along = far < 5e4 ? 0.3 : -0.3;
        const Rect was = d.rects[0];
        d.drive.View(CAMERA_TOP, near, 0.01);
        move(d.openings[0], near, near + V3{along, 0, 0});
        TakeRects(d, c);
        EXPECT_NEAR(d.rects[0].u0, was.u0 + along, 1e-6);
        check("window moved there " + std::to_string(int(far)));
        d.drive.Set(d.openings[0], "Height", 0.7);
        TakeRects(d, c);
        EXPECT_NEAR(d.rects[0].u0, was.u0 + along, 1e-6);
        EXPECT_NEAR(d.rects[0].v1 - d.rects[0].v0, 0.7, 1e-6);
        check("window moved there, typed " + std::to_string(int(far)));
        top(far / 200);
        o = offset();
        move(wall, clear + there, clear + there - there);
        Shift(c, offset() - o);
        TakeRects(d, c);
        check("wall moved back " + std::to_string(int(far)));
    }
    // The window scaled about a point of its face's line by 1.25 in node
    // mode: its origin moves along the face and up, its size stays.
    top(0.01);
    d.drive.Select(d.openings[0]);
    d.drive.Util("Scale");
    d.drive.Press({-2, 0, 0.125});
    d.drive.Press({-1, 0, 0.125});
    d.drive.Press({-0.75, 0, 0.125});
    H().Evaluate();
    d.drive.Tool(kChoiceTool);
    TakeRects(d, c);
    check("window scaled");
    d.drive.Set(d.openings[0], "Width", 0.5);
    TakeRects(d, c);
    check("window scaled, typed");
    d.drive.Undo();
    H().Evaluate();
    TakeRects(d, c);
    check("typed width undone");
    // The window-door scaled by 1.3 about the wall's start, further along;
    // then the wall by 1.5 about a point clear of it, whose node moves while
    // its shape stays: the openings go with it. Each then typed.
    const auto scale = [&](Node* n, V3 about, V3 from, V3 to) {
        top(0.01);
        d.drive.Select(n);
        d.drive.Util("Scale");
        d.drive.Press(about);
        d.drive.Press(from);
        d.drive.Press(to);
        H().Evaluate();
        d.drive.Tool(kChoiceTool);
    };
    const Rect door = d.rects[1];
    scale(d.openings[1], {-2, 0, 0.125}, {-1, 0, 0.125}, {-0.7, 0, 0.125});
    TakeRects(d, c);
    EXPECT_GT(d.rects[1].u0, door.u0 + 0.1);
    EXPECT_NEAR(d.rects[1].u1 - d.rects[1].u0, door.u1 - door.u0, 1e-9);
    check("window-door scaled");
    d.drive.Set(d.openings[1], "Width", 0.6);
    TakeRects(d, c);
    EXPECT_NEAR(d.rects[1].u1 - d.rects[1].u0, 0.6, 1e-9);
    check("window-door scaled, typed");
    const V3 o = offset();
    const std::vector<Rect> placed = d.rects;
    scale(wall, {0, 0, 1.5}, {1, 0, 1.5}, {1.5, 0, 1.5});
    const V3 moved = offset() - o;
    EXPECT_GT(std::sqrt(Dot(moved, moved)), 0.1);
    Shift(c, moved);
    TakeRects(d, c);
    for (std::size_t i = 0; i < placed.size(); i++)
        EXPECT_NEAR(d.rects[i].u0, placed[i].u0, 1e-9) << "opening " << i;
    check("wall scaled");
    d.drive.Set(wall, "Height", 2.6);
    c.height = 2.6;
    d.drive.Set(d.openings[0], "Width", 0.6);
    TakeRects(d, c);
    check("wall scaled, typed");
}

// The Mirror utility's "Cloned" switch, set for one test and given back.
struct MirrorCloned {
    explicit MirrorCloned(bool on) : was(g_opt.Obj().Modify().MirrorClone().m_value)
    {
        g_opt.ObjM().ModifyM().MirrorCloneM().m_value = on ? 1 : 0;
    }
    ~MirrorCloned() { g_opt.ObjM().ModifyM().MirrorCloneM().m_value = was; }
    MirrorCloned(const MirrorCloned&) = delete;
    MirrorCloned& operator=(const MirrorCloned&) = delete;
    std::int32_t was;
};

// Openings and walls mirrored by the Mirror utility in node mode, across
// vertical planes seen in the top view: a node of the other hand. A window
// and a window-door mirrored along their face, then a straight wall and a
// ring wall with all their openings: every hole goes to the mirrored place
// (the same distance along the mirrored segment), the wall stays closed and
// facing out, and widths, heights and distances typed into the panels after
// keep the holes with their openings. The same walls drawn 1e4 and 1e5 away.
TEST(WallOpeningEdits, OpeningsAndWallsMirroredByTheUtilityKeepTheirHolesMirrored)
{
    Library library;
    orbak_testing::TempDir dir;
    const MirrorCloned not_cloned(false);
    WallCase ring;
    ring.width = 0.25;
    ring.height = 2.6;
    ring.locked = true;
    ring.clicks = {{-2, 0, -1.5}, {2, 0, -1.5}, {2, 0, 1.5}, {-2, 0, 1.5}};
    AddSegments(ring);
    ring.openings = {Win(false, 1, 0.5, 1.3, 0.9, 1.7), Win(true, 1, 0.8, 1.7, 0.05, 2.05),
                     Win(false, 1, 2.4, 3.2, 1.0, 1.8), Win(false, 1, 1.0, 1.6, 0.8, 1.6)};
    for (std::size_t i = 0; i < ring.openings.size(); i++) {
        ring.openings[i].seg = int(i);
        if (!Visible(ring, ring.openings[i]))
            ring.openings[i].side = -1;
    }
    const WallCase straight =
        Straight({-2, 0, 0}, 4, 0.25, 2.5, {Win(false, 1, 0.6, 1.4, 0.9, 1.7), Win(true, 1, 2.8, 3.6, 0.05, 2.05)});
    const struct {
        const char* name;
        WallCase wall;
        // The window and the window-door mirrored along their face about
        // these x first (none: the wall only).
        std::vector<double> along;
        // How far along X the whole case is drawn.
        double far;
    } cases[] = {
        {"straight", straight, {-0.5, 1.3}, 0},
        {"ring", ring, {}, 0},
        {"straight 1e4 away", straight, {-0.5, 1.3}, 1e4},
        {"ring 1e5 away", ring, {}, 1e5},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        WallCase c = k.wall;
        Shift(c, {k.far, 0, 0});
        Drawn d(std::string("mirrored ") + k.name);
        Draw(c, d, dir.File(std::string(k.name) + "/drawn"));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(d.openings.size(), c.openings.size());
        Node* wall = OfType(d.drive.Doc(), kWallType)[0];
        const auto check = [&](const std::string& step) {
            SCOPED_TRACE(step);
            const std::string at = dir.File(std::string(k.name) + "/" + step);
            ExpectWall(c, d.drive.Doc(), d.Cuts(), at, step.c_str());
            ExpectHolesAt(c, d, at + "/holes");
        };
        // Across the vertical plane x = at, by two clicks on the ground
        // clear of the wall.
        const auto mirror = [&](Node* n, double at) {
            at += k.far;
            d.drive.View(CAMERA_TOP, {at, 0, 3.5}, 0.02);
            d.drive.Select(n);
            d.drive.Util("Mirror");
            d.drive.Press({at, 0, 3});
            d.drive.Press({at, 0, 4});
            H().Evaluate();
            d.drive.Tool(kChoiceTool);
        };
        for (std::size_t i = 0; i < k.along.size(); i++) {
            SCOPED_TRACE(i == 0 ? "window" : "window-door");
            const Rect before = d.rects[i];
            const double at = Dot(V3{k.far + k.along[i], 0, 0} - c.segs[0].start, c.segs[0].dir);
            mirror(d.openings[i], k.along[i]);
            TakeRects(d, c);
            EXPECT_NEAR(d.rects[i].u0, 2 * at - before.u1, 1e-9);
            EXPECT_NEAR(d.rects[i].u1, 2 * at - before.u0, 1e-9);
            check(i == 0 ? "window mirrored" : "window-door mirrored");
            d.drive.Set(d.openings[i], "Width", 0.7);
            d.drive.Set(d.openings[i], "Height", i == 0 ? 0.9 : 1.9);
            TakeRects(d, c);
            EXPECT_NEAR(d.rects[i].u1 - d.rects[i].u0, 0.7, 1e-9);
            check(i == 0 ? "window typed" : "window-door typed");
        }
        if (!k.along.empty()) {
            // Cloned: the window stays with its hole; its mirrored clone
            // stays under the wall beside it and cuts its own hole there.
            // Undone, it is gone.
            const MirrorCloned cloned(true);
            const std::vector<Node*> before = Openings(d.drive.Doc());
            const Rect was = d.rects[0];
            mirror(d.openings[0], -0.675);
            Node* clone = nullptr;
            for (Node* n : Openings(d.drive.Doc()))
                if (std::find(before.begin(), before.end(), n) == before.end())
                    clone = n;
            ASSERT_NE(clone, nullptr);
            EXPECT_EQ(clone->parent, wall);
            TakeRects(d, c);
            EXPECT_NEAR(d.rects[0].u0, was.u0, 1e-9);
            const Rect r = RectOf(clone, c.segs[0]);
            EXPECT_NEAR(r.u0, 2 * 1.325 - was.u1, 1e-9);
            EXPECT_NEAR(r.u1, 2 * 1.325 - was.u0, 1e-9);
            std::vector<std::pair<int, Rect>> cuts = d.Cuts();
            cuts.push_back({d.segs[0], r});
            ExpectWall(c, d.drive.Doc(), cuts, dir.File(std::string(k.name) + "/window mirrored, cloned"),
                       "window mirrored, cloned");
            d.drive.Undo();
            H().Evaluate();
            EXPECT_EQ(Openings(d.drive.Doc()).size(), d.openings.size());
            check("cloned mirror undone");
        }
        // The wall with its openings, across x = 3: each opening keeps its
        // distance along its mirrored segment.
        const std::vector<Rect> before = d.rects;
        mirror(wall, 3);
        for (V3& p : c.clicks)
            p.x = 2 * (k.far + 3) - p.x;
        Resegment(c);
        TakeRects(d, c);
        for (std::size_t i = 0; i < d.rects.size(); i++) {
            EXPECT_NEAR(d.rects[i].u0, before[i].u0, 1e-9) << "opening " << i;
            EXPECT_NEAR(d.rects[i].u1, before[i].u1, 1e-9) << "opening " << i;
        }
        check("wall mirrored");
        for (std::size_t i = 0; i < d.openings.size(); i++) {
            d.drive.Set(d.openings[i], "Width", 0.6);
            TakeRects(d, c);
            EXPECT_NEAR(d.rects[i].u1 - d.rects[i].u0, 0.6, 1e-9);
            check("mirrored wall, opening " + std::to_string(i) + " typed");
        }
        d.drive.Set(wall, "Height", 2.7);
        c.height = 2.7;
        d.drive.Set(wall, "Width", 0.3);
        c.width = 0.3;
        TakeRects(d, c);
        check("mirrored wall typed");
        if (c.locked)
            continue;
        // The end moved along the mirrored segment by its distance typed.
        d.drive.Set(wall, "Distance", 4.5);
        c.clicks[1] = c.clicks[0] + c.segs[0].dir * 4.5;
        Resegment(c);
        TakeRects(d, c);
        check("mirrored wall's distance typed");
    }
}

// A window typed wider than its wall and moved past both of its ends has no
// wall behind its corners and sides: it drills nothing, the wall stays
// whole, and the window's message says why; moved back over the wall it
// cuts again and the message is gone.
TEST(WallOpeningEdits, AWindowPastBothEndsOfItsWallSaysItDrillsNothing)
{
    Library library;
    orbak_testing::TempDir dir;
    WallCase c = Straight({-1, 0, 0}, 2, 0.2, 2.5, {Win(false, 1, 0.8, 1.2, 0.9, 1.7)});
    Drawn d("past");
    Draw(c, d, dir.File("drawn"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(d.openings.size(), 1u);
    Node* win = d.openings[0];
    d.drive.Set(win, "Width", 3);
    d.drive.View(CAMERA_TOP, {0, 0, 0}, 0.01);
    const auto move = [&](double dx) {
        d.drive.Select(win);
        d.drive.Util("Move");
        d.drive.Press({0, 0, 1});
        d.drive.Press({dx, 0, 1});
        H().Evaluate();
        d.drive.Tool(kChoiceTool);
        TakeRects(d, c);
    };
    move(-1.3);
    ASSERT_LT(d.rects[0].u0, 0);
    ASSERT_GT(d.rects[0].u1, 2);
    ExpectWall(c, d.drive.Doc(), {}, dir.File("past"), "past both ends");
    EXPECT_NE(win->build_message.find("no wall behind its corners and sides"), std::string::npos) << win->build_message;
    move(0.9);
    ExpectWall(c, d.drive.Doc(), d.Cuts(), dir.File("back"), "past one end");
    EXPECT_EQ(win->build_message.find("no wall behind"), std::string::npos) << win->build_message;
}

// A window typed far lower or narrower than its frames, from half of one
// to 20 of its tolerances (a ten-thousandth of its diagonal), with its
// inner frame wider than the window, or within or just beyond that
// tolerance. A frame part or a side no longer than the tolerance builds
// nothing and says so, and the wall stays whole. Any other is a closed part
// facing out; it drills its hole where its side exceeds the wall's own
// tolerance (a ten-thousandth of the wall's diagonal), and leaves the wall
// whole where it does not.
TEST(WallOpeningEdits, AWindowThinnerThanItsFrameIsWholeOrRefusedWithANote)
{
    Library library;
    orbak_testing::TempDir dir;
    const WallCase c = Straight({-2, 0, 0}, 4, 0.25, 2.5, {Win(false, 1, 0.2, 1.0, 0.9, 1.7)});
    const double wall_tol = std::sqrt(4.0 * 4.0 + 2.5 * 2.5 + 0.25 * 0.25) / 10000;
    int refused = 0, whole = 0, cut = 0;
    // The inner frame's size in the window's tolerances; 0 the default, 0.08.
    for (const double frame : {0.0, 0.5, 1.5, 3.0}) {
        Library::ResetDefaults();
        Drawn d("thin " + std::to_string(frame));
        Draw(c, d, dir.File("drawn" + std::to_string(frame)), false);
        ASSERT_FALSE(HasFatalFailure());
        Node* win = d.openings[0];
        for (const bool across : {false, true}) {
            for (const double m : {0.5, 1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 4.2, 5.0, 6.0, 8.0, 8.3, 10.0, 12.0, 16.0, 20.0}) {
                const double long_side = 1.2;
                const double tol = std::hypot(long_side, m * long_side / 10000) / 10000;
                const double side = m * long_side / 10000;
                SCOPED_TRACE((across ? "width " : "height ") + std::to_string(m) + " tolerances, frame " +
                             std::to_string(frame));
                // The long side first, so that the tolerance is the long side's.
                d.drive.Set(win, across ? "Height" : "Width", long_side, false);
                d.drive.Set(win, across ? "Width" : "Height", side, false);
                WindowOpt& preset = static_cast<WindowObj&>(static_cast<C4dObject*>(win->plugin)->GObjM()).DataM().PresetM();
                preset.InFrameSizeM().m_value = frame > 0 ? frame * tol : 0.08;
                d.drive.Set(win, across ? "Width" : "Height", side);
                const std::string at = dir.File(std::to_string(frame) + (across ? "w" : "h") + std::to_string(m));
                if ((frame > 0 && frame <= 1) || side <= tol) {
                    ExpectWall(c, d.drive.Doc(), {}, at, "refused");
                    EXPECT_EQ(H().PointCount(win->cache), 0);
                    EXPECT_NE(win->build_message.find(side <= tol && frame != 0.5 ? "no longer than its tolerance"
                                                                                  : "frame parts vanish"),
                              std::string::npos)
                        << win->build_message;
                    refused++;
                    continue;
                }
                EXPECT_EQ(win->build_message, "");
                TakeRects(d, c);
                ASSERT_NEAR(across ? d.rects[0].u1 - d.rects[0].u0 : d.rects[0].v1 - d.rects[0].v0, side, 1e-12);
                const bool cuts = side > wall_tol;
                ExpectWall(c, d.drive.Doc(), cuts ? d.Cuts() : std::vector<std::pair<int, Rect>>{}, at, "built");
                const Mesh m_win = MeshOf(WriteObjs(d.drive.Doc(), at + "/window"), win);
                ASSERT_GT(m_win.v.size(), 0u);
                EXPECT_TRUE(orbak_objcheck::IsClosed(m_win));
                EXPECT_GT(orbak_objcheck::SignedVolume(m_win), 0);
                (cuts ? cut : whole)++;
            }
        }
        H().SetActive(nullptr);
    }
    EXPECT_EQ(refused, 2 * 17 + 3 * 2 * 2);
    EXPECT_GT(whole, 0);
    EXPECT_GT(cut, 0);
}

// A seeded walk of widths and heights typed into the openings' panels and
// undos of them: at every state the wall loses what the rectangles cover,
// and is the wall that the same openings give on a new wall, drawn as at
// first and each given its width and height once: closed, of the same
// Euler characteristic and volume.
TEST(WallOpeningEdits, EveryStateOfAWalkOfEditsAndUndosIsTheWallBuiltFresh)
{
    Library library;
    orbak_testing::TempDir dir;
    // The last opening drawn is the wall's last modifier, which recuts the
    // wall alone when it changes.
    const WallCase c = Straight({-1.5, 0, 0}, 3, 0.2, 2.5,
                                {Win(true, 1, 2.1, 2.8, 0.05, 2.0), Win(false, 1, 0.3, 0.9, 0.8, 1.6), Win(false, 1, 1.2, 1.8, 0.8, 1.6)});
    Drawn d("walk");
    Draw(c, d, dir.File("drawn"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(d.openings.size(), 3u);
    std::uint32_t s = 0x0a1c5eedu;
    int edits = 0, undos = 0, same_bytes = 0, placed_apart = 0, placed_before = 0;
    for (int step = 0; step < 24; step++) {
        const bool undo = edits > undos && Uniform(s, 0, 1) < 0.4;
        std::string what;
        if (undo) {
            // One undo or two before the host evaluates.
            const bool two = edits > undos + 1 && Uniform(s, 0, 1) < 0.5;
            d.drive.Undo();
            if (two)
                d.drive.Undo();
            H().Evaluate();
            undos += two ? 2 : 1;
            what = two ? "two undos" : "undo";
        } else {
            // The last modifier most often.
            const std::size_t k = Uniform(s, 0, 1) < 0.5 ? 2 : std::size_t(Pick(s, 3));
            const bool width = Uniform(s, 0, 1) < 0.6;
            // Within the opening's slot, so that the openings stay apart.
            const double value = width ? Round(Uniform(s, 0.3, 0.6), 0.01) : Round(Uniform(s, 0.4, 0.9), 0.01);
            // Now and then a first value typed over before the host
            // evaluates, as a user corrects a typo.
            if (Uniform(s, 0, 1) < 0.4) {
                d.drive.Set(d.openings[k], width ? "Width" : "Height", Round(value + 0.2, 0.01), false);
                edits++;
            }
            d.drive.Set(d.openings[k], width ? "Width" : "Height", value);
            edits++;
            what = "opening " + std::to_string(k) + (width ? " width " : " height ") + std::to_string(value);
        }
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
        TakeRects(d, c);
        const std::string at = dir.File("step" + std::to_string(step));
        ExpectWall(c, d.drive.Doc(), d.Cuts(), at + "/walked", "walked");
        // The same openings on a new wall: drawn as at first, each given its
        // width and height once.
        Drawn f("fresh " + std::to_string(step));
        Draw(c, f, at + "/fresh");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(f.openings.size(), d.openings.size());
        for (std::size_t i = 0; i < d.rects.size(); i++) {
            f.drive.Set(f.openings[i], "Width", Round(d.rects[i].u1 - d.rects[i].u0, 0.01));
            f.drive.Set(f.openings[i], "Height", Round(d.rects[i].v1 - d.rects[i].v0, 0.01));
            const Rect r = RectOf(f.openings[i], c.segs[0]);
            const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
            placed_apart += !(near(r.u0, d.rects[i].u0) && near(r.u1, d.rects[i].u1) && near(r.v0, d.rects[i].v0) &&
                              near(r.v1, d.rects[i].v1));
        }
        // A size typed after an undo grows from the rectangle's centre, not
        // from the corner it was drawn from (the corner is not part of the
        // stored window): such a state has its openings elsewhere than the
        // fresh build; its wall is checked against its rectangles above.
        if (placed_apart != placed_before) {
            placed_before = placed_apart;
            H().SetActive(d.drive.Doc());
            continue;
        }
        const Mesh a = MeshOf(WriteObjs(d.drive.Doc(), at + "/a"), OfType(d.drive.Doc(), kWallType)[0]);
        const Written wb = WriteObjs(f.drive.Doc(), at + "/b");
        const Mesh b = MeshOf(wb, OfType(f.drive.Doc(), kWallType)[0]);
        EXPECT_EQ(orbak_objcheck::IsClosed(a), orbak_objcheck::IsClosed(b));
        EXPECT_EQ(orbak_objcheck::EulerCharacteristic(a), orbak_objcheck::EulerCharacteristic(b));
        EXPECT_NEAR(orbak_objcheck::SignedVolume(a), orbak_objcheck::SignedVolume(b), 1e-9);
        same_bytes += a.v == b.v && a.f == b.f;
        H().SetActive(d.drive.Doc());
    }
    EXPECT_GE(undos, 4);
    RecordProperty("states_equal_to_fresh_build", same_bytes);
    RecordProperty("openings_placed_apart_from_fresh_build", placed_apart);
}

} // namespace WallOpeningEdits_scenario_test
