#include <algorithm>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/BBtree.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

namespace BBtree_test {

namespace {

// Every leaf's polygon, counted, and whether each node keeps the rules.
void Walk(const BBtree<Pol>& node, const Polys& mesh, std::map<int, int>& seen)
{
    if (node.IsLeaf()) {
        EXPECT_EQ(node.m_children.Count(), 0);
        seen[node.m_polI]++;
        EXPECT_EQ(node.m_box.m_min, mesh.m_pols.Get(node.m_polI).m_box.m_min);
        EXPECT_EQ(node.m_box.m_max, mesh.m_pols.Get(node.m_polI).m_box.m_max);
        return;
    }
    EXPECT_GT(node.m_children.Count(), 0);
    for (int k = 0; k < node.m_children.Count(); k++) {
        const BBtree<Pol>& child = node.m_children.Get(k);
        EXPECT_TRUE(node.m_box.IsBoxOverlap(child.m_box, 0));
        Walk(child, mesh, seen);
    }
}

// Ten unit squares along x, two apart, and one long strip across them all.
struct Row {
    Polys mesh{nullptr};
    Row()
    {
        for (int i = 0; i < 10; i++) {
            const int p = mesh.m_pnts.AddPnt(Vec3<double>(2 * i, 0, 0));
            mesh.m_pnts.AddPnt(Vec3<double>(2 * i + 1, 0, 0));
            mesh.m_pnts.AddPnt(Vec3<double>(2 * i + 1, 1, 0));
            mesh.m_pnts.AddPnt(Vec3<double>(2 * i, 1, 0));
            const int f[4] = {p, p + 1, p + 2, p + 3};
            mesh.AddPolFromIndexArray(f, 4, 16);
        }
        const int p = mesh.m_pnts.AddPnt(Vec3<double>(0, 2, 0));
        mesh.m_pnts.AddPnt(Vec3<double>(19, 2, 0));
        mesh.m_pnts.AddPnt(Vec3<double>(19, 3, 0));
        const int f[3] = {p, p + 1, p + 2};
        mesh.AddPolFromIndexArray(f, 3, 16);
    }
};

}  // namespace

TEST(BBtree, EveryPolygonIsOneLeafAndStraddlersStayAtTheirNode)
{
    Row row;
    BBtree<Pol> tree;
    tree.AddPols(row.mesh.m_pols);
    EXPECT_EQ(tree.m_polI, -1);
    EXPECT_EQ(tree.m_box.m_min, Vec3<double>(0, 0, 0));
    EXPECT_EQ(tree.m_box.m_max, Vec3<double>(19, 3, 0));
    std::map<int, int> seen;
    Walk(tree, row.mesh, seen);
    ASSERT_EQ(seen.size(), 11u);
    for (const auto& [pol, n] : seen)
        EXPECT_EQ(n, 1) << pol;
    // The root's middle is x = 9.5 with a dead zone of 1.9 on either side:
    // squares 0 to 3 go below, 6 to 9 above; squares 4 and 5 and the strip
    // reach into the zone and stay leaves of the root, after both halves.
    ASSERT_EQ(tree.m_children.Count(), 5);
    EXPECT_FALSE(tree.m_children.Get(0).IsLeaf());
    EXPECT_FALSE(tree.m_children.Get(1).IsLeaf());
    EXPECT_EQ(tree.m_children.Get(2).m_polI, 4);
    EXPECT_EQ(tree.m_children.Get(3).m_polI, 5);
    EXPECT_EQ(tree.m_children.Get(4).m_polI, 10);

    // A filled tree is not filled again.
    tree.AddPols(row.mesh.m_pols);
    EXPECT_EQ(tree.m_children.Count(), 5);

    DynamicArray<int> near;
    BBox<double> box;
    box.Set2Pnt(Vec3<double>(6.5, 0.5, 0), Vec3<double>(6.6, 2.5, 0));
    BBtreeCollectOverlaps(tree, near, box, 0.0);
    std::vector<int> got(near.m_array, near.m_array + near.Count());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int>{3, 10}));
}

TEST(BBtree, FewPolygonsAreLeavesAndNoneLeaveTheTreeEmpty)
{
    Polys mesh(nullptr);
    BBtree<Pol> empty;
    empty.AddPols(mesh.m_pols);
    EXPECT_FALSE(empty.m_box.IsActive());
    EXPECT_EQ(empty.m_children.Count(), 0);
    for (int i = 0; i < 2; i++) {
        const int p = mesh.m_pnts.AddPnt(Vec3<double>(4 * i, 0, 0));
        mesh.m_pnts.AddPnt(Vec3<double>(4 * i + 1, 0, 0));
        mesh.m_pnts.AddPnt(Vec3<double>(4 * i, 1, 0));
        const int f[3] = {p, p + 1, p + 2};
        mesh.AddPolFromIndexArray(f, 3, 4);
    }
    BBtree<Pol> tree;
    tree.AddPols(mesh.m_pols);
    ASSERT_EQ(tree.m_children.Count(), 2);
    EXPECT_EQ(tree.m_children.Get(0).m_polI, 0);
    EXPECT_EQ(tree.m_children.Get(1).m_polI, 1);
}

}  // namespace BBtree_test
