#include "system/WndGx/Draw/Soft_platf/SfRenderTargetGx.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "system/WndGx/Draw/MaterialGx.h"
#include "system/WndGx/Draw/Soft_platf/SfTextureGx.h"
#include "testing/AsrtDeath.h"

namespace SfRenderTargetGx_test {

namespace {

std::vector<uint32_t> Colours(SfRenderTargetGx& target)
{
    const SfTextureGx& t = *target.ColorP();
    return std::vector<uint32_t>(t.Pixels(), t.Pixels() + size_t(t.Width()) * size_t(t.Height()));
}

bool DepthIsOne(const SfRenderTargetGx& target, int count)
{
    for (int i = 0; i < count; i++)
        if (target.Depth()[i] != 1.0f)
            return false;
    return true;
}

}  // namespace

TEST(SfRenderTargetGx, NewAndResizedTargetsReadAsCleared)
{
    SfRenderTargetGx target;
    EXPECT_FALSE(target.IsCreated());
    EXPECT_EQ(target.Texture(), nullptr);
    EXPECT_FALSE(target.Resize(4, 4));
    ASSERT_TRUE(target.Create(3, 2, true));
    EXPECT_TRUE(target.IsCreated());
    EXPECT_EQ(Colours(target), std::vector<uint32_t>(6, 0));
    EXPECT_TRUE(DepthIsOne(target, 6));
    ASSERT_TRUE(target.Resize(5, 4));
    EXPECT_EQ(target.m_width, 5);
    EXPECT_EQ(Colours(target), std::vector<uint32_t>(20, 0));
    EXPECT_TRUE(DepthIsOne(target, 20));
}

TEST(SfRenderTargetGx, CreateTwiceAndResizeToTheSameSizeKeepThePixels)
{
    SfRenderTargetGx target;
    ASSERT_TRUE(target.Create(2, 2, false));
    target.ColorP()->PixelsM()[3] = 0xff102030;
    const SfTextureGx* texture = target.ColorP();
    EXPECT_FALSE(target.Create(8, 8, true));
    EXPECT_TRUE(target.Resize(2, 2));
    EXPECT_EQ(target.ColorP(), texture);
    EXPECT_EQ(Colours(target)[3], 0xff102030u);
    EXPECT_EQ(target.Depth(), nullptr);
    // Clear makes every word 0, whatever colour is asked for.
    target.Clear(true, true, 0xffffffff);
    EXPECT_EQ(Colours(target), std::vector<uint32_t>(4, 0));
}

TEST(SfTextureGx, CreatedWithoutPixelsReadsZeros)
{
    SfTextureGx texture;
    texture.Create(16, 16, nullptr);
    texture.Fill(0xffffffff);
    texture.Create(16, 16, nullptr);
    for (int i = 0; i < 256; i++)
        ASSERT_EQ(texture.Pixels()[i], 0u);
    const uint32_t two[2] = {7, 9};
    texture.Create(2, 1, two);
    EXPECT_EQ(texture.Pixels()[1], 9u);
    texture.Free();
    EXPECT_EQ(texture.Width(), 0);
    EXPECT_EQ(texture.Height(), 0);
}

TEST(SfRenderTargetGxDeathTest, MisuseStops)
{
    SfRenderTargetGx target;
    EXPECT_ASRT(target.Create(0, 4, false), "CreateBuffers", "\"Invalid function arguments!\" && false");
    EXPECT_ASRT(target.TextureM(), "ObjM", "m_obj!=__null");
    SfTextureGx texture;
    EXPECT_ASRT(texture.CreateFromFile("a.png"), "CreateFromFile", "\"Not supported yet!\" && false");
}

TEST(DrawClasses, AreSelfMastered)
{
    SSlave<MaterialGx> slave;
    {
        MaterialGx* material = MaterialGx::New();
        slave = material;
        EXPECT_EQ(slave.ObjP(), material);
        delete material;
    }
    EXPECT_TRUE(slave.IsEmpty());
}

}  // namespace SfRenderTargetGx_test
