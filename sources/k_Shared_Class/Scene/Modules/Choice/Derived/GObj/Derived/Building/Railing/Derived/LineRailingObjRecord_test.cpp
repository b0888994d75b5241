// The record of a line railing in a document, as its host object writes and
// reads it: the railing and line options and the chain come back, and the
// record read into a new node is written as the same bytes.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/_Objects/C4dObject/C4dObjOf.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/LineRailingObj.h"
#include "platform/host/sim/HyperFileStream.h"
#include "testing/HostModule.h"
#include "testing/ObjectRecordClasses.h"
#include "testing/PrimitiveRecordTesting.h"
#include "testing/SeedWriters.h"

namespace LineRailingObjRecord_test {

namespace {

constexpr Int32 kLineRailingId = 1041069;

// A line railing's node in a document of its own; both go with it.
struct Doc {
    Doc() { orbak_testing::H().InsertObject(doc, node, nullptr, nullptr); }
    ~Doc()
    {
        orbak_testing::H().Unlink(node);
        orbak_testing::H().FreeNode(node);
    }
    Doc(const Doc&) = delete;
    Doc& operator=(const Doc&) = delete;

    C4dObject& Host() const { return *static_cast<C4dObject*>(node->plugin); }
    LineRailingObj& Obj() const { return static_cast<C4dObjOf<LineRailingObj>&>(Host()).ObjM(); }
    std::vector<std::uint8_t> Written() const
    {
        return orbak_testing::WrittenPrimitive(orbak_testing::kLineRailingObjRecord, Host(), node);
    }
    bool Read(const std::vector<std::uint8_t>& record) const
    {
        orbak_host::RecordReader in(record.data() + 1, record.size() - 1);
        orbak_host::HyperFileStream hf(in, -1);
        return Host().Read(orbak_host::Out<GeListNode>(node), reinterpret_cast<HyperFile*>(&hf), 0);
    }

    orbak_host::Document* doc = orbak_testing::Module().host.NewDocument("record");
    orbak_host::Node* node = orbak_testing::H().NewPluginObject(kLineRailingId);
};

} // namespace

TEST(LineRailingObjRecord, TheRecordReadsBackTheSame)
{
    Doc a;
    a.Obj().RailingM().HighM().m_value = 1.2;
    a.Obj().RailingM().PostM().m_value = 3;
    a.Obj().DataM().ModeM().m_value = 1;
    a.Obj().NetTM().LockedM().m_value = 1;
    const std::vector<std::uint8_t> record = a.Written();
    Doc b;
    ASSERT_TRUE(b.Read(record));
    EXPECT_EQ(b.Obj().Railing().High().m_value, 1.2);
    EXPECT_EQ(b.Obj().Railing().Post().m_value, 3);
    EXPECT_EQ(b.Obj().Data().Mode().m_value, 1);
    EXPECT_EQ(b.Obj().NetT().Locked().m_value, 1);
    EXPECT_EQ(b.Written(), record);
}

// The object record fuzz target's seed: a fresh line railing behind its
// class byte.
ORBAK_SEED_WRITER(LineRailingObjRecords)
{
    const std::string folder = orbak_testing::SeedFolder("ObjectRecord");
    Doc fresh;
    orbak_testing::WriteSeeds(folder.c_str(), {{"line-railing-fresh", fresh.Written()}});
}

} // namespace LineRailingObjRecord_test
