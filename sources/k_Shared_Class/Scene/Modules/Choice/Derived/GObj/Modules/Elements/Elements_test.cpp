#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"

#include <gtest/gtest.h>

#include "testing/QuadElemTesting.h"
#include "testing/TestMaterial.h"

namespace Elements_test {

namespace {

using orbak_testing::TestMaterial;
using orbak_testing::TestQuadElem;

Vec3<double> ColorOf(const Elements& sink, int i)
{
    return sink.m_mat.Get(i).Color();
}

// A sink with "Wall Left" red, an unnamed grey and "Wall Right" blue.
struct Materials : ::testing::Test {
    void SetUp() override
    {
        sink.SetMaterialColor("Wall Left", {1, 0, 0});
        sink.SetMaterialColor(nullptr, {0.5, 0.5, 0.5});
        sink.SetMaterialColor("Wall Right", {0, 0, 1});
    }
    TestQuadElem sink;
};

TEST_F(Materials, ByNameFindsWithoutRecolouringAndSetColorRecolours)
{
    ASSERT_EQ(sink.m_mat.Count(), 3);
    EXPECT_EQ(sink.AddMaterialByName("Wall Right", {1, 1, 0}), 2);
    EXPECT_EQ(ColorOf(sink, 2).z, 1);
    EXPECT_EQ(sink.SetMaterialColor("Wall Right", {1, 1, 0}), 2);
    EXPECT_EQ(ColorOf(sink, 2).x, 1);
    EXPECT_EQ(sink.AddMaterialByName("Glass", {0, 1, 1}), 3);
    EXPECT_STREQ(sink.m_mat.Get(3).Name(), "Glass");
    EXPECT_EQ(ColorOf(sink, 3).y, 1);
    // The empty name is the unnamed material's.
    EXPECT_EQ(sink.AddMaterialByName(DynamicString<char>(""), {0, 0, 0}), 1);
    EXPECT_EQ(sink.m_mat.Count(), 4);
}

// No name takes the first unnamed material, never a named one; without an
// unnamed one a new one is appended.
TEST_F(Materials, NoNameReusesOnlyAnUnnamedMaterial)
{
    EXPECT_EQ(sink.SetMaterialColor(nullptr, {0, 1, 0}), 1);
    EXPECT_EQ(ColorOf(sink, 1).y, 1);
    EXPECT_EQ(ColorOf(sink, 0).x, 1);

    TestQuadElem named;
    named.SetMaterialColor("Frame", {1, 1, 1});
    EXPECT_EQ(named.SetMaterialColor(nullptr, {0, 0, 0}), 1);
    EXPECT_STREQ(named.m_mat.Get(1).Name(), "");
    // A name is never given the unnamed material.
    EXPECT_EQ(named.SetMaterialColor("", {0, 0, 0}), 2);
}

TEST_F(Materials, AddAndMapAppendClonesOfWhatIsMissing)
{
    DynamicArray<int> map;
    sink.MapMaterials(map, sink);
    ASSERT_EQ(map.Count(), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(map.Get(i), i);
    EXPECT_EQ(sink.m_mat.Count(), 3);

    const TestMaterial blue_left("Wall Left", {0, 0, 1});
    EXPECT_EQ(sink.AddMaterial(TestMaterial("Wall Right", {0, 0, 1})), 2);
    EXPECT_EQ(sink.AddMaterial(blue_left), 3);
    EXPECT_NE(sink.m_mat.GetP(3), &blue_left);

    TestQuadElem other;
    other.SetMaterialColor("Wall Right", {0, 0, 1});
    other.SetMaterialColor("Roof", {0.2, 0.1, 0});
    other.MapMaterials(map, sink);
    EXPECT_EQ(map.Get(0), 2);
    EXPECT_EQ(map.Get(1), 3);
    EXPECT_EQ(map.Get(2), 0);
    EXPECT_EQ(map.Get(3), 4);
    ASSERT_EQ(other.m_mat.Count(), 5);
    EXPECT_TRUE(other.m_mat.Get(4).IsEqual(blue_left));
}

TEST_F(Materials, ResetAndCopyInKeepOrReplaceTheList)
{
    sink.Reset(false);
    EXPECT_EQ(sink.m_mat.Count(), 3);

    TestQuadElem copy;
    copy.SetMaterialColor("Own", {0, 0, 0});
    copy.CopyIn(sink, false);
    ASSERT_EQ(copy.m_mat.Count(), 1);
    copy.CopyIn(sink, true);
    ASSERT_EQ(copy.m_mat.Count(), 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_TRUE(copy.m_mat.Get(i).IsEqual(sink.m_mat.Get(i)));
        EXPECT_NE(copy.m_mat.GetP(i), sink.m_mat.GetP(i));
    }

    sink.Reset(true);
    EXPECT_EQ(sink.m_mat.Count(), 0);
}

// A list taken from stored data may hold an empty slot: the searches pass
// it by, and it maps to no material.
TEST_F(Materials, EmptySlotMatchesNothing)
{
    TestQuadElem other;
    other.m_mat.m_array = MoveItemToCont<BMaterial>(other.m_mat.m_array, other.m_mat.m_count, other.m_mat.m_count_mem,
                                                    nullptr, 2);
    other.SetMaterialColor("Wall Right", {0, 0, 1});
    EXPECT_EQ(other.m_mat.Count(), 2);
    EXPECT_EQ(other.SetMaterialColor(nullptr, {0, 0, 0}), 2);
    EXPECT_EQ(other.AddMaterialByName(DynamicString<char>("Roof"), {0, 0, 0}), 3);
    EXPECT_EQ(other.AddMaterial(TestMaterial("Roof", {0, 0, 0})), 3);
    DynamicArray<int> map;
    sink.MapMaterials(map, other);
    ASSERT_EQ(map.Count(), 4);
    EXPECT_EQ(map.Get(0), -1);
    EXPECT_EQ(map.Get(1), 2);
    EXPECT_EQ(map.Get(2), 3);
    EXPECT_EQ(map.Get(3), 4);
}

} // namespace

} // namespace Elements_test
