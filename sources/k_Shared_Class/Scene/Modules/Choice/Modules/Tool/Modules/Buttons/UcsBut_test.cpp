#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/UcsBut.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "testing/AsrtDeath.h"
#include "testing/ButtonTesting.h"
#include "testing/FakeCamera.h"
#include "testing/OptTesting.h"
#include "testing/RecordingViewport.h"

namespace UcsBut_test {

namespace {

using orbak_testing::ActiveBox;
using orbak_testing::DistTag;
using orbak_testing::FakeCameraEvent;
using orbak_testing::IntTag;
using orbak_testing::LiveOpt;
using orbak_testing::RecordingViewport;

// The smallest construction tool: a base handle and nothing else.
class StripTool : public CsTool {
public:
    bool HasBaseHnd() const { return true; }
    const Hnd& BaseHnd() const { return base; }

    Hnd base{Vec3<double>()};
};

CSys<double> Identity(const Vec3<double>& o)
{
    CSys<double> cs;
    cs.SetIdentity();
    cs.m_o = o;
    return cs;
}

// The top view (looking down Z) of pixel size 0.5, a tool whose work UCS is
// the world's XY plane, and a frame of the buttons' own at (10, 20, 0).
struct Strip {
    Strip()
    {
        vp.SetProj(e_PAxis(5));
        vp.SetPixSize(0.5);
        tool.WorkUcsM().CSysM() = Identity(Vec3<double>());
    }
    UcsBut& Add(int row, int col, int size, int type, int choice, const char* text, Tag* tag)
    {
        UcsBut* but = new UcsBut(row, col, size, type, choice, text, tag, &tool);
        but->m_visible = true;
        Container<UcsBut>& strip = tool.m_ucs_buts;
        strip.m_array = MoveItemToCont(strip.m_array, strip.m_count, strip.m_count_mem, but, 4);
        return *but;
    }
    bool PressAt(UcsBut& but, double x, double y)
    {
        ev.SetRay(BRay<double>(Vec3<double>(x, y, 5), Vec3<double>(0, 0, -1)));
        return but.ProcessDown(ev);
    }

