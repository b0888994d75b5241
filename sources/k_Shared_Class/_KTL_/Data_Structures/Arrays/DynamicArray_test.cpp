#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace DynamicArray_test {

namespace {

const char* const kIndex = "index>=0 && index<Count()";
const char* const kInvalidRef = "\"Invalid reference!\" && false";

DynamicArray<int> Ints(std::initializer_list<int> values)
{
    DynamicArray<int> a;
    for (int v : values)
        a.AddItemToArray(v, 1);
    return a;
}

std::vector<int> Items(const DynamicArray<int>& a)
{
    std::vector<int> out;
    for (int i = 0; i < a.Count(); i++)
        out.push_back(a.Get(i));
    return out;
}

std::vector<unsigned char> Bytes(const MemBlock& block)
{
    MemBlockReader reader(block);
    std::vector<unsigned char> out(reader.RemainingSize());
    if (!out.empty())
        reader.ReadNextRaw(out.data(), out.size());
    return out;
}

// A stream assembled by hand, with a small block size so that values straddle blocks.
struct Stream {
    MemBlock block{7};
    MemBlockWriter writer{block};
    template <class V>
    Stream& Put(const V& value)
    {
        writer.WriteNextRaw(&value, sizeof(V));
        return *this;
    }
    Stream& Fill(std::uint64_t n)
    {
        for (std::uint64_t i = 0; i < n; i++)
            Put(static_cast<unsigned char>(0x5A));
        return *this;
    }
};

// A 24-byte item, as the three-component vectors are.
struct D3 {
    double x, y, z;
};
static_assert(sizeof(D3) == 24);

struct Shape {
    virtual double Area() const { return w * h; }
    double w = 0;
    double h = 0;
};
static_assert(sizeof(Shape) == 24);

struct ResetCounting : DynamicArray<int> {
    int resets = 0;
    void Reset() override
    {
        resets++;
        DynamicArray<int>::Reset();
    }
};

} // namespace

