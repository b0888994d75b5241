#include <memory>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "Scene/Scene.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/OptTesting.h"
#include "testing/SceneTesting.h"
#include "testing/TestCsTool.h"

namespace SceneDraw_test {

namespace {

using namespace orbak_testing;
// The height of a drawn UCS's origin and its colour.
using Drawn = std::set<std::pair<double, int> >;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

constexpr std::uint64_t kObjKey = TestObj::CellSKeyStat();

// Where the three UCSs lie: each at its own height.
constexpr double kToolY = 10;
constexpr double kFixY = 20;
constexpr double kHoverY = 30;

CSys<double> At(double y)
{
    CSys<double> cs;
    cs.SetIdentity();
    cs.m_o = Vec3<double>(0, y, 0);
    return cs;
}

// The UCSs drawn: each one's x axis is a scene line at its origin's height.
Drawn DrawnUcs(const RecordingViewport& vp)
{
    Drawn out;
    for (const RecordingViewport::Line& l : vp.lines)
        if (l.a.y == l.b.y && l.a.x != l.b.x)
            out.insert({l.a.y, l.colour});
    return out;
}

bool HasText(const RecordingViewport& vp, const std::string& text)
{
    for (const RecordingViewport::Text& t : vp.texts)
        if (t.text == text)
            return true;
    return false;
}

enum FocusKind { kNoFocus, kTemplate, kTool };

// Every snapping mode against no focus, a template focus and a working
// construction tool, with a fixed and a hover UCS in the scene, a snap mark
// in the event and a suggested parent "P".
TEST(SceneDrawTest, TheModeAndTheFocusChooseTheUcs)
{
    struct Case {
        int mode;
        FocusKind focus;
        Drawn ucs;
    };
    const Case cases[] = {
        {2, kTool, {{kToolY, Viewport::kRed}}},    {2, kTemplate, {{kFixY, Viewport::kRed}}},
        {1, kTool, {{kToolY, Viewport::kGreen}}},  {1, kTemplate, {{kHoverY, 0}}},
        {0, kTool, {}},                            {0, kTemplate, {}},
        {1, kNoFocus, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " focus " << c.focus);
        LiveOpt opt;
        SnapOpt& snap = opt.Tree().SnapDataM();
        snap.ModeM().m_value = c.mode;
        // No ruler: its crosses would run along the axes too.
        snap.UcsRulM().m_value = 0;
        FakeDoc doc;
        TestScene scene(doc);
        const int p = doc.Add("P", 2);
        const int n = doc.Add("Obj", 3);
        auto tool = std::make_unique<orbak_testing::TestCsTool>();
        tool->WorkUcsM().Alloc(At(kToolY));
        doc.Obj(n).m_tool = std::move(tool);
        scene.SyncAll();
        scene.m_fix_ucs.MoveObj(new Ucs());
        scene.m_fix_ucs.ObjM().Alloc(At(kFixY));
        scene.m_hover_ucs.MoveObj(new Ucs());
        scene.m_hover_ucs.ObjM().Alloc(At(kHoverY));
        scene.EventM().MarkPntsM().AddItemToArray(Vec3<double>(1, 1, 0), 16);
        if (c.focus != kNoFocus)
            scene.NewFocus(kObjKey);
        if (c.focus == kTool) {
            ASSERT_TRUE(scene.SetFocusChoice(1, SSlave<Choice>(&doc.Obj(n))));
        }
        if (c.focus != kNoFocus)
            scene.FocusM().m_suggest_parent = scene.WrapOf(p);

        scene.Draw(scene.View());

        EXPECT_EQ(DrawnUcs(scene.View()), c.ucs);
        const RecordingViewport& vp = scene.View();
        if (c.focus == kNoFocus) {
            EXPECT_TRUE(vp.lines.empty());
            EXPECT_TRUE(vp.lines2d.empty());
            EXPECT_TRUE(vp.pnts2d.empty());
            EXPECT_TRUE(vp.texts.empty());
            continue;
        }
        // The focus's parent cage and the snap mark, in every mode.
        EXPECT_TRUE(HasText(vp, c.focus == kTool ? "Suggested Parent : P" : "P"));
        ASSERT_EQ(vp.pnts2d.size(), 1u);
        EXPECT_EQ(vp.pnts2d[0].colour, Viewport::kGrey);
    }
}

} // namespace

}  // namespace SceneDraw_test
