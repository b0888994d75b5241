#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/Buttons.h"

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/BTool.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "testing/AsrtDeath.h"
#include "testing/ButtonTesting.h"
#include "testing/FakeCamera.h"
#include "testing/OptTesting.h"
#include "testing/RecordingViewport.h"

namespace Buttons_test {

namespace {

using orbak_testing::ActiveBox;
using orbak_testing::FakeCameraEvent;
using orbak_testing::IntTag;
using orbak_testing::LiveOpt;
using orbak_testing::RecordingViewport;

// An event whose cursor and down point are set directly in view-plane
// coordinates.
class ButEvent : public FakeCameraEvent {
public:
    explicit ButEvent(Viewport* vp) : FakeCameraEvent(vp, Vec3<double>(0, 0, 10)) {}
    void At(const Vec2<double>& p)
    {
        m_pix_pnt = p;
        m_down_pnt = p;
    }
};

class ButTool : public BTool {
public:
    bool CalcViewBox(BBox2D<double>& box, const Viewport&) const override
    {
        if (!view_box.active)
            return false;
        box = view_box;
        return true;
    }
    BBox2D<double> view_box;
};

// A parallel view of pixel size 0.5 whose view box is centred on the view
// origin, a tool and an event in it. Points are given in pixels from the
// view box's lower right corner, (100, -50).
struct View {
    View()
    {
        vp.SetProj(e_PAxis(7));
        vp.SetPixSize(0.5);
        vp.SetViewBox(ActiveBox(-100, -50, 100, 50));
    }
    static Vec2<double> FromCorner(double left, double up) { return Vec2<double>(100 - left * 0.5, -50 + up * 0.5); }
    int DownAt(double left, double up)
    {
        ev.At(FromCorner(left, up));
        return tool.m_buttons.ProcessDown(ev);
    }
    ButGroup& Group() { return tool.m_buttons.m_cur.ObjM(); }

    LiveOpt opt;
    RecordingViewport vp;
    ButEvent ev{&vp};
    ButTool tool;
};

// The lines drawn in the button's colour (the shadows are black).
std::vector<RecordingViewport::Line2D> ColourLines(const RecordingViewport& vp)
{
    std::vector<RecordingViewport::Line2D> out;
    for (const RecordingViewport::Line2D& line : vp.lines2d) {
        if (line.colour != Viewport::kBlack)
            out.push_back(line);
    }
    return out;
}

// With the option defaults a one-cell button lies 38 to 2 pixels left of the
// lower right corner and 22 to 58 above it; hovered, its outline grows by
// 2.1 pixels on every side.
TEST(Buttons, OneCellButtonLiesInsetFromTheCornerAndGrowsWhenHovered)
{
    View v;
    std::unique_ptr<Tag> tag = IntTag(1);
    v.tool.AddTagBut(0, 0, 0, 0, 0, "on", tag.get());
    BBox2D<double> group_box;
    ASSERT_TRUE(v.Group().CalcBox(group_box, v.vp, &v.tool));
    BBox2D<double> box;
    ASSERT_TRUE(v.Group().Get(0).CalcBox(box, group_box, 0.5));
    EXPECT_DOUBLE_EQ(box.min.x, View::FromCorner(38, 0).x);
    EXPECT_DOUBLE_EQ(box.max.x, View::FromCorner(2, 0).x);
    EXPECT_DOUBLE_EQ(box.min.y, View::FromCorner(0, 22).y);
    EXPECT_DOUBLE_EQ(box.max.y, View::FromCorner(0, 58).y);

    v.ev.At(View::FromCorner(20, 40));
    EXPECT_EQ(v.tool.ProcessHover(v.ev), 5);
    v.tool.Draw(v.vp, false);
    const std::vector<RecordingViewport::Line2D> lines = ColourLines(v.vp);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].colour, Viewport::kWhite);
    const Vec2<double> lo = View::FromCorner(40.1, 19.9);
    const Vec2<double> hi = View::FromCorner(-0.1, 60.1);
    EXPECT_EQ(lines[0].a, v.vp.ViewToPix(lo));
    EXPECT_EQ(lines[1].a, v.vp.ViewToPix(Vec2<double>(hi.x, lo.y)));
    EXPECT_EQ(lines[2].a, v.vp.ViewToPix(hi));
    EXPECT_EQ(lines[3].a, v.vp.ViewToPix(Vec2<double>(lo.x, hi.y)));
    ASSERT_EQ(v.vp.texts.size(), 1u);
    EXPECT_EQ(v.vp.texts[0].text, "on");

