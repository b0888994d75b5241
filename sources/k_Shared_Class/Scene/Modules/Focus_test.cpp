#include "Scene/Modules/Focus.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"
#include "Scene/RegisterSceneCells.h"
#include "Scene/Scene.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/OptTesting.h"
#include "testing/SceneTesting.h"

namespace Focus_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

constexpr std::uint64_t kObjKey = TestObj::CellSKeyStat();
constexpr std::uint64_t kUtilKey = TestUtil::CellSKeyStat();

class FocusTest : public ::testing::Test {
protected:
    // The name of the suggested parent, empty when there is none.
    std::string Suggested() const
    {
        const SSlave<Wrap>& s = scene.FocusC().m_suggest_parent;
        return s.IsObj() ? std::string(s.Obj().GetName().String()) : std::string();
    }
    std::vector<std::string> Selected() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < scene.m_sel_wrap.Count(); i++)
            out.push_back(scene.m_sel_wrap[i].Obj().GetName().String());
        return out;
    }

    // The picked mode snaps the cursor, which reads the snap options as the
    // started module always has them.
    LiveOpt opt;
    FakeDoc doc;
    TestScene scene{doc};
};

TEST_F(FocusTest, ANewFocusHoldsOnlyItsTemplate)
{
    const Focus focus(kObjKey);
    EXPECT_EQ(focus.ChoiceSKey(), kObjKey);
    ASSERT_TRUE(focus.m_template.IsObj());
    EXPECT_EQ(focus.m_template->CellSKey(), kObjKey);
    EXPECT_TRUE(focus.m_choice.IsEmpty());
    EXPECT_TRUE(focus.m_suggest_parent.IsEmpty());
    EXPECT_EQ(focus.m_type, 0);

    // A class without a create function of its own leaves the template empty.
    EXPECT_FALSE(Focus(GObj::CellSKeyStat()).m_template.IsObj());
}

TEST_F(FocusTest, AUtilityAtWorkCountsTheSelection)
{
    const int a = doc.Add("A", 2);
    TestUtil util;
    scene.NewFocus(kUtilKey);
    Focus& focus = scene.FocusM();
    EXPECT_FALSE(focus.Refresh(3, SSlave<Choice>(&util), scene));
    EXPECT_EQ(focus.m_type, 3);
    EXPECT_EQ(focus.m_choice.ObjP(), &util);

    doc.selection = {a};
    scene.RefreshWraps();
    EXPECT_TRUE(focus.Refresh(3, SSlave<Choice>(&util), scene));
}

TEST_F(FocusTest, TypeZeroOfAUtilityChangesOnlyTypeAndLink)
{
    const int a = doc.Add("A", 2);
    TestUtil util;
    scene.NewFocus(kUtilKey);
    Focus& focus = scene.FocusM();
    focus.Refresh(3, SSlave<Choice>(&util), scene);
    focus.m_suggest_parent = scene.WrapOf(a);

    EXPECT_FALSE(focus.Refresh(0, SSlave<Choice>(), scene));
    EXPECT_EQ(focus.m_type, 0);
    EXPECT_TRUE(focus.m_choice.IsEmpty());
    EXPECT_EQ(Suggested(), "A");
}

TEST_F(FocusTest, TypeZeroOfAnObjectClassSuggestsByTheTemplatesMode)
{
    const int a = doc.Add("A", 2);
    doc.selection = {a};
    scene.NewFocus(kObjKey);
    Focus& focus = scene.FocusM();
    static_cast<TestObj&>(focus.m_template.ObjM()).m_rules = {1, false, true, {"A"}};
    EXPECT_FALSE(focus.Refresh(0, SSlave<Choice>(), scene));
    EXPECT_EQ(Suggested(), "A");
}

TEST_F(FocusTest, OtherTypesAreStoredAndAnswerFalse)
{
    scene.NewFocus(kObjKey);
    EXPECT_FALSE(scene.FocusM().Refresh(7, SSlave<Choice>(), scene));
    EXPECT_EQ(scene.FocusC().m_type, 7);
}

TEST_F(FocusTest, SelectedModePurgesInvalidAndGoneEntriesFirst)
{
    const int gone = doc.Add("Gone", 2);
    doc.Add("O1", 3);
    const int invalid = doc.Add("Invalid", 3);
    doc.Add("O3", 3);
    const int n = doc.Add("New", 3);
    doc.Obj(n).m_rules = {1, false, false, {"O1", "O3"}};
    doc.selection = {gone, 1, invalid, 3};
    scene.NewFocus(kObjKey);
    ASSERT_EQ(Selected(), (std::vector<std::string>{"Gone", "O1", "Invalid", "O3"}));
    // The host node's wrap is deleted, the object's node goes: one entry
    // dangles, one names a wrap that is no longer valid.
    scene.m_platf_wrap.DeleteFast(0);
    doc.Remove(invalid);

    EXPECT_TRUE(scene.FocusM().Refresh(1, SSlave<Choice>(&doc.Obj(n)), scene));

    EXPECT_EQ(Selected(), (std::vector<std::string>{"O3", "O1"}));
    EXPECT_EQ(Suggested(), "O3");
}

