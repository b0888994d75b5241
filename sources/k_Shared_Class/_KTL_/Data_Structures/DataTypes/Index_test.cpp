#include "_KTL_/Data_Structures/DataTypes/Index.h"

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace Index_test {

TEST(Index, NewIndexIsUndefined)
{
    const Index i;
    EXPECT_TRUE(i.Undefined());
    EXPECT_FALSE(i.Is());
    EXPECT_FALSE(i.IsErr());
    EXPECT_ASRT(i.Int(), "Int", "Is()");
    EXPECT_ASRT(static_cast<void>(static_cast<int>(i)), "operator int", "Is()");
}

TEST(Index, ValuesDownToMinusTwoAreAccepted)
{
    const struct {
        int v;
        bool is, undefined;
    } cases[] = {{0, true, false}, {7, true, false}, {-1, false, true}, {-2, false, false}};
    for (const auto& k : cases) {
        Index i;
        i.Set(k.v);
        EXPECT_EQ(i.Is(), k.is) << k.v;
        EXPECT_EQ(i.Undefined(), k.undefined) << k.v;
        EXPECT_FALSE(i.IsErr());
    }
    const Index five(5);
    EXPECT_EQ(five.Int(), 5);
    EXPECT_EQ(static_cast<int>(five), 5);
    EXPECT_ASRT(Index(-2).Int(), "Int", "Is()");

    Index i;
    EXPECT_ASRT(i.Set(-3), "Set", "IsErr()==false");
    EXPECT_ASRT(Index(-3), "Set", "IsErr()==false");
}

TEST(Index, SlavesSeeNoIndexOnceItIsDestroyed)
{
    Index* i = new Index(3);
    EXPECT_TRUE(i->IsThisSM());
    EXPECT_EQ(i->ThisSMP(), &i->ThisSM());
    EXPECT_EQ(i->ThisSMMP(), &i->ThisSMM());
    SSlave<Index> a(i);
    SSlave<Index> b(i);
    SSlave<Index> c;
    c = i;
    ASSERT_TRUE(a.IsObj());
    EXPECT_EQ(a.ObjP(), i);
    EXPECT_EQ(c->Int(), 3);
    delete i;
    EXPECT_FALSE(a.IsObj());
    EXPECT_FALSE(b.IsObj());
    EXPECT_EQ(c.ObjP(), nullptr);
}

TEST(Index, CopyTakesTheValueAndKeepsItsOwnMaster)
{
    Index* original = new Index(4);
    SSlave<Index> follows_original(original);
    Index copy(*original);
    SSlave<Index> follows_copy(&copy);
    EXPECT_EQ(copy.Int(), 4);
    EXPECT_EQ(follows_copy.ObjP(), &copy);

    Index assigned;
    SSlave<Index> follows_assigned(&assigned);
    assigned = *original;
    EXPECT_EQ(assigned.Int(), 4);
    EXPECT_EQ(follows_assigned.ObjP(), &assigned);

    delete original;
    EXPECT_FALSE(follows_original.IsObj());
    EXPECT_EQ(follows_copy.ObjP(), &copy);
    EXPECT_EQ(follows_assigned.ObjP(), &assigned);
}

}  // namespace Index_test
