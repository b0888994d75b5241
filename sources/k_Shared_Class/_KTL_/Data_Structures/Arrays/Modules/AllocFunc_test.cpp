#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace AllocFunc_test {

namespace {

struct Triple {
    int* m_array = nullptr;
    int m_count = 0;
    int m_count_mem = 0;
    ~Triple() { ResetMemArray(m_array, m_count, m_count_mem); }
};

struct Counted {
    static int s_made;
    int value;
    Counted() : value(++s_made) {}
};
int Counted::s_made = 0;

struct ObjTriple {
    Counted* m_array = nullptr;
    int m_count = 0;
    int m_count_mem = 0;
    ~ObjTriple() { ResetMemArray(m_array, m_count, m_count_mem); }
};

} // namespace

TEST(AllocFunc, AllocArrayOfZeroLeavesTripleEmpty)
{
    Triple t;
    AllocArray(t.m_array, t.m_count, t.m_count_mem, 0);
    EXPECT_EQ(t.m_array, nullptr);
    EXPECT_EQ(t.m_count, 0);
    EXPECT_EQ(t.m_count_mem, 0);
    AllocArrayMem(t.m_array, t.m_count, t.m_count_mem, 5);
    EXPECT_EQ(t.m_count, 0);
    EXPECT_EQ(t.m_count_mem, 5);
    EXPECT_ASRT(AllocArray(t.m_array, t.m_count, t.m_count_mem, 1), "AllocArray", "m_count==0 && m_count_mem==0");
}

TEST(AllocFunc, ReAllocArrayGrowsExactlyAndKeepsMemoryWhenLowered)
{
    Triple t;
    ReAllocArray(t.m_array, t.m_count, t.m_count_mem, 0);
    EXPECT_EQ(t.m_array, nullptr);
    ReAllocArray(t.m_array, t.m_count, t.m_count_mem, 7);
    EXPECT_EQ(t.m_count, 7);
    EXPECT_EQ(t.m_count_mem, 7);
    ReAllocArray(t.m_array, t.m_count, t.m_count_mem, 3);
    EXPECT_EQ(t.m_count, 3);
    EXPECT_EQ(t.m_count_mem, 7);
    ReAllocArray(t.m_array, t.m_count, t.m_count_mem, 0);
    EXPECT_NE(t.m_array, nullptr);
    EXPECT_EQ(t.m_count_mem, 7);
    ReAllocArray(t.m_array, t.m_count, t.m_count_mem, 9);
    EXPECT_EQ(t.m_count_mem, 9);
    EXPECT_ASRT(ReAllocArray(t.m_array, t.m_count, t.m_count_mem, -1), "ReAllocArray", "new_count>=0");
}

TEST(AllocFunc, ReAllocArrayMemNeverChangesTheCount)
{
    Triple t;
    ReAllocArray(t.m_array, t.m_count, t.m_count_mem, 2);
    ReAllocArrayMem(t.m_array, t.m_count, t.m_count_mem, 10);
    EXPECT_EQ(t.m_count, 2);
    EXPECT_EQ(t.m_count_mem, 10);
    ReAllocArrayMem(t.m_array, t.m_count, t.m_count_mem, 4);
    EXPECT_EQ(t.m_count_mem, 10);

    // A request of 0 looks at nothing, even a broken triple.
    int* bad = nullptr;
    int count = 5, count_mem = 1;
    ReAllocArrayMem(bad, count, count_mem, 0);
    EXPECT_EQ(count, 5);
    EXPECT_ASRT(ReAllocArrayMem(bad, count, count_mem, 3), "ReAllocArrayMem", "m_array!=nullptr && m_count<=m_count_mem");
}

