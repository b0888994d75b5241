#include "system/WndGx/Ui/Controls/UiEdit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/Draw/FontGx.h"
#include "system/WndGx/Draw/Soft_platf/SfDrawGx.h"
#include "system/WndGx/Draw/Soft_platf/SfMeshGx.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "testing/CellTesting.h"
#include "testing/ToolkitWindow.h"

namespace UiEdit_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

using orbak_testing::PointerEvent;

// A window whose root holds one field made by key, and value tags to link.
class FieldWindow : public ::testing::Test {
protected:
    FieldWindow()
        : m_str(new Tag("Name", &m_values, new StringCell())), m_int(new Tag("Count", &m_values, new IntCell())),
          m_u64(new Tag("Key", &m_values, new U64Cell()))
    {
        m_field = static_cast<UiEdit*>(Cell::Create(CellKey::UiEdit));
        m_root.ConnectAdd(m_field);
    }

    void ShowText(const char* text)
    {
        m_str->CellTM<StringCell>().m_value.SetString(text);
        if (!m_field->IsStrValue())
            m_field->StrValueTagM().SetTag(*m_str);
        m_field->SetDirt();
    }

    // The field's background vertices.
    const DynamicArray<s_GxVert_PosCol>& Back() const
    {
        return static_cast<const SfMeshGx&>(m_field->m_back_mesh.Obj()).Triangles().pos_col;
    }

    int Width(const char* text, int count = -1) const
    {
        int w = 0, h = 0;
        m_root.Font10->CalcTextSize(text, w, h, count);
        return w;
    }

    HCell m_values;
    std::unique_ptr<Tag> m_str, m_int, m_u64;
    orbak_testing::ToolkitWindow m_window;
    UiRoot& m_root = m_window.Root();
    UiEdit* m_field = nullptr;
};

} // namespace

TEST_F(FieldWindow, UnlinkedItBuildsNothingAndAnswersNoEvent)
{
    EXPECT_EQ(m_field->SelStart().m_value, -1);
    EXPECT_EQ(m_field->SelEnd().m_value, -1);
    EXPECT_EQ(m_field->EditStyle().m_flags, 0u);
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_FALSE(m_field->m_back_mesh->HasTriangles());
    EXPECT_FALSE(m_field->m_text_mesh->HasTriangles());
    for (const std::int32_t kind : {1, 2, 7, 10, 14, 16})
        EXPECT_FALSE(m_field->ProcessWndEvent(PointerEvent(kind, 60, 60))) << kind;
    m_field->RefreshMinSize();
    EXPECT_EQ(m_field->m_min_size.x, 20);
    EXPECT_EQ(m_field->m_min_size.y, 20);
}

TEST_F(FieldWindow, EachLinkedKindShowsItsValueAsText)
{
    m_int->CellTM<IntCell>().m_value = -42;
    m_field->IntValueTagM().SetTag(*m_int);
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_STREQ(m_field->m_text.String(), "-42");
    EXPECT_TRUE(m_field->m_back_mesh->HasTriangles());
    EXPECT_TRUE(m_field->m_text_mesh->HasTriangles());
    EXPECT_EQ(Back()[0].color, 0xFF000000u);

    m_field->IntValueTagM().ReleaseTag();
    m_u64->CellTM<U64Cell>().m_value = std::numeric_limits<std::uint64_t>::max();
    m_field->U64ValueTagM().SetTag(*m_u64);
    m_field->SetDirt();
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_STREQ(m_field->m_text.String(), "18446744073709551615");

    // The string wins over the others.
    ShowText("");
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_STREQ(m_field->m_text.String(), "");
    EXPECT_FALSE(m_field->m_text_mesh->HasTriangles());
}

TEST_F(FieldWindow, TheCursorAndTheSelectionStayInsideTheText)
{
    ShowText("abcde");
    m_field->CursorPosM().m_value = 99;
    m_field->SelStartM().m_value = 2;
    m_field->SelEndM().m_value = 7;
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(m_field->CursorPos().m_value, 5);
    EXPECT_EQ(m_field->SelStart().m_value, -1);
    EXPECT_EQ(m_field->SelEnd().m_value, -1);
}

TEST_F(FieldWindow, AFocusedSelectionSpansItsCharacters)
{
    ShowText("abcdef");
    ASSERT_TRUE(m_window.Redraw());
    m_field->m_state = UiEdit::focused;
    m_root.m_focus = m_field;
    m_field->SelStartDirt().m_value = 1;
    m_field->SelEndDirt().m_value = 3;
    ASSERT_TRUE(m_window.Redraw());
    ASSERT_EQ(Back().Count(), 12);
    const FltBox2& b = m_field->Box();
    const float s = float(m_field->ScrollX().m_value);
    EXPECT_FLOAT_EQ(Back()[6].x, b.min.x + s + float(Width("abcdef", 1)));
    EXPECT_FLOAT_EQ(Back()[7].x, b.min.x + s + float(Width("abcdef", 4)));
    EXPECT_EQ(Back()[6].color, 0xFF888888u);
    EXPECT_EQ(Back()[0].color, 0xFF111111u);

    // Without the root's focus it falls back to normal.
    m_root.m_focus = nullptr;
    m_field->SetDirt();
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(m_field->m_state, UiEdit::normal);
}

TEST_F(FieldWindow, ACursorAtTheEndOfALongTextScrollsItToTheRightEdge)
{
    const std::string text(60, 'W');
    ShowText(text.c_str());
    m_field->CursorPosM().m_value = 60;
    ASSERT_TRUE(m_window.Redraw());
    const int box_width = int(m_field->Box().max.x - m_field->Box().min.x);
    const int bar = m_root.Font10->Glyph('|').width;
    EXPECT_EQ(m_field->ScrollX().m_value, box_width - bar - Width(text.c_str()));
    EXPECT_LT(m_field->ScrollX().m_value, 0);
    m_field->CursorPosM().m_value = 0;
    m_field->SetDirt();
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(m_field->ScrollX().m_value, 0);
}

TEST_F(FieldWindow, TheCursorBlinksByTheRootTimersStep)
{
    ShowText("abc");
    ASSERT_TRUE(m_window.Redraw());
    m_field->m_state = UiEdit::focused;
    m_root.m_focus = m_field;
    const struct {
        float step;
        bool on;
        float clock;
    } steps[] = {{0.3f, false, 0.3f}, {0.3f, true, 0.1f}, {1.2f, true, 0.0f}};
    for (const auto& st : steps) {
        m_root.m_timer.m_last_delta = st.step;
        m_field->SetDirt();
        m_field->Refresh();
        EXPECT_EQ(m_field->m_cursor_on, st.on) << st.step;
        EXPECT_NEAR(m_field->m_blink_time, st.clock, 1e-6) << st.step;
    }
}

TEST_F(FieldWindow, AHiddenFieldDrawsNothingNotEvenItsChildren)
{
    ShowText("abc");
    ASSERT_TRUE(m_window.Redraw());
    auto& list = static_cast<SfDrawGx&>(m_root.DrawList.ObjM());
    list.ClearList();
    m_field->Draw();
    EXPECT_EQ(list.List().Count(), 3);
    list.ClearList();
    m_field->m_state = UiEdit::hidden;
    m_field->Draw();
    EXPECT_EQ(list.List().Count(), 0);
    m_field->SetDirt();
    m_field->Refresh();
    EXPECT_TRUE(m_field->IsDirt());
}

} // namespace UiEdit_test
