#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

#include <memory>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace HCell_test {

namespace {

int g_leaves_destroyed = 0;

// A cell without tags that counts what reaches it.
class Leaf : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestHCellLeaf"), HCell::CellSKeyStat(), "TestHCellLeaf")
    static Cell* Create() { return new Leaf(); }

    ~Leaf() override { ++g_leaves_destroyed; }
    void SetDirt() override
    {
        ++m_set_dirt;
        HCell::SetDirt();
    }
    void Refresh() override
    {
        ++m_refresh;
        HCell::Refresh();
    }

    int m_set_dirt = 0;
    int m_refresh = 0;
};

class Params : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestParams"), HCell::CellSKeyStat(), "TestParams")
    static Cell* Create() { return new Params(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(9001, Base, Size, IntCell, 1, 2)
    TAG_VALUE(9002, 9001, Width, DblCell, 0.5, 1.5)
    TAGS_BLOCK_END(9002)

    Params()
    {
        AllocTags();
        SetDefault();
    }
};

class MoreParams : public Params {
    CELL_HEAD_IDENTITY(Crc64WE("TestMoreParams"), Params::CellSKeyStat(), "TestMoreParams")
    static Cell* Create() { return new MoreParams(); }

    TAGS_BLOCK(Params)
    TAG_VALUE(9003, Base, Depth, IntCell, 7, 7)
    TAGS_BLOCK_END(9003)

    MoreParams() { AllocTags(); }
};

// Holds a Params group as the value of its one tag.
class Holder : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestHolder"), HCell::CellSKeyStat(), "TestHolder")
    static Cell* Create() { return new Holder(); }

    TAGS_BLOCK(HCell)
    TAG_GROUP(9010, Base, Group, Params)
    TAGS_BLOCK_END(9010)

    Holder() { AllocTags(); }
};

// Takes no Leaf as a child.
class Picky : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestPicky"), HCell::CellSKeyStat(), "TestPicky")
    static Cell* Create() { return new Picky(); }

    bool IsChildValid(std::uint64_t key) const override { return key != Leaf::CellSKeyStat() && HCell::IsChildValid(key); }
};

// Registered without a Create of its own: it builds an HCell.
class NoCreate : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestNoCreate"), HCell::CellSKeyStat(), "TestNoCreate")
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<Leaf>(), CellClass<Params>(), CellClass<MoreParams>(), CellClass<Holder>(), CellClass<Picky>(), CellClass<NoCreate>()});

// Through the virtual operator of Cell, the form code compares cells in.
bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

// root -> mid -> (leaf, sibling), all unmarked.
struct Tree {
    Tree()
    {
        root = new Leaf();
        mid = new Leaf();
        leaf = new Leaf();
        sibling = new Leaf();
        root->ConnectAdd(mid);
        mid->ConnectAdd(leaf);
        mid->ConnectAdd(sibling);
        root->Refresh();
        for (Leaf* cell : {root, mid, leaf, sibling})
            cell->m_set_dirt = cell->m_refresh = 0;
    }
    ~Tree() { delete root; }

    Leaf* root;
    Leaf* mid;
    Leaf* leaf;
    Leaf* sibling;
};

} // namespace

TEST(HCell, IdentityAndANewCellIsMarked)
{
    HCell cell;
    EXPECT_EQ(cell.CellSKey(), 0x3c9b5c209794d713u);
    EXPECT_EQ(cell.ParentSKey(), 0x002531b29ce02fc7u);
    EXPECT_STREQ(cell.CellName(), "HCell");
    EXPECT_TRUE(cell.IsThisSM());
    EXPECT_TRUE(cell.IsDirt());
    EXPECT_TRUE(cell.IsRoot());
    EXPECT_EQ(cell.Tags().Count(), 0);
    EXPECT_EQ(cell.Gate(), nullptr);
    EXPECT_EQ(cell.FindLegacyTag("Size", 1.0, 1e300), -1);
    EXPECT_ASRT(cell.GateKey(), "AsrtInvalidRef", "\"Invalid reference!\" && false");
}

TEST(HCell, RefreshClearsMarksAndSkipsUnmarkedCells)
{
    Params root;
    Leaf* child = new Leaf();
    root.ConnectAdd(child);
    ASSERT_TRUE(root.SizeTag().IsDirt());

    root.Refresh();
    EXPECT_FALSE(root.IsDirt());
    EXPECT_FALSE(root.SizeTag().IsDirt());
    EXPECT_FALSE(root.WidthTag().IsDirt());
    EXPECT_FALSE(child->IsDirt());
    EXPECT_EQ(child->m_refresh, 1);

    root.Refresh();
    EXPECT_EQ(child->m_refresh, 1);
}

