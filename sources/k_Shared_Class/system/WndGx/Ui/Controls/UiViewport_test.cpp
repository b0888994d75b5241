#include "system/WndGx/Ui/Controls/UiViewport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/Draw/Soft_platf/SfDrawGx.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "testing/CellTesting.h"
#include "testing/PlainLine.h"
#include "testing/ToolkitWindow.h"

namespace UiViewport_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

constexpr std::uint32_t kEdge = 0xFFFF8000;

// The 12 edges of a cube of half side h about the origin.
std::vector<s_GxVert_PosCol> CubeEdges(float h, std::uint32_t c)
{
    std::vector<s_GxVert_PosCol> out;
    for (int axis = 0; axis < 3; axis++)
        for (int k = 0; k < 4; k++) {
            float a[3], b[3];
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            a[axis] = -h, b[axis] = h;
            a[u] = b[u] = (k & 1) ? h : -h;
            a[v] = b[v] = (k & 2) ? h : -h;
            out.push_back({a[0], a[1], a[2], c});
            out.push_back({b[0], b[1], b[2], c});
        }
    return out;
}

class ViewportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_viewport = new UiViewport();
        m_root.ConnectAdd(m_viewport);
    }
    void FillContent()
    {
        const std::vector<s_GxVert_PosCol> cube = CubeEdges(0.2f, kEdge);
        m_viewport->m_content->SetEdges(cube.data(), int(cube.size()));
    }
    int CountPixels(std::uint32_t rgb) const
    {
        int n = 0;
        for (int y = 0; y < 120; y++)
            for (int x = 0; x < 120; x++)
                n += m_window.Pixel(x, y) == rgb;
        return n;
    }

    orbak_testing::ToolkitWindow m_window;
    UiRoot& m_root = m_window.Root();
    UiViewport* m_viewport = nullptr;
};

} // namespace

TEST_F(ViewportWindow, AnEmptyViewportQueuesItsBackgroundPictureAndFrameOnly)
{
    m_viewport->m_frame = true;
    ASSERT_TRUE(m_window.Redraw());
    const SfDrawGx& list = static_cast<const SfDrawGx&>(m_root.DrawList.Obj());
    m_viewport->Draw();
    ASSERT_EQ(list.List().Count(), 4);
    const MeshGx* expected[] = {&m_viewport->m_background.Obj(), &m_viewport->m_picture.Obj(),
                                &m_viewport->m_frame_mesh.Obj(), &m_viewport->m_box_mesh.Obj()};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(list.List().Get(i).mesh, expected[i]) << i;
        EXPECT_FALSE(list.List().Get(i).mode3d) << i;
    }
    EXPECT_EQ(m_root.DrawList->RenderMode, 0);
    m_root.DrawList->ClearList();
    // The picture shows the viewport's own target, made at the box's size.
    EXPECT_TRUE(m_viewport->m_target->IsCreated());
    EXPECT_EQ(m_viewport->m_target->m_width, 120);
    EXPECT_EQ(m_viewport->m_picture->material, &m_viewport->m_picture_material.Obj());
    EXPECT_EQ(m_viewport->m_viewport->right, 120);
}

TEST_F(ViewportWindow, LinesGivenBetweenFramesShowInTheNextFrameOnly)
{
    ASSERT_TRUE(m_window.Redraw());
    const std::uint32_t red = 0xFFFF0000;
    m_viewport->m_lines.AddItemToArray({-0.3f, 0, 0, red}, 2);
    m_viewport->m_lines.AddItemToArray({0.3f, 0, 0, red}, 2);
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_GT(CountPixels(0xFF0000), 20);
    EXPECT_EQ(m_viewport->m_lines.Count(), 0);
    m_window.Save("UiViewport_lines");
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(CountPixels(0xFF0000), 0);
}