    // Off the button the flags clear and the outline is the inset box.
    v.ev.At(View::FromCorner(60, 40));
    EXPECT_EQ(v.tool.ProcessHover(v.ev), 0);
    EXPECT_FALSE(v.Group().Get(0).IsHover());
    v.vp.Clear();
    v.tool.Draw(v.vp, false);
    EXPECT_EQ(ColourLines(v.vp)[0].a, v.vp.ViewToPix(View::FromCorner(38, 22)));
}

// The bounds of the inset box count as inside; the gap around it does not.
TEST(Buttons, PressHitsTheInsetBoxBoundsAndMissesTheGap)
{
    struct Case {
        double left, up;
        int answer;
    } const cases[] = {
        {38, 22, 2}, {2, 58, 2}, {20, 40, 2}, {38, 58, 2},
        {39, 40, 0}, {1, 40, 0},  {20, 21, 0}, {20, 59, 0}, {0.5, 20.5, 0},
    };
    for (const Case& c : cases) {
        View v;
        std::unique_ptr<Tag> tag = IntTag(0);
        v.tool.AddTagBut(0, 0, 0, 0, 0, "b", tag.get());
        EXPECT_EQ(v.DownAt(c.left, c.up), c.answer) << c.left << " " << c.up;
        EXPECT_EQ(tag->CellT<IntCell>().m_value, c.answer == 2 ? 1 : 0) << c.left << " " << c.up;
        EXPECT_EQ(tag->IsDirt(), c.answer == 2);
    }
}

// Each kind's state before a press and the tag's value after each of two
// presses on it; whether the first press marked the tag.
TEST(Buttons, EachKindActsOnItsTag)
{
    using Make = std::function<But*(Tag*, Tag*)>;
    const char* const texts[] = {"a", "b", "c"};
    struct Case {
        const char* name;
        Make make;
        int value;
        bool state;
        int first, second;
        bool marked;
        int second_tag;
    } const cases[] = {
        {"bool 0", [](Tag* t, Tag*) { return new BoolBut("x", 0, 0, 0, t); }, 0, false, 1, 0, true, 1},
        {"bool 1", [](Tag* t, Tag*) { return new BoolBut("x", 0, 0, 0, t); }, 1, true, 0, 1, true, 1},
        {"bool 2", [](Tag* t, Tag*) { return new BoolBut("x", 0, 0, 0, t); }, 2, true, 0, 1, true, 1},
        {"choice selected", [](Tag* t, Tag*) { return new ChoiceBut("x", 0, 0, 0, 2, t); }, 2, true, 2, 2, false, 1},
        {"choice other", [](Tag* t, Tag*) { return new ChoiceBut("x", 0, 0, 0, 2, t); }, 0, false, 2, 2, true, 1},
        {"pop 2", [&](Tag* t, Tag*) { return new PopChoiceBut("x", 0, 0, 0, texts, 3, t); }, 2, false, 0, 1, true, 1},
        {"incr at limit", [](Tag* t, Tag*) { return new IncrBut("x", 0, 0, 0, 3, t); }, 3, true, 3, 3, false, 1},
        {"incr below", [](Tag* t, Tag*) { return new IncrBut("x", 0, 0, 0, 3, t); }, 2, false, 3, 3, true, 1},
        {"decr at limit", [](Tag* t, Tag*) { return new DecrBut("x", 0, 0, 0, 0, t, nullptr); }, 0, true, 0, 0, false, 1},
        {"decr above", [](Tag* t, Tag*) { return new DecrBut("x", 0, 0, 0, 0, t, nullptr); }, 1, false, 0, 0, true, 1},
        {"decr switch", [](Tag* t, Tag* t2) { return new DecrBut("x", 0, 0, 0, 1, t, t2); }, 2, false, 1, 1, true, 0},
    };
    for (const Case& c : cases) {
        View v;
        std::unique_ptr<Tag> tag = IntTag(c.value);
        std::unique_ptr<Tag> tag2 = IntTag(1);
        But& but = v.Group().AddBut(c.make(tag.get(), tag2.get()));
        EXPECT_EQ(but.State(), c.state) << c.name;
        EXPECT_EQ(v.DownAt(20, 40), 2) << c.name;
        EXPECT_EQ(tag->CellT<IntCell>().m_value, c.first) << c.name;
        EXPECT_EQ(tag->IsDirt(), c.marked) << c.name;
        EXPECT_EQ(v.tool.m_buttons.ProcessUp(), 3) << c.name;
        EXPECT_EQ(v.DownAt(20, 40), 2) << c.name;
        EXPECT_EQ(tag->CellT<IntCell>().m_value, c.second) << c.name;
        EXPECT_EQ(tag2->CellT<IntCell>().m_value, c.second_tag) << c.name;
    }
}