TEST(AllocFunc, ResetMemArrayFreesOnceThenOnlyChecks)
{
    Triple t;
    ReAllocArray(t.m_array, t.m_count, t.m_count_mem, 4);
    ResetMemArray(t.m_array, t.m_count, t.m_count_mem);
    EXPECT_EQ(t.m_array, nullptr);
    EXPECT_EQ(t.m_count_mem, 0);
    ResetMemArray(t.m_array, t.m_count, t.m_count_mem);

    int* bad = nullptr;
    int count = 2, count_mem = 1;
    EXPECT_ASRT(ResetMemArray(bad, count, count_mem), "ResetMemArray", "m_count<=m_count_mem && m_count_mem>=0");
}

TEST(AllocFunc, ContainerSlotsAreNullOrNewObjects)
{
    Counted** slots = nullptr;
    int count = 0, count_mem = 0;
    AllocContNull(slots, count, count_mem, 3);
    EXPECT_EQ(count, 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(slots[i], nullptr);
    ResetMemArray(slots, count, count_mem);

    AllocContNew(slots, count, count_mem, 3);
    EXPECT_NE(slots[0], slots[1]);
    EXPECT_NE(slots[1], slots[2]);
    for (int i = 0; i < 3; i++)
        delete slots[i];
    ResetMemArray(slots, count, count_mem);

    const char* expr = "new_count>0 && m_count==0 && m_count_mem==0";
    EXPECT_ASRT(AllocContNew(slots, count, count_mem, 0), "AllocContNew", expr);
    EXPECT_ASRT(AllocContNull(slots, count, count_mem, 0), "AllocContNull", expr);
}

TEST(AllocFunc, ObjectArrayConstructsEveryItemItAdds)
{
    ObjTriple t;
    Counted::s_made = 0;
    AllocObjArray(t.m_array, t.m_count, t.m_count_mem, 2);
    EXPECT_EQ(Counted::s_made, 2);
    EXPECT_EQ(t.m_array[1].value, 2);

    ReAllocObjArray(t.m_array, 1, t.m_count, t.m_count_mem);
    EXPECT_EQ(t.m_count, 1);
    EXPECT_EQ(t.m_count_mem, 2);
    ReAllocObjArray(t.m_array, 2, t.m_count, t.m_count_mem);
    EXPECT_EQ(t.m_array[1].value, 3); // the re-entered slot is made anew
    EXPECT_EQ(t.m_count_mem, 2);
}

TEST(AllocFunc, EnlargeArrayReservesAheadAndGrowsOneByOne)
{
    ObjTriple t;
    Counted::s_made = 0;
    EnlargeArray(t.m_array, t.m_count, t.m_count_mem, 0, 4);
    EXPECT_EQ(t.m_count, 1);
    EXPECT_EQ(t.m_count_mem, 4);
    EnlargeArray(t.m_array, t.m_count, t.m_count_mem, 1, 4);
    EXPECT_EQ(t.m_count, 2);
    EXPECT_EQ(t.m_count_mem, 4);
    EXPECT_EQ(Counted::s_made, 2);
    EnlargeArray(t.m_array, t.m_count, t.m_count_mem, 0, 4); // below the count: nothing
    EXPECT_EQ(Counted::s_made, 2);
    EnlargeArray(t.m_array, t.m_count, t.m_count_mem, 5, 3);
    EXPECT_EQ(t.m_count, 6);
    EXPECT_EQ(t.m_count_mem, 8);
    EXPECT_ASRT(EnlargeArray(t.m_array, t.m_count, t.m_count_mem, 6, 0), "EnlargeArray", "mem_plus>0");
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORBAK_ASAN 1
#endif

// The sanitizer's allocator stops by itself on such a request.
#if !defined(ORBAK_ASAN)
TEST(AllocFunc, FailedSystemAllocationIsReportedAndStops)
{
    // The block must escape, or the compiler may drop the unused allocation.
    auto allocate = [] {
        void* mem = SysAlloc(std::size_t(1) << 62);
        asm volatile("" : : "r"(mem) : "memory");
    };
    EXPECT_ASRT(allocate(), "SysAlloc", "\"System allocation failed!\" && mem!=nullptr");
}
#endif

}  // namespace AllocFunc_test