TEST(DynamicArray, AppendGrowsByCallerStep)
{
    DynamicArray<int> a;
    EXPECT_EQ(a.m_array, nullptr);
    EXPECT_EQ(a.AddItemToArray(5, 3), 0);
    EXPECT_EQ(a.m_count_mem, 3);
    a.AddItemToArray(6, 3);
    a.AddEmptyItemToArray(3) = 7;
    EXPECT_EQ(a.m_count_mem, 3);
    EXPECT_EQ(a.AddItemToArray(8, 3), 3);
    EXPECT_EQ(a.m_count_mem, 6);
    EXPECT_EQ(Items(a), (std::vector<int>{5, 6, 7, 8}));

    int more[2] = {9, 10};
    a.AddArrayToArray(more, 2, 2);
    a.ReAllocArrayMem(8);
    a.AddFastToArray(11);
    EXPECT_EQ(Items(a), (std::vector<int>{5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(a.m_count_mem, 8);
}

// The quick append while there is room must refuse what the full path refuses.
TEST(DynamicArray, AppendRefusesItemsOfTheArrayItself)
{
    const char* alias = "IsValidItemToArray(m_array,m_count,m_count_mem,item,index)";
    DynamicArray<int> a = Ints({1, 2});
    a.ReAllocArrayMem(4);
    EXPECT_ASRT(a.AddItemToArray(a.m_array[0], 1), "AddItemToArray", alias);
    EXPECT_ASRT(a.AddItemToArray(a.m_array[1], 1), "AddItemToArray", alias);
    EXPECT_ASRT(a.AddItemToArray(a.m_array[2], 1), "AddItemToArray", alias); // the new item's own slot
    a.m_array[3] = 9;
    EXPECT_EQ(a.AddItemToArray(a.m_array[3], 1), 2); // spare room beyond the new slot
    EXPECT_EQ(a.Get(2), 9);
    EXPECT_ASRT(a.AddItemToArray(7, 0), "AddEmptyItemToArray", "countplus>0 && m_count>=0 && m_count_mem>=0");

    DynamicArray<int> full = Ints({1});
    EXPECT_ASRT(full.AddItemToArray(full.m_array[0], 1), "AddItemToArray", alias);

    // A negative count never passes for a free slot, however much room there is.
    DynamicArray<int> broken = Ints({1, 2});
    broken.ReAllocArrayMem(8);
    broken.m_count = -1;
    EXPECT_ASRT(broken.AddItemToArray(7, 1), "AddItemToArray", alias);
    broken.m_count = 2;
}

TEST(DynamicArray, IndexAccessorsCheckBounds)
{
    DynamicArray<int> a = Ints({4});
    EXPECT_EQ(a.First(), 4);
    EXPECT_EQ(a.Last(), 4);
    EXPECT_EQ(a.FirstI(), 0);
    EXPECT_EQ(a.LastI(), 0);
    *a.GetMP(0) = 5;
    EXPECT_EQ(*a.GetP(0), 5);

    EXPECT_ASRT(a.Get(1), "Get", kIndex);
    EXPECT_ASRT(a.GetM(-1), "GetM", kIndex);
    EXPECT_ASRT(a.GetP(1), "GetP", kIndex);
    EXPECT_ASRT(a.GetMP(1), "GetMP", kIndex);
    EXPECT_ASRT(a.SecondI(), "SecondI", "Count()>1");
    EXPECT_ASRT(a.PreLastI(), "PreLastI", "Count()>1");
    DynamicArray<int> empty;
    EXPECT_ASRT(empty.FirstI(), "FirstI", "Count()>0");
    EXPECT_ASRT(empty.Last(), "LastI", "Count()>0");
    EXPECT_ASRT(empty.First(), "Get", kIndex);
}

TEST(DynamicArray, GetModWrapsAnyIndexFromMinusCount)
{
    DynamicArray<int> a = Ints({10, 11, 12});
    struct Case {
        int index, item;
    } cases[] = {{-1, 12}, {-3, 10}, {0, 10}, {3, 10}, {7, 11}, {2147483647, 11}};
    for (const Case& c : cases)
        EXPECT_EQ(a.GetMod(c.index), c.item) << c.index;

    const char* expr = "index>=-Count() && Count()>0";
    EXPECT_ASRT(a.GetMod(-4), "GetMod", expr);
    DynamicArray<int> empty;
    EXPECT_ASRT(empty.GetMod(0), "GetMod", expr);
}

TEST(DynamicArray, GetRevAndGetUV)
{
    DynamicArray<int> a;
    for (int i = 0; i < 12; i++)
        a.AddItemToArray(i, 4);
    EXPECT_EQ(a.GetRev(0), 11);
    EXPECT_EQ(a.GetRev(11), 0);
    EXPECT_ASRT(a.GetRev(12), "GetRev", kIndex);
    EXPECT_EQ(a.GetUV(1, 2, 3, 4), 7);

    a.DeleteLast();
    EXPECT_ASRT(a.GetUV(1, 2, 3, 4), "GetUV", "Ucount*Vcount==Count() && u <Ucount && v <Vcount");
}

TEST(DynamicArray, DeleteKeepsOrderDeleteFastMovesLast)
{
    struct Case {
        bool fast;
        int index;
        std::vector<int> left;
    } cases[] = {
        {false, 0, {2, 3}}, {false, 1, {1, 3}}, {false, 2, {1, 2}},
        {true, 0, {3, 2}},  {true, 1, {1, 3}},  {true, 2, {1, 2}},
    };
    for (const Case& c : cases) {
        DynamicArray<int> a = Ints({1, 2, 3});
        int* block = a.m_array;
        if (c.fast)
            a.DeleteFast(c.index);
        else
            a.Delete(c.index);
        EXPECT_EQ(Items(a), c.left) << c.fast << " " << c.index;
        EXPECT_EQ(a.m_array, block);
        EXPECT_EQ(a.m_count_mem, 3);
    }
    DynamicArray<int> a = Ints({1});
    EXPECT_ASRT(a.Delete(1), "Delete", "index>=0 && index<m_count");
    EXPECT_ASRT(a.DeleteFast(-1), "DeleteFast", "index>=0 && index<m_count");
}

TEST(DynamicArray, CountChangesStayWithinCountOrCapacity)
{
    DynamicArray<int> a = Ints({1, 2, 3});
    a.ReAllocArrayMem(5);
    a.DeleteLast(0);
    a.Reset(3);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3}));
    EXPECT_ASRT(a.Reset(4), "Reset", "count<=Count()");
    EXPECT_ASRT(a.DeleteLast(4), "DeleteLast", "m_count>=count");

    a.Reset();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.m_count_mem, 5);
    EXPECT_ASRT(a.DeleteLast(), "DeleteLast", "m_count>0");
    a.SetCount(5);
    EXPECT_EQ(a.Get(0), 1); // the memory kept its bytes
    EXPECT_ASRT(a.SetCount(6), "SetCount", "new_count>=0 && new_count<=m_count_mem");
    EXPECT_ASRT(a.SetCount(-1), "SetCount", "new_count>=0 && new_count<=m_count_mem");
}

