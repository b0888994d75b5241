#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegScratch.h"

#include <thread>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace SegScratch_test {

namespace {

TEST(SegScratchT, OneListPerThreadAndTypeLentOnceAtATime)
{
    const DynamicArray<double>* mine = nullptr;
    {
        SegScratchT<double> s;
        EXPECT_TRUE(SegScratchT<double>::IsLent());
        EXPECT_FALSE(SegScratchT<float>::IsLent());
        s.List().AddItemToArray(1.5, 4);
        mine = &s.List();
        // Another real type has its own list, lent beside this one (other
        // tests on this thread may have filled it).
        SegScratchT<float> f;
        EXPECT_NE(static_cast<const void*>(&f.List()), static_cast<const void*>(mine));
        // Another thread has its own list, empty on first use.
        bool other_lent_here = true;
        int other_count = -1;
        const DynamicArray<double>* other = nullptr;
        std::thread t([&] {
            other_lent_here = SegScratchT<double>::IsLent();
            SegScratchT<double> o;
            other_count = o.List().Count();
            other = &o.List();
        });
        t.join();
        EXPECT_FALSE(other_lent_here);
        EXPECT_EQ(other_count, 0);
        EXPECT_NE(other, mine);
    }
    EXPECT_FALSE(SegScratchT<double>::IsLent());
    // Returned and lent again: the same list, as its last user left it.
    SegScratchT<double> again;
    EXPECT_EQ(&again.List(), mine);
    ASSERT_EQ(again.List().Count(), 1);
    EXPECT_EQ(again.List().Get(0), 1.5);
}

TEST(SegScratchTDeath, SecondLoanOnOneThreadStops)
{
    SegScratchT<float> first;
    EXPECT_ASRT(SegScratchT<float> second, "SegScratchT", "m_slot.m_lent==false");
}

} // namespace

}  // namespace SegScratch_test
