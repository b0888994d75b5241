// The records of a shingles object in a document, as the host object reads
// and writes them: the current record back as the same bytes, the records
// of 5.5 and 5.5103 whose old switches, shape choices, parent name and panel
// are read and dropped, and a refused record that leaves the object as it
// was. Seeds of the object record's fuzz target.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ShinglesObj.h"
#include "testing/ObjectRecordClasses.h"
#include "testing/ObjectRecordTesting.h"
#include "testing/SeedWriters.h"

namespace ShinglesObjRecord_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::HostObjDoc;
using orbak_testing::StreamBuilder;
using orbak_testing::ValueBytes;

constexpr Int32 kShinglesId = 1038921;

// The old records of an object stored by version, then a current "Top".
Bytes OldRecord(const char* version)
{
    StreamBuilder stream;
    stream.Text(version).Count(5);
    stream.Record("ParentName", CellKey::StringCell, StreamBuilder().Text("Roof").Get(), version);
    stream.Record("ShingleEnabled", CellKey::IntCell, ValueBytes(std::int32_t{1}), version);
    stream.Record("TopShapeLib", CellKey::IntCell, ValueBytes(std::int32_t{3}), version);
    stream.Record("Pan", CellKey::ObjPanel,
                  StreamBuilder().Count(1).Record("Open", CellKey::IntCell, ValueBytes(std::int32_t{1}), version).Get(),
                  version);
    stream.Record("Top", CellKey::BoolCell, Bytes{1}, version);
    return orbak_testing::HostRecord(stream.Get());
}

void Change(ShinglesObj& obj)
{
    obj.TopM().m_value = true;
    obj.ParamM().OverlayYM().m_value = 0.05;
    obj.ParamM().ScalingM().m_value = true;
    for (const char* file : {"a.s3d", "b.s3d", "c.s3d"}) {
        LibOpt& opt = obj.ConnectorListM().AddNew(1);
        opt.LTypeM().m_value = 7;
        opt.DirM().m_value.SetString("d");
        opt.FileM().m_value.SetString(file);
    }
    obj.ConnectorListActM().m_value = 2;
}

} // namespace

TEST(ShinglesObjRecord, CurrentOldAndRefusedRecords)
{
    HostObjDoc<ShinglesObj> a(kShinglesId);
    Change(a.Obj());
    const Bytes current = a.Write();
    HostObjDoc<ShinglesObj> b(kShinglesId);
    ASSERT_TRUE(b.Read(current));
    EXPECT_TRUE(b.Obj().Top().m_value);
    EXPECT_EQ(b.Obj().Param().OverlayY().m_value, 0.05);
    EXPECT_EQ(b.Obj().ConnectorListAct().m_value, 2);
    EXPECT_EQ(b.Write(), current);

    for (const char* version : {"5.5", "5.5103"}) {
        SCOPED_TRACE(version);
        HostObjDoc<ShinglesObj> old(kShinglesId);
        ASSERT_TRUE(old.Read(OldRecord(version)));
        EXPECT_FALSE(old.Obj().Shingle().m_value);
        EXPECT_TRUE(old.Obj().Top().m_value);
    }

    // Cut short inside its cell stream, the record is refused and the
    // object keeps its values.
    for (std::size_t cut : {std::size_t{12}, current.size() / 3, current.size() / 2, 2 * current.size() / 3}) {
        SCOPED_TRACE(cut);
        HostObjDoc<ShinglesObj> c(kShinglesId);
        const Bytes before = c.Write();
        EXPECT_FALSE(c.Read(Bytes(current.begin(), current.begin() + static_cast<long>(cut))));
        EXPECT_EQ(c.Write(), before);
    }
}

// A fresh and a changed object of 2018.31, and one of 5.5 with its old
// records, behind the class byte.
ORBAK_SEED_WRITER(ShinglesObjRecords)
{
    const std::string folder = orbak_testing::SeedFolder("ObjectRecord");
    HostObjDoc<ShinglesObj> fresh(kShinglesId);
    HostObjDoc<ShinglesObj> set(kShinglesId);
    Change(set.Obj());
    using orbak_testing::ClassRecord;
    orbak_testing::WriteSeeds(folder.c_str(),
                              {{"shingles-fresh", ClassRecord(orbak_testing::kShinglesObjRecord, fresh.Write())},
                               {"shingles-set", ClassRecord(orbak_testing::kShinglesObjRecord, set.Write())},
                               {"shingles-5.5-legacy", ClassRecord(orbak_testing::kShinglesObjRecord, OldRecord("5.5"))}});
}

} // namespace ShinglesObjRecord_test