TEST(DynamicArray, AddFastEmptyNeverGrows)
{
    DynamicArray<int> a;
    a.ReAllocArrayMem(3);
    a.AddFastEmpty() = 4;
    a.AddFastEmpty(2);
    EXPECT_EQ(a.Count(), 3);
    EXPECT_EQ(a.First(), 4);
    EXPECT_ASRT(a.AddFastEmpty(), "AddFastEmpty", "m_count<m_count_mem");
    a.Reset(1);
    EXPECT_ASRT(a.AddFastEmpty(3), "AddFastEmpty", "(m_count+count)<=m_count_mem");
}

TEST(DynamicArray, SetArrayScattersInOrder)
{
    struct Case {
        std::initializer_list<int> thisI;
        std::vector<int> result;
    } cases[] = {{{2, 0}, {20, 2, 10}}, {{1, 1}, {1, 20, 3}}};
    for (const Case& c : cases) {
        DynamicArray<int> a = Ints({1, 2, 3});
        a.SetArray(Ints(c.thisI), Ints({10, 20}));
        EXPECT_EQ(Items(a), c.result);
    }
    DynamicArray<int> a = Ints({1, 2, 3});
    EXPECT_ASRT(a.SetArray(Ints({0}), Ints({10, 20})), "SetArray", "thisI.Count()==ex_array.Count()");
    EXPECT_ASRT(a.SetArray(Ints({3}), Ints({10})), "GetM", kIndex);
}

TEST(DynamicArray, IsSortedAllowsEqualNeighbours)
{
    struct Case {
        std::initializer_list<int> items;
        bool sorted;
    } cases[] = {{{}, true}, {{5}, true}, {{1, 1, 2}, true}, {{2, 1}, false}, {{1, 3, 2}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Ints(c.items).IsSorted(), c.sorted);
}

TEST(DynamicArray, IsSingularComparesWithFirstOfRange)
{
    DynamicArray<int> a = Ints({7, 3, 3, 3, 4});
    EXPECT_TRUE(a.IsSingular(0, 0));
    EXPECT_TRUE(a.IsSingular(4, 4));
    EXPECT_TRUE(a.IsSingular(1, 3));
    EXPECT_FALSE(a.IsSingular(1, 4));
    EXPECT_FALSE(a.IsSingular(0, 1));

    const char* expr = "array.Count()>0 && first>=0 && first<array.Count() && first<=last && last<array.Count()";
    EXPECT_ASRT(a.IsSingular(1, 0), "ArrayIsSingular", expr);
    EXPECT_ASRT(a.IsSingular(0, 5), "ArrayIsSingular", expr);
    EXPECT_ASRT(DynamicArray<int>().IsSingular(0, 0), "ArrayIsSingular", expr);
}

TEST(DynamicArray, CopyHoldsExactlyTheSourceItems)
{
    DynamicArray<int> src = Ints({1, 2, 3});
    src.ReAllocArrayMem(10);
    DynamicArray<int> copy(src);
    EXPECT_EQ(Items(copy), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copy.m_count_mem, 3);
    EXPECT_NE(copy.m_array, src.m_array);

    src.Reset();
    DynamicArray<int> empty(src);
    EXPECT_EQ(empty.m_array, nullptr);
    EXPECT_EQ(empty.m_count_mem, 0);
}

TEST(DynamicArray, ExportWritesCountThenItemImages)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    EXPECT_TRUE(Ints({1, 2}).Export(writer));
    EXPECT_EQ(Bytes(block), (std::vector<unsigned char>{2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}));

    MemBlock empty_block(1024);
    MemBlockWriter empty_writer(empty_block);
    EXPECT_TRUE(DynamicArray<int>().Export(empty_writer));
    EXPECT_EQ(Bytes(empty_block), (std::vector<unsigned char>{0, 0, 0, 0}));
}

