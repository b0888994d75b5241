#include "system/WndGx/Ui/Controls/UiText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/Draw/FontGx.h"
#include "system/WndGx/Draw/Soft_platf/SfMeshGx.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "testing/CellTesting.h"
#include "testing/ToolkitWindow.h"

namespace UiText_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

// A window whose root holds one label made by key, laid out over the root.
class LabelWindow : public ::testing::Test {
protected:
    LabelWindow()
    {
        m_label = static_cast<UiText*>(Cell::Create(CellKey::UiText));
        m_root.ConnectAdd(m_label);
    }

    int Width(const char* text) const
    {
        int w = 0, h = 0;
        m_root.Font10->CalcTextSize(text, w, h, -1);
        return w;
    }

    std::string Wrapped(const char* text, int width)
    {
        m_label->WordWrapEnabledM().m_value = true;
        DynamicString<char> s(text);
        m_label->WrapText(s, true, width);
        return s.String();
    }

    // Whether every glyph vertex of the label has colour argb.
    bool Shows(std::uint32_t argb) const
    {
        const auto& quads = static_cast<const SfMeshGx&>(m_label->m_mesh.Obj()).Triangles().pos_col_uv;
        if (quads.Count() == 0)
            return false;
        for (int i = 0; i < quads.Count(); i++)
            if (quads[i].color != argb)
                return false;
        return true;
    }

    orbak_testing::ToolkitWindow m_window;
    UiRoot& m_root = m_window.Root();
    UiText* m_label = nullptr;
};

} // namespace

TEST_F(LabelWindow, MadeByKeyItIsEmptyLeftCentredAndShowsItsTextInWhiteRegular)
{
    EXPECT_TRUE(m_label->Text().m_value.IsEmpty());
    EXPECT_EQ(m_label->TextAlignX().m_value, 0);
    EXPECT_EQ(m_label->TextAlignY().m_value, 2);
    EXPECT_EQ(m_label->Type().m_value, 0);
    EXPECT_FALSE(m_label->IsTitle().m_value);
    EXPECT_FALSE(m_label->IsSrcText());
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_FALSE(m_label->m_mesh->HasTriangles());

    m_label->TextDirt().m_value.SetString("MMMM");
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_TRUE(m_label->m_mesh->HasTriangles());
    EXPECT_EQ(m_label->m_mesh->material, &m_root.Font10->material.ObjM());
    EXPECT_TRUE(Shows(0xFFFFFFFF));

    m_label->TextDirt().m_value.SetString("");
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_FALSE(m_label->m_mesh->HasTriangles());
}

TEST_F(LabelWindow, TheTypePicksTheColour)
{
    const struct {
        std::int32_t type;
        std::uint32_t argb;
    } cases[] = {{0, 0xFFFFFFFF}, {1, 0xFFFF0000}, {2, 0xFF00FF00}, {3, 0x3FFFFFFF}, {-1, 0xFFFFFFFF}, {7, 0xFFFFFFFF}};
    for (const auto& c : cases)
        EXPECT_EQ(UiText::TypeColor(c.type), c.argb) << c.type;

    m_label->TypeM().m_value = 1;
    m_label->TextDirt().m_value.SetString("MMMM");
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_TRUE(Shows(0xFFFF0000));
    m_label->SetDefault();
    EXPECT_EQ(m_label->Type().m_value, 0);
    EXPECT_STREQ(m_label->Text().m_value.String(), "MMMM");
}

TEST_F(LabelWindow, WithoutWrapTheMinimumIsOneLineSquare)
{
    m_label->TextDirt().m_value.SetString(std::string(300, 'W').c_str());
    ASSERT_TRUE(m_window.Redraw());
    m_label->RefreshMinSize();
    EXPECT_EQ(m_label->m_min_size.x, 20);
    EXPECT_EQ(m_label->m_min_size.y, 20);
}

TEST_F(LabelWindow, WrappingFirstUndoesTheLastWrapAndNormalisesLineEnds)
{
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(Wrapped("a\r\nb\rc\x01" "d\n\re", 10000), "a\nb cd\ne");
}

TEST_F(LabelWindow, ShortWordsBreakAtTheLastSpaceThatFitted)
{
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(Wrapped("aa bb cc", Width("aa bb")), "aa bb\rcc");
}

