#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/PanelRecords.h"

namespace PanelTable_test {

namespace {

using orbak_host::DescriptionRec;
using orbak_host::Host;
using orbak_host::Node;

extern "C" Int32 c4d_main(Int32 action, void* p1, void* p2, void* p3);

struct PanelHostFixture : ::testing::Test {
    PanelHostFixture() { c4d_main(1, const_cast<OrbakHostTable*>(host.Table()), nullptr, nullptr); }
    ~PanelHostFixture() override { host.ReleaseAll(); }
    Host host;
};

} // namespace

// A sub-container is a copy: later changes of the source do not reach it,
// copies of the outer container compare equal, bools are 0 or 1.
TEST(PanelContainers, SubContainersAreCopiesAndBoolsAreInts)
{
    BaseContainer inner;
    inner.SetInt32(1, 7);
    BaseContainer outer;
    outer.SetContainer(5, inner);
    outer.SetBool(6, true);
    inner.SetInt32(1, 8);
    EXPECT_EQ(outer.GetContainer(5).GetInt32(1), 7);
    EXPECT_EQ(outer.GetContainer(9).GetCount(), 0);
    EXPECT_EQ(outer.GetInt32(6), 1);
    EXPECT_TRUE(outer.GetBool(6));
    EXPECT_FALSE(outer.GetBool(7));
    BaseContainer copy = outer;
    EXPECT_TRUE(copy == outer);
    copy.SetContainer(5, inner);
    EXPECT_FALSE(copy == outer);
}

TEST(PanelContainers, DescIdIsPartOf)
{
    const DescID a(DescLevel(5, 15)), ab(DescLevel(5), DescLevel(6)), b(DescLevel(6));
    const struct {
        const DescID& id;
        const DescID& of;
        bool part;
    } cases[] = {{a, a, true}, {ab, a, true}, {a, ab, false}, {b, a, false}, {a, DescID(), false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.id.IsPartOf(c.of), c.part);
}

// A node's sub-container survives its encoding.
TEST_F(PanelHostFixture, SubContainersTravelWithTheNode)
{
    Node* op = host.NewObject(5100, "Null");
    BaseContainer inner;
    inner.SetString(2, String("deep"));
    op->data.SetContainer(3, inner);
    const std::vector<std::uint8_t> bytes = host.EncodeNode(op, false);
    Node* back = host.DecodeNode(bytes.data(), bytes.size(), false);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->data.GetContainer(3).GetString(2).Text(), "deep");
    host.FreeNode(back);
    host.FreeNode(op);
}

// Descriptions keep one element per id; built-in types start from empty
// settings; a refused load answers false.
TEST_F(PanelHostFixture, DescriptionsAndRefusals)
{
    DescriptionRec rec;
    BaseContainer first;
    first.SetInt32(21, 12);
    rec.Handle()->SetParameter(DescID(DescLevel(450000, 12)), first, DescID(DescLevel(802)));
    BaseContainer second;
    second.SetInt32(21, 8);
    rec.Handle()->SetParameter(DescID(DescLevel(450000, 8)), second, DescID(DescLevel(802)));
    ASSERT_EQ(rec.elements.size(), 1u);
    EXPECT_EQ(rec.elements[0].settings.GetInt32(21), 8);
    EXPECT_EQ(rec.Handle()->GetSingleDescID(), nullptr);
    EXPECT_EQ(GetCustomDataTypeDefault(12).GetCount(), 0);
    host.SetFault("description", 1, false);
    EXPECT_FALSE(rec.Handle()->LoadDescription(5155));
    EXPECT_TRUE(rec.Handle()->LoadDescription(5155));
}

// The gadget tree refuses what the fault point "gadget" refuses and an end
// without an open group; a flushed group starts empty.
TEST_F(PanelHostFixture, DialogGadgetsAndTheirRefusals)
{
    struct RecordedDialog : GeDialog {
        void* Handle() const { return m_host; }
    };
    RecordedDialog dialog;
    EXPECT_TRUE(dialog.GroupBegin(802, 63, 1, 0, String(), 0));
    EXPECT_TRUE(dialog.AddButton(7, 56, 0, 0, String("Go")));
    host.SetFault("gadget", 1, false);
    EXPECT_FALSE(dialog.AddButton(8, 56, 0, 0, String("Refused")));
    EXPECT_TRUE(dialog.Enable(7, false));
    EXPECT_FALSE(dialog.HideElement(8, true));
    EXPECT_TRUE(dialog.GroupEnd());
    EXPECT_FALSE(dialog.GroupEnd());
    orbak_host::DialogGadgets& tree = orbak_host::DialogGadgets::Of(dialog.Handle());
    ASSERT_NE(tree.root.Find(7), nullptr);
    EXPECT_FALSE(tree.root.Find(7)->enabled);
    EXPECT_EQ(tree.root.Find(7)->text, "Go");
    EXPECT_EQ(tree.root.Find(8), nullptr);
    EXPECT_TRUE(dialog.LayoutFlushGroup(802));
    EXPECT_TRUE(tree.root.Find(802)->children.empty());
}

} // namespace PanelTable_test
