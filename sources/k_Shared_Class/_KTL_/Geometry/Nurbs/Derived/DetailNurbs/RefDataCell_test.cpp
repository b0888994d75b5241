#include "_KTL_/Geometry/Nurbs/Derived/DetailNurbs/RefDataCell.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/SeedWriters.h"

namespace RefDataCell_test {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::ImportFrom;

[[maybe_unused]] const auto* const g_cells =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

template <class T>
class RefData : public ::testing::Test {};
using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(RefData, RealTypes);

// Two jobs over three edge records, values and indices.
template <class T>
void Fill(RefDataCell<T>& c)
{
    c.m_refEdg.AddItemToArray(RefEdg{Interval1D(0, 2), Interval1D(0, 2), Interval1D(0, 1)}, 2);
    c.m_refEdg.AddItemToArray(RefEdg{Interval1D(2, 1), Interval1D(), Interval1D(1, 1)}, 2);
    EdgTopo a(4, 0, 1);
    a.m_orient = e_Orient(1);
    c.m_edg.AddItemToArray(a, 4);
    c.m_edg.AddItemToArray(EdgTopo(5, 0, 3), 4);
    c.m_edg.AddItemToArray(EdgTopo(0, 2, 7), 4);
    c.m_insT.AddItemToArray(T(0.25), 2);
    c.m_insT.AddItemToArray(T(0.75), 2);
    c.m_remI.AddItemToArray(3, 2);
    c.m_remI.AddItemToArray(5, 2);
}

// The image the stored form prescribes, built by hand.
template <class T>
Bytes Image(const std::vector<std::int32_t>& jobs, const std::vector<std::int32_t>& edgs, const std::vector<T>& vals,
            const std::vector<std::int32_t>& idxs)
{
    Bytes out;
    const auto put = [&out](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    const auto count = [&](std::size_t n) {
        const std::int32_t c = std::int32_t(n);
        put(&c, 4);
    };
    count(jobs.size() / 6);
    put(jobs.data(), jobs.size() * 4);
    count(edgs.size() / 4);
    put(edgs.data(), edgs.size() * 4);
    count(vals.size());
    put(vals.data(), vals.size() * sizeof(T));
    count(idxs.size());
    put(idxs.data(), idxs.size() * 4);
    return out;
}

template <class T>
Bytes FilledImage()
{
    return Image<T>({0, 2, 0, 2, 0, 1, 2, 1, -1, 0, 1, 1}, {4, 0, 1, 1, 5, 0, 3, -1, 0, 2, 7, -1}, {T(0.25), T(0.75)},
                    {3, 5});
}

TYPED_TEST(RefData, IdentityAndCreationByKey)
{
    using T = TypeParam;
    const bool dbl = sizeof(T) == 8;
    const std::uint64_t key = dbl ? 0xbd0db45a1a8d6ab7u : 0x38ec778d49590791u;
    EXPECT_EQ(RefDataCell<T>::CellSKeyStat(), key);
    EXPECT_EQ(RefDataCell<T>::ParentSKeyStat(), 0x002531b29ce02fc7u);
    EXPECT_STREQ(RefDataCell<T>::CellNameStat(), dbl ? "REFDATAD" : "REFDATAF");
    Cell* cell = Cell::Create(key);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->CellSKey(), key);
    EXPECT_EQ(Exported(*cell), Image<T>({}, {}, {}, {}));
    delete cell;
}

TYPED_TEST(RefData, StoredFormAndRoundTrip)
{
    using T = TypeParam;
    RefDataCell<T> c;
    Fill(c);
    const Bytes image = Exported(c);
    EXPECT_EQ(image, FilledImage<T>());

    RefDataCell<T> back;
    back.m_insT.AddItemToArray(T(9), 2);
    std::uint64_t left = 1;
    ASSERT_TRUE(ImportFrom(back, image, &left));
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(Exported(back), image);
}

TYPED_TEST(RefData, CopyReplacesEveryArray)
{
    using T = TypeParam;
    RefDataCell<T> src;
    Fill(src);
    RefDataCell<T> dst;
    dst.m_remI.AddItemToArray(8, 2);
    dst.m_edg.AddItemToArray(EdgTopo(1, 1, 1), 2);
    dst.Copy(src);
    EXPECT_EQ(Exported(dst), Exported(src));
    dst.Copy(dst);
    EXPECT_EQ(Exported(dst), Exported(src));
}

// A refused stream leaves the cell as it was, whichever array refuses.
TYPED_TEST(RefData, RefusedStreamsLeaveTheCell)
{
    using T = TypeParam;
    const T h = T(0.5);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes beyond = Image<T>({}, {}, {h}, {});
    beyond[8] = 2;  // two values, one there
    Bytes negative = Image<T>({}, {0, 0, 0, 1}, {}, {});
    negative[4] = 0xff;
    negative[5] = 0xff;
    negative[6] = 0xff;
    negative[7] = 0xff;
    const Bytes full = FilledImage<T>();
    const Case cases[] = {
        {"negative count", negative},
        {"count beyond the bytes", beyond},
        {"cut in the last array", Bytes(full.begin(), full.end() - 1)},
        {"edge run past its array", Image<T>({0, 2, -1, 0, -1, 0}, {0, 0, 0, 1}, {}, {})},
        {"value run past its array", Image<T>({-1, 0, 0, 2, -1, 0}, {}, {h}, {})},
        {"index run before its array", Image<T>({-1, 0, -1, 0, -1, 1}, {}, {}, {3})},
        {"negative run count", Image<T>({0, -1, -1, 0, -1, 0}, {0, 0, 0, 1}, {}, {})},
        {"run end past the integers", Image<T>({1, 2147483647, -1, 0, -1, 0}, {0, 0, 0, 1}, {}, {})},
    };
    for (const Case& c : cases) {
        RefDataCell<T> cell;
        Fill(cell);
        const Bytes before = Exported(cell);
        EXPECT_FALSE(ImportFrom(cell, c.bytes)) << c.what;
        EXPECT_EQ(Exported(cell), before) << c.what;
    }
    // Empty runs may start anywhere.
    RefDataCell<T> cell;
    EXPECT_TRUE(ImportFrom(cell, Image<T>({7, 0, -1, 0, 99, 0}, {}, {}, {})));
}

// Seeds of the fuzz target of this stream, written on request.
ORBAK_SEED_WRITER(RefDataStreams)
{
    const std::string seed_folder = orbak_testing::SeedFolder("RefDataCell");
    const char* folder = seed_folder.c_str();
    RefDataCell<double> d;
    Fill(d);
    RefDataCell<float> f;
    Fill(f);
    Bytes negative = Image<double>({}, {}, {}, {});
    negative[0] = 0xff;
    negative[1] = 0xff;
    negative[2] = 0xff;
    negative[3] = 0xff;
    orbak_testing::WriteSeeds(folder, {{"empty", Image<double>({}, {}, {}, {})},
                                       {"two-jobs-double", Exported(d)},
                                       {"two-jobs-float", Exported(f)},
                                       {"negative-count", negative},
                                       {"run-past-its-array", Image<double>({0, 2, -1, 0, -1, 0}, {0, 0, 0, 1}, {}, {})}});
}

} // namespace RefDataCell_test
