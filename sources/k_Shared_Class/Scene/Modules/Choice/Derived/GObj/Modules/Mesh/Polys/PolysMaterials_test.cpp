#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "testing/QuadElemTesting.h"
#include "testing/TestMaterial.h"

namespace PolysMaterials_test {

namespace {

using orbak_testing::TestMaterial;
using orbak_testing::TestQuadElem;

void Append(Container<BMaterial>& list, BMaterial* mat)
{
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, mat, 1);
}

// A sink holding "Brick" and "Glass", and a mesh of three triangles over it
// whose materials are -1, 0 and 1 of a list of its own.
struct Fixture {
    Fixture()
    {
        sink.AddMaterialByName(DynamicString<char>("Brick"), {1, 0, 0});
        sink.AddMaterialByName(DynamicString<char>("Glass"), {0, 0, 1});
        for (int i = 0; i < 3; i++)
            mesh.m_pnts.AddPnt(Vec3<double>(i, i * i, 0));
        const int tri[3] = {0, 1, 2};
        for (int m = -1; m <= 1; m++) {
            mesh.AddPolFromIndexArray(tri, 3, 4);
            mesh.m_pols.GetM(mesh.m_pols.Count() - 1).Attr3 = m;
        }
    }
    int Mat(int polI) const { return mesh.m_pols.Get(polI).Attr3; }

    TestQuadElem sink;
    Polys mesh{&sink};
};

TEST(PolysAddMaterials, MapsByNameAddsMissingNamesAndLeavesNoMaterialAlone)
{
    Fixture f;
    Container<BMaterial> list;
    Append(list, new TestMaterial("Glass", {0, 1, 0}));
    Append(list, new TestMaterial("Stone", {0.5, 0.5, 0.5}));
    f.mesh.AddMaterials(0, 3, list);
    EXPECT_EQ(f.Mat(0), -1);
    EXPECT_EQ(f.Mat(1), 1);
    EXPECT_EQ(f.Mat(2), 2);
    ASSERT_EQ(f.sink.m_mat.Count(), 3);
    EXPECT_STREQ(f.sink.m_mat.Get(2).Name(), "Stone");
    // A name the sink has keeps the sink's colour.
    EXPECT_EQ(f.sink.m_mat.Get(1).Color().z, 1);
}

TEST(PolysAddMaterials, TouchesOnlyTheRangeAndNothingForAnEmptyList)
{
    Fixture f;
    f.mesh.AddMaterials(0, 3, Container<BMaterial>());
    EXPECT_EQ(f.Mat(1), 0);
    EXPECT_EQ(f.Mat(2), 1);
    EXPECT_EQ(f.sink.m_mat.Count(), 2);

    Container<BMaterial> list;
    Append(list, new TestMaterial("Glass", {0, 0, 1}));
    Append(list, new TestMaterial("Brick", {1, 0, 0}));
    f.mesh.AddMaterials(2, 1, list);
    EXPECT_EQ(f.Mat(1), 0);
    EXPECT_EQ(f.Mat(2), 0);
}

} // namespace

} // namespace PolysMaterials_test
