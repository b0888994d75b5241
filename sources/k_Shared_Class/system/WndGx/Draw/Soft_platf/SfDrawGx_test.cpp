#include "system/WndGx/Draw/Soft_platf/SfDrawGx.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Draw/CameraGx.h"
#include "system/WndGx/Draw/MeshGx.h"
#include "system/WndGx/Draw/RenderTargetGx.h"
#include "system/WndGx/Draw/ViewportGx.h"
#include "system/WndGx/Draw/Soft_platf/SfRenderTargetGx.h"
#include "testing/AsrtDeath.h"
#include "testing/TestPictures.h"
#include "testing/ToolkitWindow.h"

namespace SfDrawGx_test {

namespace {


// A window's draw objects as the host user area makes them: a 120 x 120
// target as the list's default one, and a viewport over all of it.
class DrawList : public testing::Test {
protected:
    DrawList()
    {
        draw.MoveObj(DrawGx::New());
        target.MoveObj(RenderTargetGx::New());
        target->Create(120, 120, true);
        draw->SetDefaultTarget(SSlave<RenderTargetGx>(target));
        viewport.MoveObj(ViewportGx::New());
        viewport->right = 120;
        viewport->top = 120;
    }

    void BeginFrame()
    {
        draw->SetMode3D(false);
        draw->BeginTarget(SSlave<RenderTargetGx>());
        draw->ClearTarget(true, true, 0);
    }

    MeshGx& Mesh(std::vector<s_GxVert_PosCol> edges)
    {
        meshes.emplace_back(MeshGx::New());
        meshes.back()->SetEdges(edges.data(), int(edges.size()));
        return *meshes.back();
    }

    // The target's pixels, row 0 first.
    std::vector<uint32_t> Pixels()
    {
        SfTextureGx& colour = *target.ObjCastM<SfRenderTargetGx>().ColorP();
        return std::vector<uint32_t>(colour.Pixels(), colour.Pixels() + 120 * 120);
    }
    uint32_t At(int x, int y) { return Pixels()[size_t(y) * 120 + size_t(x)]; }
    void Save(const std::string& name)
    {
        SfTextureGx& colour = *target.ObjCastM<SfRenderTargetGx>().ColorP();
        orbak_testing::SavePicture(name, colour.Pixels(), colour.Width(), colour.Height());
    }
    static int CountOf(const std::vector<uint32_t>& pixels, uint32_t value)
    {
        int n = 0;
        for (uint32_t p : pixels)
            n += p == value ? 1 : 0;
        return n;
    }