TEST_F(ViewportWindow, ALabelIsLaidOutFromItsTruncatedPointDownOneLine)
{
    FillContent();
    UiViewport::s_TextData& label = m_viewport->m_labels.AddNew(1);
    label.x = 10.7;
    label.y = 20.2;
    label.text.SetString("Label");
    ASSERT_TRUE(m_window.Redraw());
    const FontGx& font = m_root.Font10.Obj();
    EXPECT_EQ(font.LineHeight(), 18);
    ASSERT_GT(font.vertices.Count(), 0);
    float min_x = 1e9f, min_y = 1e9f, max_y = -1e9f;
    for (int i = 0; i < font.vertices.Count(); i++) {
        min_x = std::min(min_x, font.vertices.Get(i).x);
        min_y = std::min(min_y, font.vertices.Get(i).y);
        max_y = std::max(max_y, font.vertices.Get(i).y);
    }
    EXPECT_GE(min_x, 10);
    EXPECT_LT(min_x, 12);
    EXPECT_GE(min_y, 20);
    EXPECT_LE(max_y, 38);
    EXPECT_EQ(m_viewport->m_labels.Count(), 1);
    EXPECT_TRUE(m_viewport->m_label_text->HasTriangles());
    EXPECT_TRUE(m_viewport->m_label_background->HasTriangles());
}

TEST_F(ViewportWindow, AViewportLaidOutWithoutRoomDrawsNoSceneAndDoesNotStop)
{
    // A relative viewport keeps its last value where fixed siblings fill the
    // room; one of size 0 shows the case.
    m_root.ChildLayoutTypeM().m_value = 0;
    m_viewport->LayoutDirt() = FltParamCell(0.0f);
    UiBox* wide = new UiBox(ec_LayHV(0), FltParamCell(120));
    m_root.ConnectChild(wide, 0, 1);
    wide->ConnectParent(SSlave<Cell>(&m_root));
    FillContent();
    m_viewport->m_labels.AddNew(1).text.SetString("Label");
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(m_viewport->Box().SizeX(), 0);
    EXPECT_FALSE(m_viewport->m_target->IsCreated());
    EXPECT_EQ(CountPixels(kEdge & 0xFFFFFF), 0);
}

TEST_F(ViewportWindow, TheCubeThroughTheDefaultCameraIsTheProjectedPlainLines)
{
    FillContent();
    m_viewport->m_frame = true;
    ASSERT_TRUE(m_window.Redraw());
    m_window.Save("UiViewport_cube");

    // The camera pass maps the view-projection result by the shorter half
    // side about the centre of the last pixel box; the 2D pass maps window
    // pixel x to x * 119 / 120.
    std::vector<std::uint32_t> expected(120 * 120, 0);
    const Mat4<float>& viewproj = m_viewport->m_camera->m_viewproj;
    const std::vector<s_GxVert_PosCol> cube = CubeEdges(0.2f, kEdge);
    const float e = 119.0f / 2, c = 119.0f / 2;
    for (size_t i = 0; i < cube.size(); i += 2) {
        float ends[2][2];
        for (int k = 0; k < 2; k++) {
            const s_GxVert_PosCol& v = cube[i + size_t(k)];
            float r[4];
            viewproj.Transform(v.x, v.y, v.z, 1, r);
            ends[k][0] = r[0] * e + c;
            ends[k][1] = r[1] * e + c;
        }
        orbak_testing::PlainLine<std::int64_t>(expected.data(), 120, 120, ends[0], ends[1], kEdge);
    }
    auto window_line = [&](float x0, float y0, float x1, float y1, std::uint32_t colour) {
        const float k = 119.0f / 120;
        const float p0[2] = {x0 * k, y0 * k}, p1[2] = {x1 * k, y1 * k};
        orbak_testing::PlainLine<std::int64_t>(expected.data(), 120, 120, p0, p1, colour);
    };
    auto rectangle = [&](float x0, float y0, float x1, float y1, std::uint32_t colour) {
        window_line(x0, y0, x0, y1, colour);
        window_line(x0, y1, x1, y1, colour);
        window_line(x1, y1, x1, y0, colour);
        window_line(x1, y0, x0, y0, colour);
    };
    rectangle(1, 1, 119, 119, 0xFFFFFFFF);
    rectangle(0, 0, 120, 120, 0x0FFFFFFF);
    int edge_pixels = 0;
    for (int y = 0; y < 120; y++)
        for (int x = 0; x < 120; x++) {
            const std::uint32_t want = expected[size_t(y) * 120 + size_t(x)] & 0xFFFFFF;
            ASSERT_EQ(m_window.Pixel(x, y), want) << x << ", " << y;
            edge_pixels += want == (kEdge & 0xFFFFFF);
        }
    EXPECT_GT(edge_pixels, 100);
}

} // namespace UiViewport_test