// The pop-up button shows the text of its tag's value, which a press moves
// on; an enum tag reads and writes like an integer tag.
TEST(Buttons, PopChoiceTakesTheTextOfTheNewValueOnAnEnumTag)
{
    View v;
    std::unique_ptr<Tag> tag(new Tag("Side", nullptr, new ec_LRC(2)));
    const char* const texts[] = {"left", "right", "cent"};
    But& but = v.Group().AddBut(new PopChoiceBut("pop", 0, 0, 0, texts, 3, tag.get()));
    EXPECT_STREQ(but.Text(), "cent");
    EXPECT_EQ(v.DownAt(20, 40), 2);
    EXPECT_EQ(tag->CellT<ec_LRC>().Get(), 0);
    EXPECT_STREQ(but.Text(), "left");
    EXPECT_STREQ(but.m_text.String(), "left");
}

// A hidden button is neither laid out, drawn nor hit; a group of hidden
// buttons has no box at all.
TEST(Buttons, AllHiddenGroupDrawsAndTakesNothing)
{
    View v;
    std::unique_ptr<Tag> tag = IntTag(0);
    v.tool.AddTagBut(0, 0, 0, 0, 0, "a", tag.get()).ObjM().m_visible = false;
    v.tool.AddTagBut(0, 1, 0, 0, 0, "b", tag.get()).ObjM().m_visible = false;
    BBox2D<double> box;
    EXPECT_FALSE(v.Group().CalcBox(box, v.vp, &v.tool));
    v.tool.Draw(v.vp, false);
    EXPECT_TRUE(v.vp.lines2d.empty());
    EXPECT_TRUE(v.vp.texts.empty());
    for (double left = 2; left < 80; left += 4) {
        v.ev.At(View::FromCorner(left, 40));
        EXPECT_EQ(v.tool.ProcessHover(v.ev), 0);
        EXPECT_EQ(v.tool.m_buttons.ProcessDown(v.ev), 0);
    }
    EXPECT_EQ(tag->CellT<IntCell>().m_value, 0);
}

// After a press, drags answer 4 until the release answers 3; the next
// release and drag answer 0. With ButtonsEnabled off every answer is 0 and
// the pending press survives.
TEST(Buttons, PressDragReleaseAndTheEnabledSwitch)
{
    View v;
    std::unique_ptr<Tag> tag = IntTag(0);
    v.tool.AddTagBut(0, 0, 0, 0, 0, "b", tag.get());
    Buttons& set = v.tool.m_buttons;
    EXPECT_EQ(set.ProcessDrag(), 0);
    EXPECT_EQ(v.DownAt(20, 40), 2);
    EXPECT_TRUE(v.Group().Get(0).IsPress());
    EXPECT_EQ(set.ProcessDrag(), 4);
    EXPECT_EQ(set.ProcessDrag(), 4);

    IntCell& enabled = v.opt.Tree().GlobalM().ButtonsEnabledM();
    enabled.m_value = 0;
    v.ev.At(View::FromCorner(20, 40));
    EXPECT_EQ(set.ProcessHover(v.ev), 0);
    EXPECT_EQ(set.ProcessDown(v.ev), 0);
    EXPECT_EQ(set.ProcessDrag(), 0);
    EXPECT_EQ(set.ProcessUp(), 0);
    v.tool.Draw(v.vp, false);
    EXPECT_TRUE(v.vp.lines2d.empty());
    EXPECT_EQ(tag->CellT<IntCell>().m_value, 1);
    enabled.m_value = 1;

    EXPECT_EQ(set.ProcessUp(), 3);
    EXPECT_FALSE(v.Group().Get(0).IsPress());
    EXPECT_FALSE(v.Group().m_press);
    EXPECT_EQ(set.ProcessUp(), 0);
    EXPECT_EQ(set.ProcessDrag(), 0);
}