    SObject<DrawGx> draw;
    SObject<RenderTargetGx> target;
    SObject<ViewportGx> viewport;
    std::vector<std::unique_ptr<MeshGx>> meshes;
};

// An orthographic camera looking down the z axis at the unit square.
SObject<CameraGx>* TopCamera()
{
    auto* camera = new SObject<CameraGx>;
    camera->MoveObj(CameraGx::New());
    (*camera)->SetOrtho(Vec3<float>(0, 0, 10), Vec3<float>(0, 0, 0), Vec3<float>(0, 1, 0), 0.1f, 100, 1, 1);
    return camera;
}

std::vector<s_GxVert_PosCol> Square(float half, uint32_t colour)
{
    const float c[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    std::vector<s_GxVert_PosCol> edges;
    for (int i = 0; i < 4; i++) {
        edges.push_back({c[i][0], c[i][1], 0, colour});
        edges.push_back({c[(i + 1) % 4][0], c[(i + 1) % 4][1], 0, colour});
    }
    return edges;
}

// Half alpha over transparent black, once and twice: a pixel painted twice
// shows the second value.
constexpr uint32_t kHalfGreen = 0x8000ff00;
constexpr uint32_t kOnceGreen = 0x40007f00;
constexpr uint32_t kTwiceGreen = 0x6000bf00;
constexpr uint32_t kHalfRed = 0x80ff0000;
constexpr uint32_t kOnceRed = 0x407f0000;

// The half-unit square through the top camera covers pixels 29 to 89; its
// four edges paint 239 pixels, its first corner twice.
constexpr int kSquareOnce = 238;

}  // namespace

TEST_F(DrawList, WindowPixelsLandOnPixels)
{
    BeginFrame();
    // x and y of 0 map to pixel 0 and 120 to pixel 119; a segment leaves out
    // its upper end.
    draw->AddToList(&Mesh({{120, 120, 0, 0xffffffff}, {120, 130, 0, 0xffffffff},
                           {0, 0, 0, 0xffffffff}, {0, 3, 0, 0xffffffff}}),
                    1);
    draw->Render(&viewport.ObjM(), nullptr);
    EXPECT_EQ(At(119, 119), 0xffffffffu);
    EXPECT_EQ(At(0, 0), 0xffffffffu);
    EXPECT_EQ(At(0, 1), 0xffffffffu);
    EXPECT_EQ(CountOf(Pixels(), 0xffffffff), 3);
    Save("DrawList-window-pixels");
}

// The window pixels of a wide root spread over the whole width, not a
// square of its height.
TEST_F(DrawList, TwoDimensionalPassScalesEachAxisByItsOwnExtent)
{
    target->Resize(200, 80);
    viewport->right = 200;
    viewport->top = 80;
    BeginFrame();
    draw->AddToList(&Mesh({{0, 40, 0, 0xffffffff}, {200, 40, 0, 0xffffffff}}), 1);
    draw->Render(&viewport.ObjM(), nullptr);
    SfTextureGx& colour = *target.ObjCastM<SfRenderTargetGx>().ColorP();
    int painted = 0;
    for (int x = 0; x < 200; x++)
        painted += colour.Pixels()[39 * 200 + x] == 0xffffffffu ? 1 : 0;
    EXPECT_EQ(painted, 199);
    Save("DrawList-wide-root");
}

TEST_F(DrawList, RenderModeChoosesTheCameraPasses)
{
    std::unique_ptr<SObject<CameraGx>> camera(TopCamera());
    const struct {
        int mode;
        int painted;
    } cases[] = {{0, 0}, {1, kSquareOnce}, {2, kSquareOnce}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        BeginFrame();
        draw->SetMode3D(true);
        draw->AddToList(&Mesh(Square(0.5f, kHalfGreen)), 1);
        draw->RenderMode = c.mode;
        draw->Render(&viewport.ObjM(), &camera->ObjM());
        const std::vector<uint32_t> pixels = Pixels();
        EXPECT_EQ(CountOf(pixels, kOnceGreen), c.painted);
        EXPECT_EQ(CountOf(pixels, kTwiceGreen), c.painted > 0 ? 1 : 0);
        EXPECT_EQ(At(29, 50), c.painted > 0 ? kOnceGreen : 0u);
        draw->ClearList();
    }
}

TEST_F(DrawList, ARecordUnderAnEmptyClipBoxIsSkipped)
{
    BeginFrame();
    draw->PushClip(orbak_testing::ActiveBox(0, 0, 50, 50));
    draw->PushClipIntersect(orbak_testing::ActiveBox(60, 60, 100, 100));
    ASSERT_EQ(draw->m_clips.Count(), 2);
    EXPECT_LT(draw->m_clips.Get(1).max.x, draw->m_clips.Get(1).min.x);
    draw->AddToList(&Mesh({{10, 10, 0, 0xffffffff}, {40, 10, 0, 0xffffffff}}), 1);
    draw->PopClip();
    draw->AddToList(&Mesh({{10, 20, 0, 0xffffffff}, {40, 20, 0, 0xffffffff}}), 1);
    draw->Render(&viewport.ObjM(), nullptr);
    EXPECT_EQ(CountOf(Pixels(), 0xffffffff), 30);
    EXPECT_EQ(At(15, 19), 0xffffffffu);
}

TEST_F(DrawList, PushClipIntersectOnAnEmptyStackPushesTheBox)
{
    draw->PushClipIntersect(orbak_testing::ActiveBox(1, 2, 3, 4));
    ASSERT_EQ(draw->m_clips.Count(), 1);
    EXPECT_EQ(draw->m_clips.Get(0).min, Vec2<float>(1, 2));
    EXPECT_EQ(draw->m_clips.Get(0).max, Vec2<float>(3, 4));
    draw->ClearClips();
    EXPECT_EQ(draw->m_clips.Count(), 0);
}

TEST_F(DrawList, AMeshWithoutVerticesIsNotQueued)
{
    MeshGx& mesh = Mesh({{0, 0, 0, 0xffffffff}, {1, 1, 0, 0xffffffff}});
    mesh.ClearEdges();
    draw->AddToList(&mesh, 1);
    EXPECT_EQ(static_cast<SfDrawGx&>(draw.ObjM()).List().Count(), 0);
}

// A viewport's frame: its 3D content through its camera, then the window's
// closing 2D render over the same list. Each record is drawn once, by the
// render of its kind, and in its place.
TEST_F(DrawList, EachRecordIsDrawnByOneRenderOfItsKind)
{
    std::unique_ptr<SObject<CameraGx>> camera(TopCamera());
    const std::vector<s_GxVert_PosCol> outline = {
        {4, 4, 0, kHalfRed}, {24, 4, 0, kHalfRed}, {24, 4, 0, kHalfRed}, {24, 20, 0, kHalfRed}};
    // Each alone, as the reference pictures.
    BeginFrame();
    draw->AddToList(&Mesh(outline), 1);
    draw->Render(&viewport.ObjM(), nullptr);
    const std::vector<uint32_t> outline_alone = Pixels();
    draw->ClearList();
    BeginFrame();
    draw->SetMode3D(true);
    draw->AddToList(&Mesh(Square(0.5f, kHalfGreen)), 1);
    draw->RenderMode = 2;
    draw->Render(&viewport.ObjM(), &camera->ObjM());
    const std::vector<uint32_t> square_alone = Pixels();
    draw->ClearList();

    BeginFrame();
    draw->AddToList(&Mesh(outline), 1);
    draw->SetMode3D(true);
    draw->AddToList(&Mesh(Square(0.5f, kHalfGreen)), 1);
    draw->SetMode3D(false);
    draw->Render(&viewport.ObjM(), &camera->ObjM());
    draw->Render(&viewport.ObjM(), nullptr);
    const std::vector<uint32_t> both = Pixels();
    Save("DrawList-outline-and-viewport-square");
    draw->ClearList();

    ASSERT_EQ(CountOf(outline_alone, kOnceRed), 36);
    ASSERT_EQ(CountOf(square_alone, kOnceGreen), kSquareOnce);
    for (size_t i = 0; i < both.size(); i++) {
        const uint32_t expected = outline_alone[i] != 0 ? outline_alone[i] : square_alone[i];
        ASSERT_EQ(both[i], expected) << "pixel " << i % 120 << ", " << i / 120;
    }
}

TEST_F(DrawList, ReadPixelsCopiesARectangleInsideTheTarget)
{
    BeginFrame();
    SfTextureGx& colour = *target.ObjCastM<SfRenderTargetGx>().ColorP();
    colour.PixelsM()[5 * 120 + 7] = 0xff102030;
    colour.PixelsM()[6 * 120 + 7] = 0xff405060;
    uint8_t out[6] = {};
    ASSERT_TRUE(draw->ReadPixels(7, 5, 1, 2, out, 1));
    EXPECT_EQ(std::vector<uint8_t>(out, out + 6), (std::vector<uint8_t>{0x30, 0x20, 0x10, 0x60, 0x50, 0x40}));
    ASSERT_TRUE(draw->ReadPixels(7, 5, 1, 2, out, 0));
    EXPECT_EQ(std::vector<uint8_t>(out, out + 6), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40, 0x50, 0x60}));