TEST(DynamicArray, ImportRestoresItemsAndKeepsLargerCapacity)
{
    DynamicArray<D3> src;
    for (int i = 0; i < 5; i++)
        src.AddItemToArray(D3{i + 0.5, -1.0 * i, 1e300}, 2);
    Stream s;
    src.Export(s.writer);
    EXPECT_EQ(s.block.Size(), 4u + 5 * 24);

    DynamicArray<D3> dst;
    dst.ReAllocArrayMem(8);
    D3* block = dst.m_array;
    MemBlockReader reader(s.block);
    EXPECT_TRUE(dst.Import(reader));
    EXPECT_EQ(reader.RemainingSize(), 0u);
    EXPECT_EQ(dst.Count(), 5);
    EXPECT_EQ(dst.m_count_mem, 8);
    EXPECT_EQ(dst.m_array, block);
    EXPECT_EQ(std::memcmp(dst.m_array, src.m_array, 5 * sizeof(D3)), 0);
}

TEST(DynamicArray, ImportOfCountZeroTakesNoMemory)
{
    Stream s;
    s.Put(std::int32_t{0});
    DynamicArray<int> bare;
    MemBlockReader r1(s.block);
    EXPECT_TRUE(bare.Import(r1));
    EXPECT_EQ(bare.m_array, nullptr);

    DynamicArray<int> held = Ints({1, 2});
    MemBlockReader r2(s.block);
    EXPECT_TRUE(held.Import(r2));
    EXPECT_EQ(held.Count(), 0);
    EXPECT_EQ(held.m_count_mem, 2);
}

// A stream that cannot hold what its count claims is refused before anything
// is allocated, and the array is left empty rather than with undefined items.
TEST(DynamicArray, ImportRefusesBadCountsAndLeavesArrayEmpty)
{
    struct Case {
        const char* what;
        bool has_count;
        std::int32_t count;
        std::uint64_t rest;
    } cases[] = {
        {"no count", false, 0, 0},     {"half a count", false, 0, 2}, {"negative", true, -1, 100},
        {"5 items, 3 bytes", true, 5, 3}, {"2 items, 10 bytes", true, 2, 10}, {"2 items, 47 bytes", true, 2, 47},
    };
    for (const Case& c : cases) {
        Stream s;
        if (c.has_count)
            s.Put(c.count);
        s.Fill(c.rest);

        DynamicArray<D3> bare;
        MemBlockReader r1(s.block);
        EXPECT_FALSE(bare.Import(r1)) << c.what;
        EXPECT_EQ(bare.Count(), 0) << c.what;
        EXPECT_EQ(bare.m_array, nullptr) << c.what;

        DynamicArray<D3> held;
        held.AddItemToArray(D3{1, 2, 3}, 4);
        D3* block = held.m_array;
        MemBlockReader r2(s.block);
        EXPECT_FALSE(held.Import(r2)) << c.what;
        EXPECT_EQ(held.Count(), 0) << c.what;
        EXPECT_EQ(held.m_array, block) << c.what;
        EXPECT_EQ(held.m_count_mem, 4) << c.what;
    }
}

TEST(DynamicArray, ImportResetsThroughTheVirtualReset)
{
    ResetCounting a;
    a.AddItemToArray(1, 1);
    Stream s;
    s.Put(std::int32_t{-1});
    MemBlockReader reader(s.block);
    EXPECT_FALSE(a.Import(reader));
    EXPECT_EQ(a.resets, 1);
    EXPECT_EQ(a.Count(), 0);
}

