#include "_KTL_/Data_Structures/Smart/SRefCounter.h"

#include <functional>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace SRefCounter_test {

namespace {

int g_destroyed = 0;

class Counted
{
public:
    virtual ~Counted() { ++g_destroyed; }
};

class CountedLeaf : public Counted
{
public:
    int m_value = 3;
};

// A record destroyed on the stack must have been given up first.
void GiveUp(SRefCounter& rec)
{
    while (rec.IsValidCount())
        rec.DecRef();
}

class SRefCounterTest : public ::testing::Test
{
protected:
    void SetUp() override { g_destroyed = 0; }
};

} // namespace

// Every element type meets the same record: a count, the object and its deleter.
static_assert(sizeof(SRefCounter) == 24);

TEST_F(SRefCounterTest, NewRecordIsSharedOnceAndHoldsNothing)
{
    SRefCounter rec;
    EXPECT_TRUE(rec.IsValidCount());
    EXPECT_FALSE(rec.IsEmptyCount());
    EXPECT_EQ(rec.ObjP<Counted>(), nullptr);
    EXPECT_EQ(rec.ObjMP<Counted>(), nullptr);
    EXPECT_ASRT(rec.Obj<Counted>(), "Obj", "m_obj!=__null");
    EXPECT_ASRT(rec.ObjM<Counted>(), "ObjM", "m_obj!=__null");

    rec.IncRef();
    rec.DecRef();
    EXPECT_TRUE(rec.IsValidCount());
    rec.DecRef();
    EXPECT_TRUE(rec.IsEmptyCount());
}

TEST_F(SRefCounterTest, TakesAnObjectOnlyWhileHoldingNone)
{
    SRefCounter rec;
    CountedLeaf* obj = new CountedLeaf;
    rec.MoveObj(obj);
    rec.MoveObj(obj); // the object already held: no change
    EXPECT_EQ(rec.ObjP<CountedLeaf>(), obj);

    CountedLeaf other;
    EXPECT_ASRT(rec.MoveObj(&other), "MoveObj", "m_obj==__null");

    // Read as a base of the class it came in with.
    EXPECT_EQ(rec.ObjP<Counted>(), static_cast<Counted*>(obj));
    EXPECT_EQ(rec.Obj<CountedLeaf>().m_value, 3);
    GiveUp(rec);
}

TEST_F(SRefCounterTest, ExcludedObjectOutlivesRecordAndKeepsCount)
{
    CountedLeaf* obj = new CountedLeaf;
    {
        SRefCounter rec;
        rec.IncRef();
        rec.MoveObj(obj);
        rec.ExcludeObj();
        EXPECT_EQ(rec.ObjP<CountedLeaf>(), nullptr);
        rec.DecRef();
        EXPECT_TRUE(rec.IsValidCount());
        rec.DecRef();
        EXPECT_TRUE(rec.IsEmptyCount());
    }
    EXPECT_EQ(g_destroyed, 0);
    delete obj;
}

TEST_F(SRefCounterTest, RecordDeletesHeldObjectOnResetAndDestruction)
{
    {
        SRefCounter rec;
        rec.MoveObj(new CountedLeaf);
        rec.ResetObj();
        EXPECT_EQ(g_destroyed, 1);
        EXPECT_EQ(rec.ObjP<Counted>(), nullptr);

        // Deleted as the class it came in with, not as the class a reader used.
        rec.MoveObj(new CountedLeaf);
        GiveUp(rec);
    }
    EXPECT_EQ(g_destroyed, 2);
}

TEST_F(SRefCounterTest, SharedRecordCannotBeDestroyed)
{
    EXPECT_ASRT({ SRefCounter rec; }, "~SRefCounter", "IsEmptyCount()");
}

TEST_F(SRefCounterTest, OperationsOnUnsharedRecordStop)
{
    struct Case
    {
        std::function<void(SRefCounter&)> op;
        const char* func;
    };
    const Case cases[] = {
        {[](SRefCounter& r) { r.DecRef(); }, "DecRef"},
        {[](SRefCounter& r) { r.MoveObj(new Counted); }, "MoveObj"},
        {[](SRefCounter& r) { r.ExcludeObj(); }, "ExcludeObj"},
        {[](SRefCounter& r) { r.ResetObj(); }, "ResetObj"},
        {[](SRefCounter& r) { r.Obj<Counted>(); }, "Obj"},
        {[](SRefCounter& r) { r.ObjM<Counted>(); }, "ObjM"},
        {[](SRefCounter& r) { r.ObjP<Counted>(); }, "ObjP"},
        {[](SRefCounter& r) { r.ObjMP<Counted>(); }, "ObjMP"},
    };
    for (const Case& c : cases) {
        SRefCounter rec;
        rec.DecRef();
        EXPECT_ASRT(c.op(rec), c.func, "IsValidCount()");
    }
}

}  // namespace SRefCounter_test
