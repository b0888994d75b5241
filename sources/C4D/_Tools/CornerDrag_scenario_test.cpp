// A wall's corners dragged by their handles with the choice tool in a top
// view of the stand-in host, as a user drags them: rings of four to eight
// corners and open L and U walls, drawn from any corner and either way
// round, every corner dragged in turn by a small vector. Only the dragged
// corner moves, by the drag, and the wall read back from the host's OBJ
// files is a closed solid of the centre line's length times its width and
// height. The same drag after the wall's width was typed and undone, or
// undone and redone, edits the wall and makes no new one.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallOpeningsHarness.h"

namespace CornerDrag_scenario_test {

namespace {

using namespace wall_openings;

constexpr Int32 kChoiceTool = 1037972;
// Units a pixel of the view a corner is dragged in.
constexpr double kDragScale = 0.01;

struct Layout {
    const char* name;
    bool locked;
    // The corners as (x, z) in units of the case's size s and depth t.
    std::vector<std::pair<double, double>> at;
};

// Rings of 4 to 8 corners (a chamfer makes the odd counts) and open L and U
// walls; x runs over a, z over b, the inner steps are fractions of both.
const Layout kLayouts[] = {
    {"rectangle", true, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    {"chamfered rectangle", true, {{0, 0}, {1, 0}, {1, 0.7}, {0.75, 1}, {0, 1}}},
    {"L ring", true, {{0, 0}, {1, 0}, {1, 0.45}, {0.5, 0.45}, {0.5, 1}, {0, 1}}},
    {"chamfered L ring", true, {{0, 0}, {1, 0}, {1, 0.45}, {0.5, 0.45}, {0.5, 1}, {0.2, 1}, {0, 0.7}}},
    {"notched ring", true, {{0, 0}, {1, 0}, {1, 1}, {0.7, 1}, {0.7, 0.5}, {0.3, 0.5}, {0.3, 1}, {0, 1}}},
    {"open L", false, {{0, 0}, {1, 0}, {1, 1}}},
    {"open U", false, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
};

// The layout at a seeded size and place, drawn from a seeded corner and
// either way round (a ring only; an open wall keeps its ends).
WallCase Seeded(const Layout& l, std::uint32_t& s)
{
    WallCase c = SeededWall(s, 0.2, 0.3, 2.5, 2.9);
    c.locked = l.locked;
    const double a = Round(Uniform(s, 5, 8), 0.1), b = Round(Uniform(s, 4, 6), 0.1);
    const V3 o{Round(Uniform(s, -3, 3), 0.1), 0, Round(Uniform(s, -3, 3), 0.1)};
    const int n = int(l.at.size());
    const bool back = Uniform(s, 0, 1) < 0.5;
    const int first = l.locked ? Pick(s, n) : back ? n - 1 : 0;
    for (int k = 0; k < n; k++) {
        const int i = ((back ? first - k : first + k) % n + n) % n;
        c.clicks.push_back(o + V3{Round(l.at[std::size_t(i)].first * a, 0.01), 0,
                                  Round(l.at[std::size_t(i)].second * b, 0.01)});
    }
    AddSegments(c);
    return c;
}

const NetTool& ChainOf(Node* wall)
{
    return static_cast<const WallObj&>(static_cast<C4dObject*>(wall->plugin)->GObjC()).NetT();
}

// The chain's points where the clicks say, each within a thousandth of a
// pixel.
void ExpectChain(const WallCase& c, Node* wall)
{
    const NetTool& tool = ChainOf(wall);
    ASSERT_EQ(tool.PointsCount(), int(c.clicks.size()));
    for (int i = 0; i < tool.PointsCount(); i++) {
        const Vec3<double>& p = tool.H(i);
        const V3& q = c.clicks[std::size_t(i)];
        EXPECT_NEAR(p.x, q.x, 1e-5) << "point " << i;
        EXPECT_NEAR(p.y, q.y, 1e-5) << "point " << i;
        EXPECT_NEAR(p.z, q.z, 1e-5) << "point " << i;
    }
}

void DragCorner(Drawn& d, Node* wall, V3 from, V3 to)
{
    d.drive.Tool(kChoiceTool);
    d.drive.Select(wall);
    d.drive.View(CAMERA_TOP, from, kDragScale);
    d.drive.Press(from, &to);
    H().Evaluate();
}

// An undo or a redo as the host runs it: the step, then the core message
// 604 to every message plug-in, since the host changed the document by
// itself.
void UndoOrRedo(Document* doc, bool redo)
{
    ASSERT_TRUE(redo ? H().DoRedo(doc) : H().DoUndo(doc));
    for (const auto& reg : H().Registry())
        if (reg->kind == orbak_host::RegKind::Message && reg->data != nullptr)
            static_cast<MessageData*>(reg->data)->CoreMessage(604, BaseContainer());
    H().RunPending();
    H().Evaluate();
}

} // namespace

// Each layout at three seeded sizes, places, start corners and directions;
// every corner dragged in turn, one after the other in the same document,
// by a vector of 10 to 20 pixels each way: the dragged corner lands where
// the drag let go, the others stay, and the wall is the ring (or the open
// wall) of the chain as it is now: closed, one handle for a ring, none for
// an open wall, of volume width times height times the centre line's
// length, which the mitred corners and square ends keep exact.
TEST(CornerDrag, EachCornerDraggedMovesThatCornerAlone)
{
    Library library;
    orbak_testing::TempDir dir;
    const int repeats = kUnderAsan ? 1 : 3;
    int k = 0;
    for (const Layout& l : kLayouts)
        for (int r = 0; r < repeats; r++, k++) {
            std::uint32_t s = 7300u + std::uint32_t(k) * 104729u;
            WallCase c = Seeded(l, s);
            SCOPED_TRACE(std::string(l.name) + ": " + c.Text());
            const std::string at = dir.File(std::to_string(k));
            Drawn d(l.name);
            Draw(c, d, at);
            ASSERT_FALSE(HasFatalFailure());
            Node* wall = OfType(d.drive.Doc(), kWallType)[0];
            ExpectChain(c, wall);
            for (int corner = 0; corner < int(c.clicks.size()); corner++) {
                const double sx = Uniform(s, 0, 1) < 0.5 ? -1 : 1, sz = Uniform(s, 0, 1) < 0.5 ? -1 : 1;
                const V3 by{sx * Round(Uniform(s, 0.1, 0.2), kDragScale), 0,
                            sz * Round(Uniform(s, 0.1, 0.2), kDragScale)};
                const V3 from = c.clicks[std::size_t(corner)];
                SCOPED_TRACE("corner " + std::to_string(corner) + " dragged by (" + std::to_string(by.x) + ", " +
                             std::to_string(by.z) + ")");
                DragCorner(d, wall, from, from + by);
                ASSERT_EQ(OfType(d.drive.Doc(), kWallType).size(), 1u);
                c.clicks[std::size_t(corner)] = from + by;
                c.segs.clear();
                AddSegments(c);
                ExpectChain(c, wall);
                ExpectWall(c, d.drive.Doc(), {}, at + "/" + std::to_string(corner), "dragged");
            }
        }
}

// A ring whose width was typed, then undone, or undone and redone: the
// host's undo and redo read the wall anew under its node, and the press on
// a corner still takes up that wall and drags its corner, with the width the
// step left; no new wall is started.
TEST(CornerDrag, ACornerDraggedAfterUndoOrRedoEditsTheWall)
{
    Library library;
    orbak_testing::TempDir dir;
    const struct {
        const char* name;
        bool redo;
        double width;
    } kSteps[] = {{"undone", false, 0.25}, {"undone and redone", true, 0.3}};
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.name);
        WallCase c;
        c.locked = true;
        c.width = 0.25;
        c.height = 2.8;
        c.clicks = {{-2, 0, -1.5}, {2, 0, -1.5}, {2, 0, 1.5}, {-2, 0, 1.5}};
        AddSegments(c);
        const std::string at = dir.File(step.redo ? "redone" : "undone");
        Drawn d(step.name);
        Draw(c, d, at);
        ASSERT_FALSE(HasFatalFailure());
        Node* wall = OfType(d.drive.Doc(), kWallType)[0];
        d.drive.Tool(kChoiceTool);
        d.drive.Set(wall, "Width", 0.3);
        UndoOrRedo(d.drive.Doc(), false);
        if (step.redo)
            UndoOrRedo(d.drive.Doc(), true);
        c.width = step.width;
        const V3 to = c.clicks[1] + V3{0.3, 0, -0.2};
        DragCorner(d, wall, c.clicks[1], to);
        ASSERT_EQ(OfType(d.drive.Doc(), kWallType).size(), 1u);
        c.clicks[1] = to;
        c.segs.clear();
        AddSegments(c);
        ExpectChain(c, wall);
        ExpectWall(c, d.drive.Doc(), {}, at + "/dragged", "dragged");
    }
}

// A ring with a window on each face, its last corner's angle typed, which
// carries the window of the closing segment along it, then opened by
// "Delete last", which refuses that window: a corner then dragged gives the
// windows their frames back through their nodes, and the refused one stays
// refused, building nothing, while the others cut the wall where they stood.
TEST(CornerDrag, ACornerDraggedOnARingDeleteLastOpenedKeepsItsClosingWindowRefused)
{
    Library library;
    orbak_testing::TempDir dir;
    WallCase c;
    c.locked = true;
    c.width = 0.3;
    c.height = 2.8;
    c.clicks = {{0, 0, 0}, {6, 0, 0}, {6, 0, 4}, {0, 0, 4}};
    AddSegments(c);
    for (int seg = 0; seg < 4; seg++) {
        const Segment& g = c.segs[std::size_t(seg)];
        const V3 at = g.start + g.dir * (g.length / 2) - V3{3, 0, 2};
        Opening o = Win(false, Dot(FaceNormal(g, 1), at) > 0 ? 1 : -1, g.length / 2 - 0.3, g.length / 2 + 0.3, 0.9,
                        2.1);
        o.seg = seg;
        c.openings.push_back(o);
    }
    Drawn d("opened ring");
    Draw(c, d, dir.File("drawn"), false);
    ASSERT_FALSE(HasFatalFailure());
    Node* wall = OfType(d.drive.Doc(), kWallType)[0];
    d.drive.Tool(kChoiceTool);
    d.drive.Select(wall);
    d.drive.Set(wall, "Angle", 1.9);
    H().Evaluate();
    TurnLast(c, 1.9);
    d.drive.PressButton(wall, "Delete last");
    H().Evaluate();
    c.locked = false;
    const V3 to = c.clicks[1] + V3{0.3, 0, -0.2};
    DragCorner(d, wall, c.clicks[1], to);
    c.clicks[1] = to;
    c.segs.clear();
    AddSegments(c);
    ExpectChain(c, wall);
    Node* closing = d.openings[3];
    EXPECT_EQ(H().PointCount(closing->cache), 0);
    EXPECT_NE(closing->build_message.find("segment the window was placed on is gone"), std::string::npos)
        << closing->build_message;
    std::vector<std::pair<int, Rect>> cuts;
    for (int i = 0; i < 3; i++)
        cuts.push_back({i, RectOf(d.openings[std::size_t(i)], c.segs[std::size_t(i)])});
    ExpectWall(c, d.drive.Doc(), cuts, dir.File("dragged"), "dragged");
}

} // namespace CornerDrag_scenario_test