TEST_F(FocusTest, SelectedModeWithoutASelectionSuggestsNothing)
{
    const int p = doc.Add("P", 2);
    const int n = doc.Add("New", 3);
    doc.Obj(n).m_rules = {1, false, true, {}};
    scene.NewFocus(kObjKey);
    scene.FocusM().m_suggest_parent = scene.WrapOf(p);
    EXPECT_TRUE(scene.FocusM().Refresh(1, SSlave<Choice>(&doc.Obj(n)), scene));
    EXPECT_EQ(Suggested(), "");
}

TEST_F(FocusTest, ManualModeKeepsTheSuggestion)
{
    const int p = doc.Add("P", 2);
    const int n = doc.Add("New", 3);
    scene.NewFocus(kObjKey);
    doc.Obj(n).m_rules = {0, false, false, {"P"}};
    scene.FocusM().m_suggest_parent = scene.WrapOf(p);
    EXPECT_TRUE(scene.FocusM().Refresh(1, SSlave<Choice>(&doc.Obj(n)), scene));
    EXPECT_EQ(Suggested(), "P");
}

// The picked mode suggests the object under the scene's event, climbed to
// the first the class accepts; nothing under the event suggests nothing.
TEST_F(FocusTest, PickedModeSuggestsTheObjectUnderTheCursor)
{
    const int parent = doc.Add("Parent", 3);
    const int under = doc.Add("Under", 3, parent);
    const int n = doc.Add("New", 3);
    scene.SyncAll();
    ASSERT_TRUE(BuildObjMesh(doc.Obj(under), scene.WrapOf(under).ObjM(), {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}},
                             {{0, 1, 2}}));
    scene.NewFocus(kObjKey);
    struct Case {
        std::vector<std::string> accepted;
        bool picked;
        const char* suggested;
    } const cases[] = {{{"Under", "Parent"}, true, "Under"}, {{"Parent"}, true, "Parent"}, {{"Under"}, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suggested);
        doc.Obj(n).m_rules = {2, false, true, c.accepted};
        scene.FocusM().m_suggest_parent = scene.WrapOf(n);
        if (c.picked)
            scene.EventM().MovePick(new WrapEventPick(
                0x1000, Vec3<double>(), Vec3<double>(0, 0, 1), 0, 1,
                new WrapPick(PolPick<double>(0, -1, -1, -1, PolPick<double>::NoT), scene.WrapOf(under))));
        EXPECT_TRUE(scene.FocusM().Refresh(1, SSlave<Choice>(&doc.Obj(n)), scene));
        EXPECT_EQ(Suggested(), c.suggested);
        EXPECT_TRUE(scene.EventC().Picks().IsEmpty());
    }
}

TEST_F(FocusTest, EditingClimbsFromThePresentParentToAnAcceptedOne)
{
    const int grand = doc.Add("Grand", 2);
    const int parent = doc.Add("Parent", 3, grand);
    const int n = doc.Add("Child", 3, parent);
    scene.NewFocus(kObjKey);
    struct Case {
        ParentRules rules;
        const char* suggested;
        bool verdict;
    };
    const Case cases[] = {
        {{0, false, false, {"Parent"}}, "Parent", true},
        {{0, false, false, {"Grand"}}, "Grand", true},
        {{0, false, true, {}}, "", true},
        {{0, false, false, {}}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suggested);
        doc.Obj(n).m_rules = c.rules;
        EXPECT_EQ(scene.FocusM().Refresh(2, SSlave<Choice>(&doc.Obj(n)), scene), c.verdict);
        EXPECT_EQ(Suggested(), c.suggested);
    }
}

TEST_F(FocusTest, SetSuggestedParentClimbsFromTheSelection)
{
    const int grand = doc.Add("Grand", 2);
    const int parent = doc.Add("Parent", 2, grand);
    doc.selection = {parent};
    scene.NewFocus(kObjKey);
    TestObj choice;
    choice.m_rules = {0, false, false, {"Grand"}};
    EXPECT_TRUE(scene.FocusM().SetSuggestedParent(1, choice, scene));
    EXPECT_EQ(Suggested(), "Grand");
}

