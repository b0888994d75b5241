#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallChainMemoCell.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "testing/CellTesting.h"
#include "testing/StreamBuilder.h"

namespace WallChainMemoCell_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::ImportFrom;
using orbak_testing::StreamBuilder;
using V3 = Vec3<double>;

// Doubles whose bits a round through text or a sum would change.
WallChainMemo OddMemo()
{
    WallChainMemo m;
    m.placed_chain = {{V3(0.1, -0.0, 1.0 / 3), V3(4.9e-324, 2, 0), V3(1e300, -7, 0.3)},
                      true,
                      -0.125,
                      0.2 + 0.1,
                      {V3(1, 0, 0), V3(-0.0, 1, 0), V3(0.5, 0.5, 0)}};
    m.placed_frame = CSys<double>(V3(0, 1, 0), V3(0, 0, 1), V3(1, 0, 0), V3(std::nextafter(1.0, 2.0), 3, -0.0));
    m.last_chain = {{V3(0, 0, 0), V3(2, 0, 0)}, false, 0.1, 0.2};
    m.last_frame = CSys<double>(V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), V3(0.7, 0, 1.1));
    m.gone = true;
    m.no_room = true;
    return m;
}

bool SameBits(const V3& a, const V3& b)
{
    return std::memcmp(&a.x, &b.x, 8) == 0 && std::memcmp(&a.y, &b.y, 8) == 0 && std::memcmp(&a.z, &b.z, 8) == 0;
}

bool SameBits(const WallChain& a, const WallChain& b)
{
    if (a.pnts.size() != b.pnts.size() || a.mitres.size() != b.mitres.size() || a.closed != b.closed ||
        std::memcmp(&a.right, &b.right, 8) != 0 || std::memcmp(&a.left, &b.left, 8) != 0)
        return false;
    for (std::size_t i = 0; i < a.pnts.size(); i++)
        if (!SameBits(a.pnts[i], b.pnts[i]))
            return false;
    for (std::size_t i = 0; i < a.mitres.size(); i++)
        if (!SameBits(a.mitres[i], b.mitres[i]))
            return false;
    return true;
}

bool SameBits(const CSys<double>& a, const CSys<double>& b)
{
    return SameBits(a.m_o, b.m_o) && SameBits(a.m_i, b.m_i) && SameBits(a.m_j, b.m_j) && SameBits(a.m_k, b.m_k);
}

bool SameBits(const WallChainMemo& a, const WallChainMemo& b)
{
    return SameBits(a.placed_chain, b.placed_chain) && SameBits(a.placed_frame, b.placed_frame) &&
           SameBits(a.last_chain, b.last_chain) && SameBits(a.last_frame, b.last_frame) && a.gone == b.gone &&
           a.no_room == b.no_room;
}

StreamBuilder& Vec(StreamBuilder& b, double x, double y, double z)
{
    return b.Raw(x).Raw(y).Raw(z);
}

StreamBuilder& Frame(StreamBuilder& b, const V3& o)
{
    Vec(b, o.x, o.y, o.z);
    Vec(b, 1, 0, 0);
    Vec(b, 0, 1, 0);
    return Vec(b, 0, 0, 1);
}

// A chain of two points without mitres, by hand.
StreamBuilder& TwoPoints(StreamBuilder& b, double x1)
{
    b.Raw(std::int32_t{2});
    Vec(b, 0, 0, 0);
    Vec(b, x1, 0, 0);
    return b.Raw(std::uint8_t{0}).Raw(0.1).Raw(0.2).Raw(std::int32_t{0});
}

} // namespace

// The stored form by hand: each chain's points, closedness, offsets and
// mitres, the frames origin first, then the flags.
TEST(WallChainMemoCell, WritesTheStoredForm)
{
    WallChainMemoCell cell;
    cell.m_value.placed_chain = {{V3(0, 0, 0), V3(3, 0, 0)}, false, 0.1, 0.2};
    cell.m_value.placed_frame.SetIdentity();
    cell.m_value.placed_frame.m_o = V3(1, 0, 0.5);
    cell.m_value.last_chain = {{V3(0, 0, 0), V3(4, 0, 0)}, false, 0.1, 0.2};
    cell.m_value.last_frame.SetIdentity();
    cell.m_value.last_frame.m_o = V3(2, 0, 0.5);
    cell.m_value.no_room = true;
    StreamBuilder b;
    TwoPoints(b, 3);
    Frame(b, V3(1, 0, 0.5));
    TwoPoints(b, 4);
    Frame(b, V3(2, 0, 0.5));
    b.Raw(std::uint8_t{2});
    EXPECT_EQ(Exported(cell), b.Get());
}

// Every double back to its last bit, the signed zero and a subnormal too.
TEST(WallChainMemoCell, ReadsBackBitForBit)
{
    WallChainMemoCell cell;
    cell.m_value = OddMemo();
    const Bytes bytes = Exported(cell);
    WallChainMemoCell back;
    ASSERT_TRUE(ImportFrom(back, bytes));
    EXPECT_TRUE(SameBits(back.m_value, cell.m_value));
    EXPECT_TRUE(back == cell);
    EXPECT_EQ(Exported(back), bytes);
    WallChainMemoCell copy;
    copy.Copy(cell);
    EXPECT_TRUE(SameBits(copy.m_value, cell.m_value));
}

// Bytes from outside that break the form leave the memo as it was: cut
// anywhere, a mitre count that is neither 0 nor the points', a count beyond
// the bytes, a value not finite, an unknown flag or closedness.
TEST(WallChainMemoCell, RefusedBytesLeaveTheMemo)
{
    WallChainMemoCell good;
    good.m_value = OddMemo();
    const Bytes bytes = Exported(good);
    std::vector<Bytes> bad;
    for (std::size_t n = 0; n < bytes.size(); n++)
        bad.emplace_back(bytes.begin(), bytes.begin() + static_cast<long>(n));
    const auto changed = [&](std::size_t at, const Bytes& with) {
        Bytes b = bytes;
        std::memcpy(b.data() + at, with.data(), with.size());
        return b;
    };
    const auto le32 = [](std::int32_t v) {
        Bytes b(4);
        std::memcpy(b.data(), &v, 4);
        return b;
    };
    const auto le64 = [](double v) {
        Bytes b(8);
        std::memcpy(b.data(), &v, 8);
        return b;
    };
    // The placed chain: its count, its first point's x, closedness after
    // the three points, then the mitre count after both offsets.
    const std::size_t closed_at = 4 + 3 * 24, mitres_at = closed_at + 1 + 16;
    bad.push_back(changed(0, le32(-1)));
    bad.push_back(changed(0, le32(1 << 30)));
    bad.push_back(changed(4, le64(std::numeric_limits<double>::quiet_NaN())));
    bad.push_back(changed(4, le64(std::numeric_limits<double>::infinity())));
    bad.push_back(changed(closed_at, {2}));
    bad.push_back(changed(mitres_at, le32(2)));
    bad.push_back(changed(bytes.size() - 1, {4}));
    for (std::size_t i = 0; i < bad.size(); i++) {
        WallChainMemoCell cell;
        cell.m_value = OddMemo();
        cell.m_value.gone = false;
        const WallChainMemo before = cell.m_value;
        EXPECT_FALSE(ImportFrom(cell, bad[i])) << i;
        EXPECT_TRUE(SameBits(cell.m_value, before)) << i;
    }
}

} // namespace WallChainMemoCell_test