TEST(HCell, SetDirtClimbsUpToTheFirstMarkedAncestor)
{
    Tree t;
    t.leaf->SetDirt();
    EXPECT_TRUE(t.leaf->IsDirt());
    EXPECT_TRUE(t.mid->IsDirt());
    EXPECT_TRUE(t.root->IsDirt());
    EXPECT_EQ(t.root->m_set_dirt, 1);

    t.sibling->SetDirt();
    EXPECT_TRUE(t.sibling->IsDirt());
    EXPECT_EQ(t.mid->m_set_dirt, 2);
    EXPECT_EQ(t.root->m_set_dirt, 1);
}

TEST(HCell, SetDirtOfATagValueMarksTheTagAndItsOwner)
{
    Holder holder;
    holder.Refresh();
    ASSERT_FALSE(holder.GroupTag().IsDirt());
    EXPECT_EQ(&holder.Group().Parent(), &holder.GroupTag());

    holder.GroupM().SetDirt();
    EXPECT_TRUE(holder.GroupTag().IsDirt());
    EXPECT_TRUE(holder.IsDirt());
}

TEST(HCell, SetDirtRecurMarksTagsAndValuesButNoChild)
{
    Holder holder;
    Leaf* child = new Leaf();
    holder.ConnectAdd(child);
    holder.Refresh();

    holder.SetDirtRecur();
    EXPECT_TRUE(holder.IsDirt());
    EXPECT_TRUE(holder.GroupTag().IsDirt());
    EXPECT_TRUE(holder.Group().IsDirt());
    EXPECT_TRUE(holder.Group().SizeTag().IsDirt());
    EXPECT_FALSE(child->IsDirt());
}

