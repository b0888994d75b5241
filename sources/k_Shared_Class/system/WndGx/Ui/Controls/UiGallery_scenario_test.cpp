// One of each toolkit control in one window, laid out, drawn and saved as a
// picture. The software rasteriser draws edges only, so the picture shows
// outlines, splitter and grid lines and the grip; the filled meshes
// (backgrounds, glyphs, thumbs) are checked as built vertices instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/Draw/Soft_platf/SfMeshGx.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiButton.h"
#include "system/WndGx/Ui/Controls/UiCombo.h"
#include "system/WndGx/Ui/Controls/UiEdit.h"
#include "system/WndGx/Ui/Controls/UiEnum.h"
#include "system/WndGx/Ui/Controls/UiGrid.h"
#include "system/WndGx/Ui/Controls/UiImage.h"
#include "system/WndGx/Ui/Controls/UiPanel.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Controls/UiSKey.h"
#include "system/WndGx/Ui/Controls/UiScroll.h"
#include "system/WndGx/Ui/Controls/UiScrollView.h"
#include "system/WndGx/Ui/Controls/UiSplitter.h"
#include "system/WndGx/Ui/Controls/UiText.h"
#include "system/WndGx/Ui/Controls/UiViewport.h"
#include "system/WndGx/Ui/UiBox.h"
#include "testing/CellTesting.h"
#include "testing/ToolkitWindow.h"

namespace UiGallery_scenario_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

bool HasTriangles(const SObject<MeshGx>& mesh)
{
    return mesh.IsObj() && static_cast<const SfMeshGx&>(mesh.Obj()).HasTriangles();
}

// A window 360 × 300 of four rows of controls.
class Gallery : public ::testing::Test {
protected:
    Gallery() : m_name(new Tag("Name", &m_values, new StringCell())), m_align(new Tag("Align", &m_values, new ec_LRC(2)))
    {
        m_name->CellTM<StringCell>().m_value.SetString("Gallery");
        UiBox* column = new UiBox();
        m_window.Root().ConnectAdd(column);

        UiBox* row = Row(*column);
        m_text = Add(*row, new UiText("Label", UiBox::SizeOfKind(UiBoxSize::stretch), ec_LRC(0), ec_DUC(2), false));
        m_edit = Add(*row, new UiEdit());
        m_edit->StrValueTagM().SetTag(*m_name);
        m_button = Add(*row, new UiButton("Grip", UiBox::SizeOfKind(UiBoxSize::stretch), fc_UiButtMode(0), ec_LRC(2),
                                          ec_DUC(2)));
        m_button->SymbolM().m_value = ec_UiSymbol::grip;

        row = Row(*column);
        m_enum = Add(*row, new UiEnum());
        for (const char* name : {"Left", "Right", "Center"})
            m_enum->m_names.AddNew(4).SetString(name);
        m_enum->ExEnumTagM().SetTag(*m_align);
        m_combo = Add(*row, new UiCombo());
        m_key = Add(*row, new UiSKey());

        row = Row(*column);
        m_panel = Add(*row, new UiPanel());
        m_image = Add(*row, new UiImage());
        m_scroll = Add(*row, new UiScroll(true));

        row = Row(*column);
        UiBox* content = new UiBox();
        for (int i = 0; i < 8; i++)
            content->ConnectAdd(new UiText(("line " + std::to_string(i)).c_str(), UiBox::SizeOfKind(UiBoxSize::line),
                                           ec_LRC(0), ec_DUC(2), false));
        m_view = UiScrollView::Build(UiBox::SizeOfKind(UiBoxSize::stretch), *row, *content);
        m_splitter = Add(*row, new UiSplitter());
        m_grid = Add(*row, new UiGrid());
        for (int i = 0; i < 6; i++)
            m_grid->ConnectAdd(new UiPanel());
        m_viewport = Add(*row, new UiViewport());
    }

    static UiBox* Row(UiBox& column)
    {
        UiBox* row = new UiBox(ec_LayHV(0), UiBox::SizeOfKind(UiBoxSize::stretch));
        column.ConnectAdd(row);
        return row;
    }
    template <class T>
    static T* Add(UiBox& row, T* control)
    {
        row.ConnectAdd(control);
        return control;
    }

    // Whether any pixel of the box's rectangle, its edges included, is lit.
    bool IsLit(const UiBox& box) const
    {
        const FltBox2& b = box.Box();
        for (int y = int(b.min.y); y <= int(b.max.y) && y < 300; y++)
            for (int x = int(b.min.x); x <= int(b.max.x) && x < 360; x++)
                if (m_window.Pixel(x, y) != 0)
                    return true;
        return false;
    }

    HCell m_values;
    std::unique_ptr<Tag> m_name;
    std::unique_ptr<Tag> m_align;
    orbak_testing::ToolkitWindow m_window{360, 300};
    UiText* m_text;
    UiEdit* m_edit;
    UiButton* m_button;
    UiEnum* m_enum;
    UiCombo* m_combo;
    UiSKey* m_key;
    UiPanel* m_panel;
    UiImage* m_image;
    UiScroll* m_scroll;
    UiScrollView* m_view;
    UiSplitter* m_splitter;
    UiGrid* m_grid;
    UiViewport* m_viewport;
};

} // namespace

TEST_F(Gallery, EveryControlIsLaidOutInTheWindowAndDrawn)
{
    ASSERT_TRUE(m_window.Redraw());
    ASSERT_TRUE(m_window.Redraw());
    m_window.Save("UiGallery");

    const std::vector<std::pair<const char*, const UiBox*>> controls = {
        {"label", m_text},   {"field", m_edit},   {"button", m_button},     {"enum", m_enum},
        {"combo", m_combo},  {"key", m_key},      {"panel", m_panel},       {"image", m_image},
        {"scroll", m_scroll}, {"view", m_view},   {"splitter", m_splitter}, {"grid", m_grid},
        {"viewport", m_viewport},
    };
    for (const auto& [name, box] : controls) {
        SCOPED_TRACE(name);
        const FltBox2& b = box->Box();
        ASSERT_TRUE(b.IsActive());
        EXPECT_GT(b.SizeX(), 0);
        EXPECT_GT(b.SizeY(), 0);
        EXPECT_GE(b.min.x, 0);
        EXPECT_GE(b.min.y, 0);
        EXPECT_LE(b.max.x, 360);
        EXPECT_LE(b.max.y, 300);
        EXPECT_TRUE(IsLit(*box));
    }

    // What the picture cannot show: the filled meshes are built.
    EXPECT_TRUE(HasTriangles(m_text->m_mesh));
    EXPECT_TRUE(HasTriangles(m_button->m_back_mesh));
    EXPECT_TRUE(HasTriangles(m_button->m_caption_mesh));
    EXPECT_TRUE(HasTriangles(m_panel->m_back_mesh));
    ASSERT_EQ(m_enum->ChildCount(), 3);
    EXPECT_EQ(static_cast<const UiButton&>(m_enum->Child(2)).m_state, UiButton::on);
    EXPECT_TRUE(HasTriangles(static_cast<const UiButton&>(m_enum->Child(0)).m_caption_mesh));
    EXPECT_TRUE(static_cast<const SfMeshGx&>(m_button->m_symbol_mesh.Obj()).HasEdges());
}

} // namespace UiGallery_scenario_test