TEST_F(FocusTest, RefreshStopsOnAChoiceOfAnotherClass)
{
    TestUtil util;
    scene.NewFocus(kObjKey);
    EXPECT_ASRT(scene.FocusM().Refresh(1, SSlave<Choice>(&util), scene), "Refresh",
                "choice.IsObj() && choice->CellSKey()==m_choice_skey");
    EXPECT_ASRT(scene.FocusM().Refresh(3, SSlave<Choice>(), scene), "Refresh",
                "choice.IsObj() && choice->CellSKey()==m_choice_skey");
}

// ---------------------------------------------------------------- drawing

// A perspective view of one unit a pixel on the plane z = 0, the eye at
// (0, 0, 100), the cursor on (3, 4, 0): its pixel is (3, 4).
class FocusDrawTest : public FocusTest {
protected:
    void SetUp() override
    {
        scene.View().SetCameraRay(BRay<double>(Vec3<double>(0, 0, 100), Vec3<double>(0, 0, -1)));
        scene.Event().AimAt(Vec3<double>(3, 4, 0));
    }
    std::vector<std::string> Texts()
    {
        std::vector<std::string> out;
        for (const RecordingViewport::Text& t : scene.View().texts)
            out.push_back(t.text);
        return out;
    }
    void Draw()
    {
        scene.View().Clear();
        scene.FocusM().Draw(scene.View(), scene);
    }
};

// The main choice tool's template of a wall, by the test object's key.
class WallTemplate : public TestObj {
public:
    const char* CursorCaption() const override { return "Create Wall"; }
};

TEST_F(FocusDrawTest, ATemplateWritesItsCaptionAboveTheCursor)
{
    scene.NewFocus(kObjKey);
    Draw();
    EXPECT_TRUE(scene.View().texts.empty());

    scene.FocusM().m_template.ResetObj();
    scene.FocusM().m_template.MoveObj(new WallTemplate());
    Draw();
    ASSERT_EQ(scene.View().texts.size(), 1u);
    const RecordingViewport::Text& t = scene.View().texts[0];
    EXPECT_EQ(t.text, "Create Wall");
    EXPECT_EQ(t.p, Vec2<int>(3, 4 - 30));
    EXPECT_EQ(t.colour, Viewport::kWhite);
    EXPECT_EQ(t.anchor, 4);
}

// A node without a mesh (a null, say) has no box to mark: its name is not
// shown either, and nothing stops.
TEST_F(FocusDrawTest, ASuggestionWithoutABoxIsNotMarked)
{
    const int p = doc.Add("Null", 2);
    doc.Node(p).box = BBox<double>();
    scene.SyncAll();
    scene.NewFocus(kObjKey);
    scene.FocusM().m_suggest_parent = scene.WrapOf(p);
    Draw();
    EXPECT_TRUE(scene.View().lines2d.empty());
    EXPECT_TRUE(scene.View().texts.empty());

    doc.Node(p).box = Box(Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    Draw();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Null"}));
    EXPECT_EQ(scene.View().lines2d.size(), 8u);
}

TEST_F(FocusDrawTest, ARequestedPickWithNothingSuggestedOnlyAsksForIt)
{
    const int n = doc.Add("New", 3);
    scene.SyncAll();
    scene.NewFocus(kObjKey);
    ASSERT_TRUE(scene.SetFocusChoice(1, SSlave<Choice>(&doc.Obj(n))));
    doc.Obj(n).SetSuggestM() = 1;
    Draw();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Pick Parent"}));
    EXPECT_TRUE(scene.View().lines2d.empty());
}

// An object's own parent wins over a suggestion; without one the suggestion
// is shown as such.
TEST_F(FocusDrawTest, AnObjectShowsItsParentElseTheSuggestion)
{
    struct Case {
        bool parented;
        const char* label;
        int colour;
    } const cases[] = {{true, "Parent : Base", Viewport::kRed}, {false, "Suggested Parent : Other", Viewport::kGreen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakeDoc d;
        TestScene s(d);
        s.View().SetCameraRay(BRay<double>(Vec3<double>(0, 0, 100), Vec3<double>(0, 0, -1)));
        const int base = d.Add("Base", 2);
        const int other = d.Add("Other", 2);
        const int n = d.Add("New", 3, c.parented ? base : -1);
        s.SyncAll();
        s.NewFocus(kObjKey);
        ASSERT_TRUE(s.SetFocusChoice(2, SSlave<Choice>(&d.Obj(n))));
        s.FocusM().m_suggest_parent = s.WrapOf(other);
        s.FocusM().Draw(s.View(), s);
        ASSERT_EQ(s.View().texts.size(), 1u);
        EXPECT_EQ(s.View().texts[0].text, c.label);
        EXPECT_EQ(s.View().texts[0].colour, c.colour);
        ASSERT_EQ(s.View().lines2d.size(), 8u);
        EXPECT_EQ(s.View().lines2d[0].colour, c.colour);
    }
}

} // namespace

}  // namespace Focus_test
