// The record of a stair railing in a document, as its host object writes and
// reads it: the railing options come back, and the record read into a new
// node is written as the same bytes.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/StairRailingObj.h"
#include "testing/ObjectRecordClasses.h"
#include "testing/ObjectRecordTesting.h"
#include "testing/SeedWriters.h"

namespace StairRailingObjRecord_test {

namespace {

using Doc = orbak_testing::HostObjDoc<StairRailingObj>;

constexpr Int32 kStairRailingId = 1041071;

} // namespace

TEST(StairRailingObjRecord, TheRecordReadsBackTheSame)
{
    Doc a(kStairRailingId);
    a.Obj().RailingM().HighM().m_value = 1.2;
    a.Obj().RailingM().PostM().m_value = 3;
    const orbak_testing::Bytes record = a.Write();
    Doc b(kStairRailingId);
    ASSERT_TRUE(b.Read(record));
    EXPECT_EQ(b.Obj().Railing().High().m_value, 1.2);
    EXPECT_EQ(b.Obj().Railing().Post().m_value, 3);
    EXPECT_EQ(b.Write(), record);
}

// The object record fuzz target's seed: a fresh stair railing behind its
// class byte.
ORBAK_SEED_WRITER(StairRailingObjRecords)
{
    const std::string folder = orbak_testing::SeedFolder("ObjectRecord");
    Doc fresh(kStairRailingId);
    orbak_testing::WriteSeeds(folder.c_str(),
                              {{"stair-railing-fresh", orbak_testing::ClassRecord(orbak_testing::kStairRailingObjRecord,
                                                                                  fresh.Write())}});
}

} // namespace StairRailingObjRecord_test
