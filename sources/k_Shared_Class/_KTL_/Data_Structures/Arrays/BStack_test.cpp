#include "_KTL_/Data_Structures/Arrays/BStack.h"

#include <vector>

#include <gtest/gtest.h>

namespace BStack_test {

namespace {

// A value that counts its own destructions, to see which nodes went.
struct Counted {
    static int destroyed;
    int id = 0;
    Counted(int i) : id(i) {}
    Counted(const Counted&) = default;
    ~Counted() { destroyed++; }
};
int Counted::destroyed = 0;

using Node = BStack<Counted>;

// A ring built as the triangulation builds it: value i at position i.
std::vector<Node*> Ring(int n)
{
    std::vector<Node*> nodes{new Node(0, Counted(0))};
    for (int i = 1; i < n; i++)
        nodes.push_back(new Node(nodes.back(), i, Counted(i)));
    return nodes;
}

std::vector<int> WalkNext(const Node* from)
{
    std::vector<int> out;
    const Node* node = from;
    do {
        out.push_back(node->position);
        node = node->next;
    } while (node != from);
    return out;
}

TEST(BStack, NodeAloneLinksToItself)
{
    BStack<int> node(3, 17);
    EXPECT_EQ(node.prev, &node);
    EXPECT_EQ(node.next, &node);
    EXPECT_EQ(node.position, 3);
    EXPECT_EQ(node.value, 17);
}

TEST(BStack, RingRunsBothWaysInBuildOrder)
{
    std::vector<Node*> nodes = Ring(4);
    EXPECT_EQ(WalkNext(nodes[0]), (std::vector<int>{0, 1, 2, 3}));
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(nodes[i]->next->prev, nodes[i]);
        EXPECT_EQ(nodes[i]->prev, nodes[(i + 3) % 4]);
        EXPECT_EQ(nodes[i]->value.id, i);
    }
    delete nodes[2];
}

TEST(BStack, DestroyingOneNodeDeletesTheWholeRing)
{
    std::vector<Node*> nodes = Ring(5);
    Counted::destroyed = 0;
    delete nodes[3];
    EXPECT_EQ(Counted::destroyed, 5);
}

TEST(BStack, DestroyingANodeAloneDeletesOnlyItself)
{
    Node* alone = new Node(0, Counted(0));
    std::vector<Node*> others = Ring(3);
    Counted::destroyed = 0;
    delete alone;
    EXPECT_EQ(Counted::destroyed, 1);
    EXPECT_EQ(WalkNext(others[0]).size(), 3u);
    delete others[0];
}

TEST(BStack, RemoveLinksTheNeighboursAndDeletesTheNode)
{
    std::vector<Node*> nodes = Ring(4);
    Counted::destroyed = 0;
    Node* following = Node::Remove(nodes[1]);
    EXPECT_EQ(following, nodes[2]);
    EXPECT_EQ(Counted::destroyed, 1);
    EXPECT_EQ(nodes[0]->next, nodes[2]);
    EXPECT_EQ(nodes[2]->prev, nodes[0]);
    EXPECT_EQ(WalkNext(nodes[2]), (std::vector<int>{2, 3, 0}));

    // The ring shrinks down to one node, which then stands alone.
    Node::Remove(nodes[2]);
    Node::Remove(nodes[3]);
    EXPECT_EQ(nodes[0]->next, nodes[0]);
    EXPECT_EQ(nodes[0]->prev, nodes[0]);
    EXPECT_EQ(Node::Remove(nodes[0]), nullptr);
    EXPECT_EQ(Counted::destroyed, 4);
}

} // namespace

}  // namespace BStack_test