TEST(HCell, CopyFromADerivedSourceTakesTheTagsByPosition)
{
    MoreParams src;
    src.SizeM().Set(5);
    src.WidthM().Set(2.5);
    src.DepthM().Set(9);
    src.ConnectAdd(new Leaf());

    Params dst;
    dst.Copy(src);
    EXPECT_EQ(dst.Size().m_value, 5);
    EXPECT_EQ(dst.Width().m_value, 2.5);
    EXPECT_EQ(dst.Tags().Count(), 2);
    EXPECT_EQ(dst.ChildCount(), 0);

    EXPECT_ASRT(dst.CopyValue(src), "CopyValue", "CellSKey() == src.CellSKey()");
    EXPECT_ASRT(src.Copy(dst), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
}

TEST(HCell, CopyValueTakesTheValuesOfTheSameClass)
{
    Params src;
    src.SizeM().Set(11);
    Params dst;
    dst.Refresh();
    dst.CopyValue(src);
    EXPECT_EQ(dst.Size().m_value, 11);
    EXPECT_FALSE(dst.SizeTag().IsDirt());
}

TEST(HCell, EqualityComparesTagsNotChildren)
{
    Params a;
    Params b;
    b.ConnectAdd(new Leaf());
    EXPECT_TRUE(Same(a, b));
    b.WidthM().Set(8.0);
    EXPECT_FALSE(Same(a, b));
    MoreParams derived;
    EXPECT_FALSE(Same(a, derived));
}

TEST(HCell, FindTagIAnswersTheIndexOfTheFirstName)
{
    MoreParams cell;
    EXPECT_EQ(cell.FindTagI("Size"), 0);
    EXPECT_EQ(cell.FindTagI("Depth"), 2);
    EXPECT_EQ(cell.FindTagI("Nope"), -1);
}

TEST(HCell, ConnectAddOwnsTheChildAndBecomesItsParent)
{
    HCell root;
    Leaf* a = new Leaf();
    Leaf* b = new Leaf();
    root.ConnectAdd(a);
    root.ConnectAdd(b);
    ASSERT_EQ(root.ChildCount(), 2);
    EXPECT_EQ(&root.Child(0), a);
    EXPECT_EQ(&root.ChildCast<Leaf>(1), b);
    EXPECT_EQ(&a->Parent(), &root);
    EXPECT_EQ(&b->ParentCastM<HCell>(), &root);

    // ConnectChild alone leaves the child a root; both forms mark the cell.
    root.Refresh();
    Leaf* c = new Leaf();
    root.ConnectChild(c, 0, 1);
    EXPECT_EQ(&root.Child(0), c);
    EXPECT_TRUE(c->IsRoot());
    EXPECT_TRUE(root.IsDirt());

    EXPECT_ASRT(root.ChildCast<Params>(0), "ChildCast", "dynamic_cast<const T*>(&m_child[index]) != nullptr");
}

TEST(HCell, ConnectAddRefusesChildrenThatCannotBeConnected)
{
    struct Case {
        const char* what;
        void (*connect)();
    };
    const Case cases[] = {
        {"already a child",
         [] {
             HCell root;
             HCell* child = new HCell();
             root.ConnectAdd(child);
             root.ConnectAdd(child);
         }},
        {"its own parent",
         [] {
             HCell* root = new HCell();
             HCell* child = new HCell();
             root->ConnectAdd(child);
             child->ConnectAdd(root);
         }},
        {"itself",
         [] {
             HCell root;
             root.ConnectAdd(&root);
         }},
        {"a refused class",
         [] {
             Picky root;
             root.ConnectAdd(new Leaf());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_ASRT(c.connect(), "ConnectAdd", "\"Cannot connect!\" && can_connect");
    }

    HCell a;
    HCell b;
    HCell* child = new HCell();
    a.ConnectAdd(child);
    EXPECT_ASRT(b.ConnectAdd(child), "ConnectParent", "parent.IsObj() && m_parent.IsEmpty()");
}

TEST(HCell, DeletingEmptiesEveryFollowerAndDeletesTheSubtree)
{
    Tree* t = new Tree();
    const SSlave<Cell> root(t->root);
    const SSlave<Cell> leaf(t->leaf);
    const SSlave<Leaf> mid(t->mid);
    g_leaves_destroyed = 0;
    delete t;
    EXPECT_EQ(g_leaves_destroyed, 4);
    EXPECT_FALSE(root.IsObj());
    EXPECT_FALSE(leaf.IsObj());
    EXPECT_FALSE(mid.IsObj());
}

TEST(HCell, CloneOfASingleCellIsAnEqualRoot)
{
    Params src;
    src.SizeM().Set(42);
    std::unique_ptr<HCell> clone(HCell::CloneHierarchy(src));
    ASSERT_NE(clone.get(), &src);
    EXPECT_EQ(clone->CellSKey(), src.CellSKey());
    EXPECT_TRUE(Same(*clone, src));
    EXPECT_TRUE(clone->IsRoot());
    EXPECT_EQ(clone->ChildCount(), 0);
}

// root (Params) -> [ mid (MoreParams) -> [ deep (Params) ], leaf (Leaf) ].
// root's Size tag is followed by deep and by a cell outside the tree.
TEST(HCell, CloneHierarchyCopiesTheTreeAndRetargetsInternalLinks)
{
    Holder outside;
    Params src;
    MoreParams* mid = new MoreParams();
    Params* deep = new Params();
    Leaf* leaf = new Leaf();
    src.ConnectAdd(mid);
    src.ConnectAdd(leaf);
    mid->ConnectAdd(deep);
    src.SizeM().Set(3);
    mid->DepthM().Set(30);
    deep->WidthM().Set(4.5);
    src.SizeTagM().SynapserM().AddAndShrink(deep->ThisSMM());
    src.SizeTagM().SynapserM().AddAndShrink(outside.ThisSMM());

    std::unique_ptr<HCell> clone(HCell::CloneHierarchy(src));
    ASSERT_EQ(clone->CellSKey(), Params::CellSKeyStat());
    ASSERT_EQ(clone->ChildCount(), 2);
    const HCell& cmid = clone->Child(0);
    const HCell& cleaf = clone->Child(1);
    ASSERT_EQ(cmid.CellSKey(), MoreParams::CellSKeyStat());
    EXPECT_EQ(cleaf.CellSKey(), Leaf::CellSKeyStat());
    ASSERT_EQ(cmid.ChildCount(), 1);
    const Params& cdeep = cmid.ChildCast<Params>(0);
    EXPECT_EQ(&cdeep.Parent(), &cmid);
    EXPECT_EQ(&cmid.Parent(), clone.get());
    EXPECT_EQ(static_cast<const Params&>(*clone).Size().m_value, 3);
    EXPECT_EQ(static_cast<const MoreParams&>(cmid).Depth().m_value, 30);
    EXPECT_EQ(cdeep.Width().m_value, 4.5);
    EXPECT_NE(&cdeep, deep);

    const Synapser* syn = static_cast<const Params&>(*clone).SizeTag().SynapserP();
    ASSERT_NE(syn, nullptr);
    ASSERT_EQ(syn->Count(), 2);
    EXPECT_EQ(syn->Get(0).ObjP(), &cdeep);
    EXPECT_EQ(syn->Get(1).ObjP(), &outside);
    EXPECT_EQ(src.SizeTag().SynapserP()->Get(0).ObjP(), deep);

    // The copy is independent of its source.
    deep->WidthM().Set(9.0);
    EXPECT_EQ(cdeep.Width().m_value, 4.5);
}

TEST(HCell, CloneHierarchyStopsOnAClassWithoutItsOwnCreate)
{
    EXPECT_ASRT(
        {
            HCell root;
            root.ConnectAdd(new NoCreate());
            delete HCell::CloneHierarchy(root);
        },
        "Create", "\"Wrong cell created! Missing Create function?\" && false");
}

}  // namespace HCell_test