// The size codes cover 1 x 1, 2 x 2, 3 x 3 and 2 x 1 cells; the group is as
// large as its buttons' cells together, whatever their first column and row.
TEST(Buttons, SizeCodesSetTheCellsAndTheGroupSpansThem)
{
    struct Case {
        int size, w, h;
    } const cases[] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 2, 1}};
    for (const Case& c : cases) {
        View v;
        std::unique_ptr<Tag> tag = IntTag(0);
        v.tool.AddTagBut(-2, 5, c.size, 3, 1, "s", tag.get());
        BBox2D<double> box;
        ASSERT_TRUE(v.Group().CalcBox(box, v.vp, &v.tool));
        EXPECT_DOUBLE_EQ(box.max.x - box.min.x, c.w * 20.0) << c.size;
        EXPECT_DOUBLE_EQ(box.max.y - box.min.y, c.h * 20.0) << c.size;
        EXPECT_DOUBLE_EQ(box.max.x, 100);
        EXPECT_DOUBLE_EQ(box.min.y, -40);
    }
    // Two buttons side by side: the second lies one cell to the right.
    View v;
    std::unique_ptr<Tag> tag = IntTag(0);
    v.tool.AddTagBut(-1, 1, 0, 0, 0, "a", tag.get());
    v.tool.AddTagBut(0, 2, 0, 0, 0, "b", tag.get());
    BBox2D<double> group_box, a, b;
    ASSERT_TRUE(v.Group().CalcBox(group_box, v.vp, &v.tool));
    EXPECT_DOUBLE_EQ(group_box.min.x, 60);
    EXPECT_DOUBLE_EQ(group_box.max.y, 0);
    ASSERT_TRUE(v.Group().Get(0).CalcBox(a, group_box, 0.5));
    ASSERT_TRUE(v.Group().Get(1).CalcBox(b, group_box, 0.5));
    EXPECT_DOUBLE_EQ(b.min.x - a.min.x, 20);
    EXPECT_DOUBLE_EQ(b.min.y - a.min.y, 20);
}

// A group hangs on the tool's view box only while the tool answers one, and
// on no box for an unknown anchor kind.
TEST(Buttons, GroupAnchorsOnTheToolsBox)
{
    View v;
    std::unique_ptr<Tag> tag = IntTag(0);
    ButGroup& group = v.tool.m_buttons.AddGroup(1, 8, 8, 2, 0);
    group.AddBut(new BoolBut("t", 0, 0, 0, tag.get()));
    BBox2D<double> box;
    EXPECT_FALSE(group.CalcBox(box, v.vp, &v.tool));
    v.tool.view_box = ActiveBox(0, 0, 10, 10);
    ASSERT_TRUE(group.CalcBox(box, v.vp, &v.tool));
    // Centre on centre, one unit right, grown by a cell every way.
    EXPECT_DOUBLE_EQ(box.min.x, -14);
    EXPECT_DOUBLE_EQ(box.max.x, 26);
    EXPECT_DOUBLE_EQ(box.min.y, -15);
    EXPECT_DOUBLE_EQ(box.max.y, 25);
    group.m_anchor = 3;
    EXPECT_FALSE(group.CalcBox(box, v.vp, &v.tool));
}

TEST(Buttons, ProgrammingErrorsStop)
{
    View v;
    std::unique_ptr<Tag> tag = IntTag(0);
    EXPECT_ASRT(v.tool.AddTagBut(0, 0, 0, 1, 0, "x", tag.get()), "AddTagBut", "kind==0 || kind==3");

    std::unique_ptr<Tag> real(new Tag("R", nullptr, new DblCell));
    v.Group().AddBut(new BoolBut("d", 0, 0, 0, real.get()));
    EXPECT_ASRT(v.DownAt(20, 40), "AsrtInvalidRef", "\"Invalid reference!\" && false");

    BoolBut but("h", 0, 0, 0, tag.get());
    but.SetHover(true);
    EXPECT_ASRT(but.MouseHover(v.ev, ActiveBox(0, 0, 1, 1)), "MouseHover", "!IsHover()");

    v.tool.m_buttons.m_cur = nullptr;
    EXPECT_ASRT(v.tool.AddTagBut(0, 0, 0, 0, 0, "x", tag.get()), "AddTagBut", "m_buttons.m_cur.IsObj()");
}

} // namespace

} // namespace Buttons_test