    // Rows of every width, so that both the four-pixel groups and the
    // pixels after them are read, and nothing is written past the rows.
    for (int i = 0; i < 120 * 120; i++)
        colour.PixelsM()[i] = 0xff000000u | uint32_t(i * 2654435761u >> 8);
    for (int width : {1, 4, 5, 6, 7, 9, 13, 17, 119}) {
        for (int order : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "width " << width << ", order " << order);
            std::vector<uint8_t> got(size_t(width) * 3 * 3 + 16, 0xee);
            ASSERT_TRUE(draw->ReadPixels(1, 4, width, 3, got.data(), order));
            for (int row = 0; row < 3; row++)
                for (int x = 0; x < width; x++) {
                    const uint32_t c = colour.Pixels()[(4 + row) * 120 + 1 + x];
                    const uint8_t* p = &got[size_t(row * width + x) * 3];
                    ASSERT_EQ(p[0], uint8_t(order == 0 ? c >> 16 : c));
                    ASSERT_EQ(p[1], uint8_t(c >> 8));
                    ASSERT_EQ(p[2], uint8_t(order == 0 ? c : c >> 16));
                }
            for (size_t i = size_t(width) * 9; i < got.size(); i++)
                ASSERT_EQ(got[i], 0xee);
        }
    }
    std::vector<uint8_t> whole(120 * 120 * 3, 0xee);
    EXPECT_TRUE(draw->ReadPixels(0, 0, 120, 120, whole.data(), 0));
    EXPECT_EQ(whole[3 * (120 * 120 - 1)], uint8_t(colour.Pixels()[120 * 120 - 1] >> 16));
    const struct {
        int x, y, w, h;
    } outside[] = {{-1, 0, 10, 10}, {0, -1, 10, 10}, {0, 0, -1, 10}, {0, 0, 10, -1},
                   {111, 0, 10, 10}, {0, 111, 10, 10}, {0, 0, 121, 1}, {2147483647, 0, 2, 1}};
    for (const auto& r : outside) {
        SCOPED_TRACE(testing::Message() << r.x << ", " << r.y << ", " << r.w << ", " << r.h);
        std::vector<uint8_t> buffer(16, 0xee);
        EXPECT_FALSE(draw->ReadPixels(r.x, r.y, r.w, r.h, buffer.data(), 0));
        EXPECT_EQ(buffer, std::vector<uint8_t>(16, 0xee));
    }
}

TEST(DrawListWithoutTarget, ClearsAndReadsNothing)
{
    SObject<DrawGx> draw;
    draw.MoveObj(DrawGx::New());
    draw->ClearTarget(true, true, 0);
    uint8_t out[3] = {};
    EXPECT_FALSE(draw->ReadPixels(0, 0, 1, 1, out, 0));
}

TEST(DrawListDeathTest, MisuseStops)
{
    SObject<DrawGx> draw;
    draw.MoveObj(DrawGx::New());
    SObject<MeshGx> mesh;
    mesh.MoveObj(MeshGx::New());
    const s_GxVert_PosCol edge[2] = {{0, 0, 0, 0xffffffff}, {1, 1, 0, 0xffffffff}};
    mesh->SetEdges(edge, 2);
    EXPECT_ASRT(draw->AddToList(&mesh.ObjM(), 0), "AddToList", "countplus>0");
    EXPECT_ASRT(draw->PushClip(FltBox2()), "BBox2DCell", "box_old.active");
    EXPECT_ASRT(draw->PopClip(), "DeleteLast", "m_count");
    EXPECT_ASRT(mesh->SetEdges(edge, 0), "SetList", "vertices_count > 0");
}

}  // namespace SfDrawGx_test
