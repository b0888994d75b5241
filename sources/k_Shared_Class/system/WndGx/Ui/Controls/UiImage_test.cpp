#include "system/WndGx/Ui/Controls/UiImage.h"

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/Draw/Soft_platf/SfMeshGx.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "testing/CellTesting.h"
#include "testing/ToolkitWindow.h"

namespace UiImage_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

} // namespace

TEST(UiImage, TheQuadFollowsTheBoxAndThePathChangesNothingDrawn)
{
    orbak_testing::ToolkitWindow window;
    UiImage* image = static_cast<UiImage*>(Cell::Create(CellKey::UiImage));
    window.Root().ConnectAdd(image);
    EXPECT_TRUE(image->ImagePath().m_value.IsEmpty());
    ASSERT_TRUE(window.Redraw());
    const auto& quad = static_cast<const SfMeshGx&>(image->m_mesh.Obj()).Triangles().pos_col_uv;
    ASSERT_EQ(quad.Count(), 6);
    const FltBox2& b = image->Box();
    EXPECT_EQ(quad[1].x, b.max.x);
    EXPECT_EQ(quad[1].u, 1);
    EXPECT_EQ(quad[5].y, b.max.y);
    EXPECT_EQ(quad[5].v, 1);
    EXPECT_EQ(quad[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(image->m_mesh->material, &image->m_material.ObjM());
    EXPECT_EQ(image->m_material->texture, &image->m_texture.ObjM());

    image->m_mesh->ClearTriangles();
    image->ImagePathM().m_value.SetString("/nowhere/picture.png");
    image->ImagePathTagM().SetDirt();
    ASSERT_TRUE(window.Redraw());
    EXPECT_FALSE(image->m_mesh->HasTriangles());

    FltBox2 moved = image->Box();
    moved.max.y -= 9;
    image->SetBox(moved);
    image->Refresh();
    ASSERT_EQ(quad.Count(), 6);
    EXPECT_EQ(quad[5].y, moved.max.y);
}

} // namespace UiImage_test