TEST_F(LabelWindow, AWordWiderThanTheBoxIsSplitBeforeItsFirstMisfitAgainAndAgain)
{
    ASSERT_TRUE(m_window.Redraw());
    const int width = Width("abcd");
    const int n = m_root.Font10->CalcFitCount("abcdefghij", width, 0x7fffffff, -1);
    ASSERT_GE(n, 1);
    std::string expected = "abcdefghij";
    expected.insert(size_t(n), 1, char(1));
    const std::string once = Wrapped("abcdefghij", width);
    EXPECT_EQ(once, expected);
    EXPECT_EQ(Wrapped(once.c_str(), width), expected);
}

TEST_F(LabelWindow, AnOverflowingWordOfFifteenCharactersIsSplitOfFourteenBreaksAtTheSpace)
{
    ASSERT_TRUE(m_window.Redraw());
    for (const int length : {14, 15}) {
        const std::string text = "a " + std::string(size_t(length), 'm') + " z";
        const std::string out = Wrapped(text.c_str(), Width("a mm"));
        if (length == 14) {
            EXPECT_EQ(out[1], '\r');
        } else {
            EXPECT_EQ(out[1], ' ');
            const int n = m_root.Font10->CalcFitCount(text.c_str(), Width("a mm"), 0x7fffffff, -1);
            EXPECT_EQ(out.find(char(1)), size_t(n));
        }
    }
}

TEST_F(LabelWindow, OutsideTheRootTheMeshStaysEmptyAndTheTextIsNotRewrapped)
{
    ASSERT_TRUE(m_window.Redraw());
    m_label->WordWrapEnabledM().m_value = true;
    m_label->TextDirt().m_value.SetString("ab\x01" "cd");
    m_label->SetBox(orbak_testing::ActiveBox(500, 500, 600, 520));
    m_label->Refresh();
    EXPECT_FALSE(m_label->m_mesh->HasTriangles());
    EXPECT_STREQ(m_label->Text().m_value.String(), "ab\x01" "cd");
}

// The Box tag's mark reaches the label whatever the move, so a vertical
// move is marked too; widening must be.
TEST_F(LabelWindow, WideningMarksTheLabelAndRewrapsIt)
{
    m_label->WordWrapEnabledM().m_value = true;
    m_label->TextDirt().m_value.SetString("aa bb cc dd ee ff gg hh ii jj kk ll mm nn oo pp");
    ASSERT_TRUE(m_window.Redraw());
    const std::string narrow = m_label->Text().m_value.String();
    EXPECT_NE(narrow.find('\r'), std::string::npos);
    ASSERT_FALSE(m_label->IsDirt());
    FltBox2 b = m_label->Box();
    b.max.x += 400;
    m_label->SetBox(b);
    EXPECT_TRUE(m_label->IsDirt());
    m_label->Refresh();
    EXPECT_EQ(std::string(m_label->Text().m_value.String()).find('\r'), std::string::npos);
    EXPECT_EQ(m_label->m_wrap_width, int(b.max.x - b.min.x));
}

TEST_F(LabelWindow, ALinkedSourceGivesTheText)
{
    UiText source;
    source.TextM().m_value.SetString("from the source");
    m_label->SetSrcText(source.TextTagM());
    EXPECT_TRUE(m_label->IsSrcText());
    m_label->TextDirt();
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_STREQ(m_label->Text().m_value.String(), "from the source");
    m_label->ReleaseSrcText();
    EXPECT_FALSE(m_label->IsSrcText());
}

TEST(UiTextDeath, LinkingANonStringTagStops)
{
    UiText label;
    UiText other;
    EXPECT_DEATH(label.SetSrcText(other.IsTitleTagM()), "EX_TAG is initalized with incompatible type!");
}

TEST(UiTextType, StreamsItsFourBytes)
{
    ec_UiTextType t(3);
    MemBlock block(orbak_testing::kOneBlock);
    MemBlockWriter writer(block);
    ASSERT_TRUE(t.Export(writer));
    EXPECT_EQ(orbak_testing::Contents(block), (orbak_testing::Bytes{3, 0, 0, 0}));
    ec_UiTextType back;
    EXPECT_EQ(back.m_value, -1);
    MemBlockReader reader(block);
    ASSERT_TRUE(back.Import(reader, 0));
    EXPECT_EQ(back.m_value, 3);
    ec_UiTextType copy;
    copy.Copy(t);
    EXPECT_EQ(copy.m_value, 3);
}

} // namespace UiText_test
