#include <cstddef>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Surface.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/StreamBuilder.h"

namespace SurFoot_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::StreamBuilder;

template <class T>
class SurFootArrayT : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(SurFootArrayT, Reals);

template <class T>
SurFoot<T> Foot(T u, T v, T dist, const Vec3<T>& p)
{
    SurFoot<T> f;
    f.m_u = u;
    f.m_v = v;
    f.m_dist = dist;
    f.m_pnt = p;
    return f;
}

template <class T>
bool ImportBytes(DynamicArray<SurFoot<T>>& out, const Bytes& bytes)
{
    MemBlock block(7);
    MemBlockWriter writer(block);
    if (!bytes.empty())
        writer.WriteNextRaw(bytes.data(), bytes.size());
    MemBlockReader reader(block);
    return out.Import(reader);
}

// A count, then per foot u, v, dist and the point's x, y, z as raw T.
TYPED_TEST(SurFootArrayT, StreamIsCountThenRawRecordsInFieldOrder)
{
    using T = TypeParam;
    DynamicArray<SurFoot<T>> feet;
    feet.AddItemToArray(Foot(T(0.25), T(0.5), T(3), Vec3<T>(1, 2, 4)), 2);
    feet.AddItemToArray(Foot(T(1), T(0), SurFoot<T>::NoT, Vec3<T>(-1, 0, 8)), 2);
    const Bytes bytes = Exported(feet);
    ASSERT_EQ(bytes.size(), 4u + 2 * 6 * sizeof(T));
    EXPECT_EQ(sizeof(SurFoot<T>), 6 * sizeof(T));

    StreamBuilder b;
    b.Count(2);
    for (T x : {T(0.25), T(0.5), T(3), T(1), T(2), T(4), T(1), T(0), SurFoot<T>::NoT, T(-1), T(0), T(8)})
        b.Raw(x);
    EXPECT_EQ(bytes, b.Get());

    DynamicArray<SurFoot<T>> back;
    back.AddItemToArray(Foot(T(9), T(9), T(9), Vec3<T>()), 1);
    ASSERT_TRUE(ImportBytes(back, bytes));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Get(0).m_v, T(0.5));
    EXPECT_EQ(back.Get(1).m_dist, SurFoot<T>::NoT);
    EXPECT_EQ(back.Get(1).m_pnt, Vec3<T>(-1, 0, 8));
    back.Reset();
    EXPECT_EQ(back.Count(), 0);
}

// Counts the rest of the stream cannot hold are refused and leave the array
// empty, whether they exceed the bytes left or only the records they hold.
TYPED_TEST(SurFootArrayT, ImportRefusesCountsBeyondTheBytesLeft)
{
    using T = TypeParam;
    const std::size_t rec = sizeof(SurFoot<T>);
    const struct {
        std::int32_t count;
        std::size_t rest;
        bool ok;
    } cases[] = {
        {0, 0, true},
        {1, rec, true},
        {-1, rec, false},
        {static_cast<std::int32_t>(rec) + 1, rec, false}, // more records than bytes
        {2, rec + 1, false},                              // bytes enough, records not
        {2, 2 * rec - 1, false},                          // the last record short
        {std::numeric_limits<std::int32_t>::max(), 64, false},
    };
    for (const auto& c : cases) {
        StreamBuilder b;
        b.Count(c.count);
        for (std::size_t i = 0; i < c.rest; i++)
            b.Raw(std::uint8_t{0});
        DynamicArray<SurFoot<T>> feet;
        feet.AddItemToArray(SurFoot<T>(), 1);
        EXPECT_EQ(ImportBytes(feet, b.Get()), c.ok) << c.count << " " << c.rest;
        EXPECT_EQ(feet.Count(), c.ok ? c.count : 0) << c.count << " " << c.rest;
    }
    DynamicArray<SurFoot<T>> feet;
    EXPECT_FALSE(ImportBytes(feet, Bytes{1, 0}));
}

TYPED_TEST(SurFootArrayT, SmartMasterHooksAreNotSupported)
{
    using T = TypeParam;
    DynamicArray<SurFoot<T>> feet;
    EXPECT_FALSE(feet.IsThisSM());
    EXPECT_ASRT(feet.ThisSM(), "AsrtInvalidRef", "\"Invalid reference!\" && false");
    EXPECT_ASRT(feet.ThisSMMP(), "AsrtInvalidRef", "\"Invalid reference!\" && false");
}

} // namespace

} // namespace SurFoot_test
