#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Modules/RepositionFunc.h"
#include "testing/AsrtDeath.h"

namespace ObjectArray_test {

namespace {

const char* const kIndex = "index>=0 && index<Count()";
const char* const kInArr = "intr.IsInArr(Count())";

// A polymorphic element with a default state, as the point references are.
struct Ref {
    Ref() = default;
    virtual ~Ref() = default;
    virtual int Kind() const { return 1; }
    int index = -1;
    double x = 0;
};

// Elements named by letters, so that orders read as words.
void Fill(ObjectArray<Ref>& a, const std::string& letters)
{
    ReAllocObjArray(a.m_array, static_cast<int>(letters.size()), a.m_count, a.m_count_mem);
    for (int i = 0; i < a.Count(); i++)
        a.GetM(i).index = letters[i];
}

std::string Letters(const ObjectArray<Ref>& a)
{
    std::string out;
    for (int i = 0; i < a.Count(); i++)
        out += static_cast<char>(a.Get(i).index);
    return out;
}

TEST(ObjectArray, AccessorsCheckTheIndex)
{
    ObjectArray<Ref> a;
    Fill(a, "ab");
    const ObjectArray<Ref>& c = a;
    EXPECT_EQ(c.GetP(1), a.GetMP(1));
    EXPECT_EQ(&c.Get(1), &a.GetM(1));
    for (int bad : {-1, 2}) {
        EXPECT_ASRT(c.Get(bad), "Get", kIndex);
        EXPECT_ASRT(a.GetM(bad), "GetM", kIndex);
        EXPECT_ASRT(c.GetP(bad), "GetP", kIndex);
        EXPECT_ASRT(a.GetMP(bad), "GetMP", kIndex);
    }
}

TEST(ObjectArray, DeleteLastKeepsTheBlock)
{
    ObjectArray<Ref> a;
    Fill(a, "abcd");
    Ref* block = a.m_array;
    a.DeleteLast();
    a.DeleteLast(2);
    EXPECT_EQ(Letters(a), "a");
    EXPECT_EQ(a.m_count_mem, 4);
    EXPECT_EQ(a.m_array, block);
    a.DeleteLast(0);
    EXPECT_EQ(a.Count(), 1);
}

TEST(ObjectArray, DeleteLastStopsPastTheFirstElement)
{
    ObjectArray<Ref> a;
    Fill(a, "ab");
    EXPECT_ASRT(a.DeleteLast(3), "DeleteLast", "m_count>=count");
    ObjectArray<Ref> empty;
    EXPECT_ASRT(empty.DeleteLast(), "DeleteLast", "m_count>0");
}

struct IntervalCase {
    const char* before;
    int start;
    int size;
    const char* reversed;
    const char* shifted;
};

TEST(ObjectArray, ReverseAndShiftWorkInsideTheInterval)
{
    const IntervalCase cases[] = {
        {"abcdefg", 2, 5, "abgfedc", "abgcdef"},
        {"abcde", 1, 3, "adcbe", "adbce"},
        {"abcde", 0, 5, "edcba", "eabcd"},
        {"abcde", 0, 2, "bacde", "bacde"},
        {"abcde", 4, 1, "abcde", "abcde"},
        {"abcde", 2, 0, "abcde", "abcde"},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " " + std::to_string(c.start) + "," + std::to_string(c.size));
        ObjectArray<Ref> r;
        Fill(r, c.before);
        r.Reverse(Interval(c.start, c.size));
        EXPECT_EQ(Letters(r), c.reversed);
        ObjectArray<Ref> s;
        Fill(s, c.before);
        s.Shift(Interval(c.start, c.size));
        EXPECT_EQ(Letters(s), c.shifted);
    }
}

TEST(ObjectArray, ReverseAndShiftStopOutsideTheArray)
{
    ObjectArray<Ref> a;
    Fill(a, "abcdefg");
    EXPECT_ASRT(a.Reverse(Interval(4, 4)), "Reverse", kInArr);
    EXPECT_ASRT(a.Shift(Interval(4, 4)), "Shift", kInArr);
    EXPECT_ASRT(a.Reverse(Interval(7, 1)), "Reverse", kInArr);
    // A negative start is caught when the first element's address is taken.
    EXPECT_ASRT(a.Reverse(Interval(-1, 3)), "GetMP", kIndex);
    EXPECT_ASRT(a.Shift(Interval(-2, 1)), "GetMP", kIndex);
}

TEST(ObjectArray, EnlargeSetConstructsUpToIndexAndReservesMemPlus)
{
    ObjectArray<Ref> a;
    Ref item;
    item.index = 42;
    a.EnlargeSet(2, item, 3);
    ASSERT_EQ(a.Count(), 3);
    EXPECT_EQ(a.m_count_mem, 5);
    EXPECT_EQ(a.Get(0).index, -1);
    EXPECT_EQ(a.Get(1).Kind(), 1);
    EXPECT_EQ(a.Get(2).index, 42);

    // Inside the reserve: no new block.
    Ref* block = a.m_array;
    item.index = 7;
    a.EnlargeSet(4, item, 3);
    EXPECT_EQ(a.m_array, block);
    EXPECT_EQ(a.Count(), 5);
    EXPECT_EQ(a.Get(3).index, -1);

    // Past the reserve: index + mem_plus elements.
    a.EnlargeSet(5, item, 2);
    EXPECT_EQ(a.m_count_mem, 7);
    EXPECT_EQ(a.Count(), 6);

    // An existing element is overwritten without growth.
    item.index = 9;
    a.EnlargeSet(0, item, 100);
    EXPECT_EQ(a.Get(0).index, 9);
    EXPECT_EQ(a.m_count_mem, 7);
}

// The block moves while growing; the item read from it must have been saved first.
TEST(ObjectArray, EnlargeSetTakesAnItemOfItsOwnArray)
{
    ObjectArray<Ref> a;
    Fill(a, "ab");
    a.EnlargeSet(40, a.Get(1), 1000);
    EXPECT_EQ(a.Get(40).index, 'b');
}

TEST(ObjectArray, EnlargeSetStopsOnBadArguments)
{
    ObjectArray<Ref> a;
    Fill(a, "ab");
    EXPECT_ASRT(a.EnlargeSet(2, Ref(), 0), "EnlargeArray", "mem_plus>0");
    EXPECT_ASRT(a.EnlargeSet(-1, Ref(), 1), "GetM", kIndex);
}

// The array functions that rotate and crop object arrays.
TEST(ObjectArray, ArrayFunctionsRotateAndCropInPlace)
{
    ObjectArray<Ref> a;
    Fill(a, "abcde");
    ShiftArrayFnc(a, a.Count(), 2);
    EXPECT_EQ(Letters(a), "deabc");
    CropIntervalArray(a, 1, 3);
    EXPECT_EQ(Letters(a), "eab");
    EXPECT_EQ(a.m_count_mem, 5);
}

} // namespace

}  // namespace ObjectArray_test