    LiveOpt opt;
    RecordingViewport vp;
    FakeCameraEvent ev{&vp, Vec3<double>(0, 0, 100)};
    StripTool tool;
    CSys<double> own = Identity(Vec3<double>(10, 20, 0));
};

void ExpectNear(const Vec3<double>& got, const Vec3<double>& want, const std::string& what)
{
    EXPECT_NEAR(got.x, want.x, 1e-12) << what;
    EXPECT_NEAR(got.y, want.y, 1e-12) << what;
    EXPECT_NEAR(got.z, want.z, 1e-12) << what;
}

// Around a point the first corner lies 13 pixels back from the cell's
// 30-pixel step and one pixel above the plane; beside the construction it
// lies right of and below the handle box, rows counting downwards.
TEST(UcsBut, QuadAroundAPointAndBesideTheHandleBox)
{
    struct Case {
        const char* name;
        bool own;
        int row, col, size;
        Vec3<double> p0;
        double w, h;
    } const cases[] = {
        {"own 0 0", true, 0, 0, 0, Vec3<double>(3.5, 13.5, 0.5), 12.5, 12.5},
        {"own 1 -2", true, 1, -2, 1, Vec3<double>(10 - 36.5, 20 + 8.5, 0.5), 27.5, 27.5},
        {"own wide", true, 0, 0, 3, Vec3<double>(3.5, 13.5, 0.5), 27.5, 12.5},
        {"box 0 0", false, 0, 0, 2, Vec3<double>(4 + 12.5, -1 - 15, 0.5), 42.5, 42.5},
        {"box 1 1", false, 1, 1, 0, Vec3<double>(4 + 12.5 + 15, -1 - 30, 0.5), 12.5, 12.5},
    };
    for (const Case& c : cases) {
        Strip s;
        s.tool.m_hnd_box = ActiveBox(0, -1, 4, 2);
        std::unique_ptr<Tag> tag = IntTag(0);
        UcsBut& but = s.Add(c.row, c.col, c.size, 0, 0, "x", tag.get());
        if (c.own)
            but.m_csys = &s.own;
        Vec3<double> quad[5];
        ASSERT_TRUE(but.CalcQuad(quad, s.vp)) << c.name;
        ExpectNear(quad[0], c.p0, c.name);
        ExpectNear(quad[1], c.p0 + Vec3<double>(c.w, 0, 0), c.name);
        ExpectNear(quad[2], c.p0 + Vec3<double>(c.w, c.h, 0), c.name);
        ExpectNear(quad[3], c.p0 + Vec3<double>(0, c.h, 0), c.name);
        ExpectNear(quad[4], c.p0 + Vec3<double>(c.w / 2, c.h / 2 - 2, 0), c.name);
    }
}

// A linked handle moves the origin and keeps the axes; an empty or inactive
// handle box gives the unlinked buttons no place, so they are neither drawn
// nor hit.
TEST(UcsBut, HandleMovesTheOriginAndAnEmptyBoxGivesNoPlace)
{
    Strip s;
    std::unique_ptr<Tag> tag = IntTag(0);
    UcsBut& but = s.Add(0, 0, 0, 0, 0, "x", tag.get());
    CSys<double> tilted = Identity(Vec3<double>(10, 20, 0));
    tilted.m_i = Vec3<double>(0, 1, 0);
    tilted.m_j = Vec3<double>(-1, 0, 0);
    but.m_csys = &tilted;
    Hnd hnd(Vec3<double>(1, 2, 3));
    but.m_hnd = &hnd;
    CSys<double> cs;
    but.CalcObButCSys(cs);
    EXPECT_EQ(cs.m_o, Vec3<double>(1, 2, 3));
    EXPECT_EQ(cs.m_i, Vec3<double>(0, 1, 0));
    but.m_csys = nullptr;
    but.CalcObButCSys(cs);
    EXPECT_EQ(cs.m_i, Vec3<double>(1, 0, 0));
    Vec3<double> quad[5];
    EXPECT_TRUE(but.CalcQuad(quad, s.vp));

    but.m_hnd = nullptr;
    const BBox2D<double> boxes[] = {
        BBox2D<double>(),
        ActiveBox(1, 0, 0, 5),
    };
    for (const BBox2D<double>& box : boxes) {
        s.tool.m_hnd_box = box;
        EXPECT_FALSE(but.CalcQuad(quad, s.vp));
        s.vp.Clear();
        but.Draw(s.vp);
        EXPECT_TRUE(s.vp.lines2d.empty());
        for (double x = -50; x <= 50; x += 2.5)
            EXPECT_FALSE(s.PressAt(but, x, -10));
        EXPECT_EQ(tag->CellT<IntCell>().m_value, 0);
    }
}

// What a press inside does to the bound tag by kind, whether it marks the
// tag, and whether the button showed as on before.
TEST(UcsBut, PressActsOnTheTagByKind)
{
    struct Case {
        const char* name;
        int type, choice;
        double value;
        bool on;
        bool answer;
        double after;
        bool marked;
    } const cases[] = {
        {"toggle 0", 0, 0, 0, false, true, 1, true},
        {"toggle 1", 0, 0, 1, true, true, 0, true},
        {"toggle 2", 0, 0, 2, false, true, 0, true},
        {"increment", 1, 0, 5, true, true, 6, true},
        {"decrement 3", 2, 0, 3, true, true, 2, true},
        {"decrement 1", 2, 0, 1, true, true, 1, true},
        {"decrement 0", 2, 0, 0, true, true, 1, true},
        {"choice other", 3, 4, 2, false, true, 4, true},
        {"choice selected", 3, 4, 4, true, true, 4, true},
        {"reset 2.5", 4, 0, 2.5, true, true, 0, true},
        {"reset 0", 4, 0, 0, false, true, 0, false},
        {"unknown", 7, 0, 3, false, false, 3, false},
    };
    for (const Case& c : cases) {
        Strip s;
        std::unique_ptr<Tag> tag = c.type == 4 ? DistTag(c.value) : IntTag(static_cast<int>(c.value));
        UcsBut& but = s.Add(0, 0, 0, c.type, c.choice, "x", tag.get());
        but.m_csys = &s.own;
        EXPECT_EQ(but.IsOn(), c.on) << c.name;
        EXPECT_EQ(s.PressAt(but, 10, 20), c.answer) << c.name;
        const double after = c.type == 4 ? tag->Dbl() : tag->CellT<IntCell>().m_value;
        EXPECT_EQ(after, c.after) << c.name;
        EXPECT_EQ(tag->IsDirt(), c.marked) << c.name;
    }
}

// Only the quad is hit: a press exactly on a corner misses, one just inside
// it hits; a hidden button and one of zero extent take nothing.
TEST(UcsBut, PressInsideTheQuadOnly)
{
    struct Case {
        double x, y;
        bool hit;
    } const cases[] = {
        {10, 20, true},    {3.5, 13.5, false}, {16, 13.5, false},     {16, 26, false}, {3.5, 26, false},
        {3.51, 13.51, true}, {15.99, 25.99, true}, {3.4, 20, false}, {10, 26.1, false},
    };
    for (const Case& c : cases) {
        Strip s;
        std::unique_ptr<Tag> tag = IntTag(0);
        UcsBut& but = s.Add(0, 0, 0, 0, 0, "x", tag.get());
        but.m_csys = &s.own;
        EXPECT_EQ(s.PressAt(but, c.x, c.y), c.hit) << c.x << " " << c.y;
    }
    Strip s;
    std::unique_ptr<Tag> tag = IntTag(0);
    UcsBut& but = s.Add(0, 0, 5, 0, 0, "x", tag.get());
    but.m_csys = &s.own;
    Vec3<double> quad[5];
    ASSERT_TRUE(but.CalcQuad(quad, s.vp));
    for (int i = 1; i < 4; i++)
        EXPECT_EQ(quad[i], quad[0]);
    EXPECT_FALSE(s.PressAt(but, 3.5, 13.5));
    but.Draw(s.vp);
    for (const RecordingViewport::Line2D& line : s.vp.lines2d)
        EXPECT_EQ(line.a, line.b);
    but.m_size = 0;
    but.m_visible = false;
    EXPECT_FALSE(s.PressAt(but, 10, 20));
    EXPECT_EQ(tag->CellT<IntCell>().m_value, 0);
}

// The crossing count on its own, on a square and a parallelogram.
TEST(UcsBut, PointInPolygonCountsCrossings)
{
    const Vec2<double> square[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const Vec2<double> slanted[] = {{-3, -1}, {1, -1}, {3, 1}, {-1, 1}};
    struct Case {
        const Vec2<double>* quad;
        Vec2<double> p;
        bool inside;
    } const cases[] = {
        {square, {1, 1}, true},      {square, {0.01, 1.99}, true}, {square, {-0.5, 1}, false},
        {square, {2.5, 1}, false},   {square, {1, 2.5}, false},    {square, {2, 2}, false},
        {square, {0, 0}, false},     {slanted, {0, 0}, true},      {slanted, {-2.5, 0.5}, false},
        {slanted, {2.5, 0.9}, true}, {slanted, {-2.8, -0.9}, true}, {slanted, {3, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPntInUcsButPolygon(c.p, c.quad, 4), c.inside) << c.p.x << " " << c.p.y;
}

// Outline with its shadow, the colour by state, the text at the label point;
// nothing in a view that sees the work plane edge-on.
TEST(UcsBut, DrawsTheOutlineAndLabelUnlessEdgeOn)
{
    Strip s;
    std::unique_ptr<Tag> tag = IntTag(2);
    UcsBut& but = s.Add(0, 0, 0, 0, 0, "corn", tag.get());
    but.m_csys = &s.own;
    but.Draw(s.vp);
    ASSERT_EQ(s.vp.lines2d.size(), 8u);
    EXPECT_EQ(s.vp.lines2d[0].colour, Viewport::kBlack);
    EXPECT_EQ(s.vp.lines2d[1].colour, Viewport::kGrey);
    EXPECT_EQ(s.vp.lines2d[0].a, s.vp.lines2d[1].a + Vec2<int>(1, 1));
    EXPECT_EQ(s.vp.lines2d[1].a, s.vp.WorldToPix(Vec3<double>(3.5, 13.5, 0.5)));
    EXPECT_EQ(s.vp.lines2d[1].b, s.vp.WorldToPix(Vec3<double>(16, 13.5, 0.5)));
    ASSERT_EQ(s.vp.texts.size(), 1u);
    EXPECT_EQ(s.vp.texts[0].text, "corn");
    EXPECT_EQ(s.vp.texts[0].p, s.vp.WorldToPix(Vec3<double>(9.75, 17.75, 0.5)));

    tag->CellTM<IntCell>().m_value = 1;
    s.vp.Clear();
    but.Draw(s.vp);
    EXPECT_EQ(s.vp.lines2d[1].colour, Viewport::kWhite);

    // The tool's work plane stands along the view: nothing, even though the
    // button's own frame would face the view.
    s.tool.WorkUcsM().CSysM().m_k = Vec3<double>(0, 1, 0);
    s.vp.Clear();
    but.Draw(s.vp);
    EXPECT_TRUE(s.vp.lines2d.empty());
    EXPECT_TRUE(s.vp.texts.empty());
}

// "%qs" draws one chevron, "%qd" two, at the corner of the digit, the tip
// pointing along -Y, +X, +Y, -X for the digits 0 to 3.
TEST(UcsBut, ChevronsPointByTheirCornerDigit)
{
    struct Case {
        char digit;
        int corner;
        Vec2<int> a, b, points;
    } const cases[] = {
        {'0', 0, {1, 0}, {0, 1}, {0, -1}},
        {'1', 1, {0, 1}, {-1, 0}, {1, 0}},
        {'2', 2, {-1, 0}, {0, -1}, {0, 1}},
        {'3', 3, {0, -1}, {1, 0}, {-1, 0}},
    };
    for (const Case& c : cases) {
        for (const char shape : {'s', 'd'}) {
            Strip s;
            std::unique_ptr<Tag> tag = IntTag(0);
            const std::string text = std::string("%q") + shape + c.digit;
            UcsBut& but = s.Add(0, 0, 1, 0, 0, text.c_str(), tag.get());
            but.m_csys = &s.own;
            Vec3<double> quad[5];
            ASSERT_TRUE(but.CalcQuad(quad, s.vp));
            but.Draw(s.vp);
            EXPECT_TRUE(s.vp.texts.empty());
            const Vec2<int> corner = s.vp.WorldToPix(quad[c.corner]);
            const auto at = [&](int u, int v) { return corner + c.a * u + c.b * v; };
            std::vector<RecordingViewport::Line2D> lines;
            for (size_t i = 8; i < s.vp.lines2d.size(); i++) {
                if (s.vp.lines2d[i].colour != Viewport::kBlack)
                    lines.push_back(s.vp.lines2d[i]);
            }
            const int chevrons = shape == 's' ? 1 : 2;
            ASSERT_EQ(lines.size(), 2u * chevrons) << text;
            for (int k = 0; k < chevrons; k++) {
                const int low = shape == 's' ? 16 : (k == 0 ? 18 : 14);
                const int tip = low - 6;
                EXPECT_EQ(lines[2 * k].a, at(7, low)) << text;
                EXPECT_EQ(lines[2 * k].b, at(13, tip)) << text;
                EXPECT_EQ(lines[2 * k + 1].b, at(19, low)) << text;
                // The tip lies beyond the chevron's ends in the direction named.
                const Vec2<int> mid = at(13, low);
                EXPECT_EQ(at(13, tip) - mid, c.points * 6) << text;
            }
        }
    }
}

// The tool draws its strip before its button set.
TEST(UcsBut, ToolDrawsTheStripFirst)
{
    Strip s;
    const BBox2D<double> view = ActiveBox(-100, -50, 100, 50);
    s.vp.SetViewBox(view);
    std::unique_ptr<Tag> tag = IntTag(1);
    UcsBut& but = s.Add(0, 0, 0, 0, 0, "strip", tag.get());
    but.m_csys = &s.own;
    s.tool.AddTagBut(0, 0, 0, 0, 0, "flat", tag.get());
    RecordingViewport alone;
    alone.SetProj(e_PAxis(5));
    alone.SetPixSize(0.5);
    alone.SetViewBox(view);
    but.Draw(alone);
    s.tool.Draw(s.vp, true);
    ASSERT_EQ(s.vp.lines2d.size(), 16u);
    for (size_t i = 0; i < 8; i++)
        EXPECT_EQ(s.vp.lines2d[i].a, alone.lines2d[i].a);
    ASSERT_EQ(s.vp.texts.size(), 2u);
    EXPECT_EQ(s.vp.texts[0].text, "strip");
    EXPECT_EQ(s.vp.texts[1].text, "flat");
}

TEST(UcsBut, ProgrammingErrorsStop)
{
    Strip s;
    std::unique_ptr<Tag> tag = IntTag(0);
    UcsBut lone(0, 0, 0, 0, 0, "x", tag.get(), nullptr);
    CSys<double> cs;
    EXPECT_ASRT(lone.CalcObButCSys(cs), "CalcObButCSys", "false");
    Vec3<double> quad[5];
    EXPECT_ASRT(lone.CalcQuad(quad, s.vp), "CalcQuad", "m_tool.IsObj()");

    std::unique_ptr<Tag> real = DistTag(1);
    UcsBut& wrong = s.Add(0, 0, 0, 0, 0, "x", real.get());
    wrong.m_csys = &s.own;
    EXPECT_ASRT(s.PressAt(wrong, 10, 20), "AsrtInvalidRef", "\"Invalid reference!\" && false");
}

} // namespace

} // namespace UcsBut_test