// Addresses from a stream point at nothing of this process: they are written
// for the byte form but never read back.
TEST(DynamicArray, PointerItemsExportButNeverImport)
{
    const char* texts[2] = {"a", "b"};
    DynamicArray<const char*> a;
    a.AddItemToArray(texts[0], 2);
    a.AddItemToArray(texts[1], 2);
    Stream s;
    a.Export(s.writer);
    std::vector<unsigned char> bytes = Bytes(s.block);
    ASSERT_EQ(bytes.size(), 4u + 2 * sizeof(void*));
    EXPECT_EQ(std::memcmp(bytes.data() + 4, texts, sizeof(texts)), 0);

    MemBlockReader reader(s.block);
    EXPECT_FALSE(a.Import(reader));
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(reader.RemainingSize(), bytes.size());
    EXPECT_STREQ(texts[1], "b"); // resetting an array of pointers leaves what they point at
}

// A vtable pointer from a stream must never be taken: each item keeps its own.
TEST(DynamicArray, PolymorphicItemsImportOnlyTheirData)
{
    DynamicArray<Shape> src;
    Shape& first = src.AddEmptyItemToArray(2);
    new (&first) Shape();
    first.w = 2;
    first.h = 3;
    Stream good;
    src.Export(good.writer);
    EXPECT_EQ(good.block.Size(), 4u + sizeof(Shape));

    Stream forged;
    forged.Put(std::int32_t{2});
    for (double size : {4.0, 5.0}) {
        forged.Put(std::uint64_t{0xDEADBEEFDEADBEEF});
        forged.Put(size).Put(size);
    }

    DynamicArray<Shape> dst;
    MemBlockReader r1(forged.block);
    ASSERT_TRUE(dst.Import(r1));
    ASSERT_EQ(dst.Count(), 2);
    const Shape& a = dst.Get(0);
    const Shape& b = dst.Get(1);
    EXPECT_EQ(a.Area(), 16.0);
    EXPECT_EQ(b.Area(), 25.0);

    MemBlockReader r2(good.block);
    ASSERT_TRUE(dst.Import(r2));
    EXPECT_EQ(dst.Count(), 1);
    EXPECT_EQ(dst.Get(0).Area(), 6.0);
}

TEST(DynamicArray, VectorArrayStreamsLikeDynamicArray)
{
    VectorArray<D3, double> v;
    v.AddItemToArray(D3{1, 2, 3}, 1);
    v.AddItemToArray(D3{4, 5, 6}, 1);
    DynamicArray<D3> d(v);
    Stream sv, sd;
    v.Export(sv.writer);
    d.Export(sd.writer);
    EXPECT_EQ(Bytes(sv.block).size(), 4u + 2 * 24);
    EXPECT_EQ(Bytes(sv.block), Bytes(sd.block));

    VectorArray<D3, double> back;
    MemBlockReader reader(sv.block);
    EXPECT_TRUE(back.Import(reader));
    EXPECT_EQ(back.Get(1).z, 6.0);
    VectorArray<D3, double> copy(back);
    EXPECT_EQ(copy.m_count_mem, 2);
}

TEST(DynamicArray, HasNoSelfMaster)
{
    DynamicArray<int> a;
    VectorArray<D3, double> v;
    EXPECT_FALSE(a.IsThisSM());
    EXPECT_FALSE(v.IsThisSM());
    // The check stands in AsrtInvalidRef, which names itself in the report.
    std::vector<std::function<void()>> accessors = {
        [&] { a.ThisSMP(); }, [&] { a.ThisSMMP(); }, [&] { a.ThisSM(); }, [&] { a.ThisSMM(); },
        [&] { v.ThisSMP(); }, [&] { v.ThisSMMP(); }, [&] { v.ThisSM(); }, [&] { v.ThisSMM(); },
    };
    for (const auto& accessor : accessors)
        EXPECT_ASRT(accessor(), "AsrtInvalidRef", kInvalidRef);
}

}  // namespace DynamicArray_test
