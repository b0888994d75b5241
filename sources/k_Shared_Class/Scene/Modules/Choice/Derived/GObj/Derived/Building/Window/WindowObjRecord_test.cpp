// A window's record in a document, as the host object reads and writes it:
// the current record back as the same bytes, its values arriving.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/_Objects/C4dObject/C4dObjOf.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"
#include "platform/host/sim/HyperFileStream.h"
#include "testing/HostModule.h"
#include "testing/ObjectRecordClasses.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"

namespace WindowObjRecord_test {

namespace {

using orbak_testing::Bytes;
using WindowHostObj = C4dObjOf<WindowObj>;

constexpr Int32 kWindowId = 1040439;

// A window node of a document of its own, gone with the test.
struct WindowDoc {
    orbak_host::Document* doc = orbak_testing::Module().host.NewDocument("window");
    orbak_host::Node* node = Insert(orbak_testing::H().NewPluginObject(kWindowId));

    ~WindowDoc() { orbak_testing::H().FreeNode(node); }
    orbak_host::Node* Insert(orbak_host::Node* n)
    {
        orbak_testing::H().InsertObject(doc, n, nullptr, nullptr);
        return n;
    }
    WindowHostObj& Host() const { return *static_cast<WindowHostObj*>(static_cast<C4dObject*>(node->plugin)); }
    WindowObj& Obj() const { return Host().ObjM(); }
    GeListNode* Gl() const { return orbak_host::Out<GeListNode>(node); }
};

HyperFile* Hf(orbak_host::HyperFileStream& s)
{
    return reinterpret_cast<HyperFile*>(&s);
}

Bytes Write(const WindowDoc& d)
{
    orbak_host::RecordWriter w;
    orbak_host::HyperFileStream hf(w, -1);
    EXPECT_TRUE(d.Host().Write(d.Gl(), Hf(hf)) && !hf.Failed());
    return Bytes(w.Data(), w.Data() + w.Size());
}

bool Read(const WindowDoc& d, const Bytes& bytes)
{
    orbak_host::RecordReader in(bytes.data(), bytes.size());
    orbak_host::HyperFileStream hf(in, -1);
    return d.Host().Read(d.Gl(), Hf(hf), 0);
}

} // namespace

TEST(WindowObjRecord, TheCurrentRecordReadsBackTheSame)
{
    WindowDoc a;
    a.Obj().DataM().DrillModeM().m_value = 2;
    a.Obj().DataM().DrillDepthM().m_value = 0.25;
    a.Obj().DataM().PresetM().WindowShapeM().HCountM().m_value = 3;
    const Bytes record = Write(a);
    WindowDoc b;
    ASSERT_TRUE(Read(b, record));
    EXPECT_EQ(b.Obj().Data().DrillMode().m_value, 2);
    EXPECT_EQ(b.Obj().Data().DrillDepth().m_value, 0.25);
    EXPECT_EQ(b.Obj().Data().Preset().WindowShape().HCount().m_value, 3);
    EXPECT_EQ(Write(b), record);
}

// The object record fuzz target's seed of a fresh window, behind its class
// byte.
ORBAK_SEED_WRITER(WindowObjRecords)
{
    const std::string folder = orbak_testing::SeedFolder("ObjectRecord");
    WindowDoc window;
    orbak_testing::WriteSeeds(folder.c_str(),
                              {{"window-fresh", orbak_testing::ClassRecord(orbak_testing::kWindowObjRecord, Write(window))}});
}

} // namespace WindowObjRecord_test
