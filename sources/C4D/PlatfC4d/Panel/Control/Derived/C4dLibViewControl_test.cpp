#include "C4D/PlatfC4d/Panel/Control/Derived/C4dLibViewControl.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "Scene/Modules/Choice/Modules/LibView/Derived/LibTypeView.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sim/PanelRecords.h"
#include "testing/HostModule.h"
#include "platform/host/sim/ContainerFile.h"
#include "testing/PreviewLibTesting.h"
#include "testing/CellTesting.h"
#include "testing/SeedWriters.h"
#include "testing/TestDialog.h"

namespace C4dLibViewControl_test {

namespace {

using orbak_host::DescriptionRec;
using orbak_testing::CallsSince;
using orbak_testing::H;
using orbak_testing::Module;
using orbak_testing::SetNames;

constexpr std::uint64_t kOwner = 0x7e57c00000067201;
// The module started and the owner's class known, before any member.
struct Started {
    Started() { orbak_testing::RegisterPreviewViewObj(); }
};

// The fixture library, a view of the 3D type on "a"/"f0.s3d" (sub-type
// filter s1, s2) and a panel with one library view control bound to it.
struct Fixture : Started {
    explicit Fixture(int s1 = -1, int s2 = -1, std::int32_t type = 2) : templ(kOwner)
    {
        // SetLType clears the filters: they follow, with a rescan.
        obj.Choose(type, "a", "f0.s3d");
        obj.ViewM().SubTypeM().m_value = s1;
        obj.ViewM().SubType2M().m_value = s2;
        Refresh();
        s_PanGenHelper h(templ);
        templ.AddLibViewControl(h, orbak_testing::PreviewViewPath(), "Shape", nullptr);
        templ.PreprocessIDs();
        panel.AddRootHCell(obj, 0);
        panel.IniPanel(templ);
    }
    C4dLibViewControl& C() { return static_cast<C4dLibViewControl&>(panel.ChildM(0)); }
    const LibOpt& Opt() { return obj.View().LOpt(); }
    Int32 Id() { return C().m_id; }
    void Refresh()
    {
        obj.ViewM().LOptTagM().SetDirt();
        obj.ViewM().Refresh();
    }
    std::vector<std::string> Describe(Int32 id)
    {
        DescriptionRec rec;
        C().CreateC4DWindowControl(nullptr, nullptr, rec.Handle());
        std::vector<std::string> out;
        const orbak_host::DescriptionElement* e = rec.Find(id);
        if (e == nullptr)
            return out;
        const BaseContainer cycle = e->settings.GetContainer(14);
        for (int i = 0; i < cycle.GetCount(); i++)
            out.push_back(std::to_string(cycle.GetIndex(i).first) + ":" + cycle.GetIndex(i).second.GetString().Text());
        return out;
    }

    orbak_testing::PreviewLib lib;
    orbak_testing::PreviewViewObj obj;
    C4dNumPanel templ;
    C4dNumPanel panel;
};

using Dialog = orbak_testing::TestDialog;

} // namespace

// "File" then "Directory", each a drop-down long with its entries in the
// cycle, then message 7; the filter lists loaded files of its sub types
// only, under their full indices.
TEST(C4dLibViewControl, DescribesFileThenDirectoryWithFilteredFullIndices)
{
    {
        Fixture f;
        orbak_host::Node* node = H().NewObject(5159, "Lib");
        DescriptionRec rec;
        const std::size_t mark = H().Calls().size();
        f.C().CreateC4DWindowControl(orbak_host::Out<GeListNode>(node), nullptr, rec.Handle());
        EXPECT_EQ(CallsSince(mark).back(), "C4DAtom::Message(\"Lib\", 7)");
        ASSERT_EQ(rec.elements.size(), 2u);
        EXPECT_EQ(rec.elements[0].id[0].id, f.Id() + 1);
        EXPECT_EQ(rec.elements[1].id[0].id, f.Id());
        const BaseContainer& s = rec.elements[0].settings;
        EXPECT_EQ(rec.elements[0].id[0].dtype, 15);
        EXPECT_EQ(s.GetInt32(21), 200000180);
        EXPECT_EQ(s.GetString(1).Text(), "File");
        EXPECT_EQ(s.GetInt32(30), 1);
        EXPECT_EQ(rec.elements[1].settings.GetString(1).Text(), "Directory");
        // Unfiltered, the unreadable file is listed too.
        EXPECT_EQ(f.Describe(f.Id() + 1),
                  (std::vector<std::string>{"0:f0.s3d", "1:f1.s3d", "2:f2.s3d", "3:f3.s3d", "4:f4.s3d", "5:f5.s3d"}));
        EXPECT_EQ(f.Describe(f.Id()), (std::vector<std::string>{"0:a", "1:b"}));
        // Another id asked for: no element, message 7 all the same.
        const DescID other(DescLevel(f.Id() + 2));
        DescriptionRec single;
        single.single = &other;
        const std::size_t mark2 = H().Calls().size();
        f.C().CreateC4DWindowControl(orbak_host::Out<GeListNode>(node), &other, single.Handle());
        EXPECT_TRUE(single.elements.empty());
        EXPECT_EQ(CallsSince(mark2).back(), "C4DAtom::Message(\"Lib\", 7)");
    }
    const struct {
        int s1, s2;
        std::vector<std::string> files;
    } cases[] = {
        {1, -1, {"0:f0.s3d", "2:f2.s3d", "5:f5.s3d"}},
        {-1, 0, {"1:f1.s3d", "3:f3.s3d"}},
        {0, 1, {"0:f0.s3d", "1:f1.s3d", "2:f2.s3d", "3:f3.s3d", "5:f5.s3d"}},
        {7, -1, {}},
    };
    for (const auto& c : cases) {
        Fixture f(c.s1, c.s2);
        EXPECT_EQ(f.Describe(f.Id() + 1), c.files) << c.s1 << " " << c.s2;
    }
    // An empty type folder: both elements, no entries.
    Fixture empty(-1, -1, 3);
    DescriptionRec rec;
    empty.C().CreateC4DWindowControl(nullptr, nullptr, rec.Handle());
    ASSERT_EQ(rec.elements.size(), 2u);
    EXPECT_EQ(rec.elements[0].settings.GetContainer(14).GetCount(), 0);
    EXPECT_EQ(rec.elements[1].settings.GetContainer(14).GetCount(), 0);
}

// A description pick takes the container's index and writes the name; the
// filtered list's third entry stores 5; the current index changes nothing
// but still writes the name; a whole import restores folder and file by
// name.
TEST(C4dLibViewControl, PicksByIndexAndRestoresByName)
{
    Fixture f(1);
    BaseContainer bc;
    bc.SetInt32(f.Id() + 1, 5);
    f.C().ImportTagsFromPanelAndParamMap(&bc, f.Id() + 1);
    EXPECT_STREQ(f.Opt().File().m_value.String(), "f5.s3d");
    EXPECT_EQ(bc.GetString(f.Id() + 3).Text(), "f5.s3d");
    f.Refresh();
    EXPECT_EQ(f.Opt().m_file_index, 5);
    BaseContainer out;
    f.C().ExportTagsToPanelAndParamMap(&out);
    EXPECT_EQ(out.GetInt32(f.Id()), 0);
    EXPECT_EQ(out.GetInt32(f.Id() + 1), 5);
    EXPECT_EQ(out.GetString(f.Id() + 2).Text(), "a");
    EXPECT_EQ(out.GetString(f.Id() + 3).Text(), "f5.s3d");

    // The current folder: the option's tag is not marked, the name written.
    f.obj.ViewM().LOptTagM().Refresh();
    ASSERT_FALSE(f.obj.View().LOptTag().IsDirt());
    BaseContainer same;
    same.SetInt32(f.Id(), 0);
    f.C().ImportTagsFromPanelAndParamMap(&same, f.Id());
    EXPECT_FALSE(f.obj.View().LOptTag().IsDirt());
    EXPECT_EQ(same.GetString(f.Id() + 2).Text(), "a");

    BaseContainer dir;
    dir.SetInt32(f.Id(), 1);
    f.C().ImportTagsFromPanelAndParamMap(&dir, f.Id());
    EXPECT_STREQ(f.Opt().Dir().m_value.String(), "b");
    EXPECT_EQ(dir.GetString(f.Id() + 2).Text(), "b");

    Fixture g;
    BaseContainer names;
    names.SetString(g.Id() + 2, "b");
    names.SetString(g.Id() + 3, "g0.s3d");
    g.C().ImportTagsFromPanelAndParamMap(&names, -1);
    EXPECT_STREQ(g.Opt().Dir().m_value.String(), "b");
    EXPECT_STREQ(g.Opt().File().m_value.String(), "g0.s3d");
    EXPECT_EQ(g.Opt().m_dir_index, 1);
    EXPECT_EQ(g.Opt().m_file_index, 0);
}

// An index outside the lists, -1, and names a path could not be made of
// leave the selection as it was.
TEST(C4dLibViewControl, RefusedIndicesAndNamesKeepTheSelection)
{
    Fixture f(1);
    const Int32 id = f.Id();
    const struct {
        const char* what;
        Int32 pick;
        Int32 dir_index, file_index;
        const char* dir_name;
        const char* file_name;
    } cases[] = {
        {"folder 9 of 2", id, 9, -9, nullptr, nullptr},
        {"folder -1", id, -1, -9, nullptr, nullptr},
        {"folder -5", id, -5, -9, nullptr, nullptr},
        {"file 9 of 6", id + 1, -9, 9, nullptr, nullptr},
        {"file 1, filtered out", id + 1, -9, 1, nullptr, nullptr},
        {"file 4, unloaded", id + 1, -9, 4, nullptr, nullptr},
        {"folder ..", -1, -9, -9, "..", "f2.s3d"},
        {"folder a/b", -1, -9, -9, "a/b", "f2.s3d"},
        {"file ../x", -1, -9, -9, "b", "../x.s3d"},
        {"file .", -1, -9, -9, "b", "."},
    };
    for (const auto& c : cases) {
        BaseContainer bc;
        if (c.dir_index != -9)
            bc.SetInt32(id, c.dir_index);
        if (c.file_index != -9)
            bc.SetInt32(id + 1, c.file_index);
        if (c.dir_name != nullptr)
            bc.SetString(id + 2, c.dir_name);
        if (c.file_name != nullptr)
            bc.SetString(id + 3, c.file_name);
        f.C().ImportTagsFromPanelAndParamMap(&bc, c.pick);
        EXPECT_STREQ(f.Opt().Dir().m_value.String(), "a") << c.what;
        EXPECT_STREQ(f.Opt().File().m_value.String(), "f0.s3d") << c.what;
        EXPECT_EQ(f.Opt().m_dir_index, 0) << c.what;
        EXPECT_EQ(f.Opt().m_file_index, 0) << c.what;
    }
}

// The dialog: "File" row above "Directory", both filled at creation; a pick
// writes no name; enabling reaches both combo boxes.
TEST(C4dLibViewControl, DialogRowsFillAndPickWithoutNames)
{
    Fixture f(1);
    Dialog dlg;
    f.C().SetDlg(&dlg);
    const Int32 id = f.Id();
    const std::size_t mark = H().Calls().size();
    f.C().CreateDialogControl();
    const std::string limits = ", -2147483648, 2147483647, 1, false, -2147483648, 2147483647)";
    const std::vector<std::string> expected = {
        "GeDialog::AddStaticText(-1, 24, 0, 0, \"File\", 0)",
        "GeDialog::AddComboBox(" + std::to_string(id + 1) + ", 56, 0, 0, false, false)",
        "GeDialog::AddStaticText(-1, 24, 0, 0, \"Directory\", 0)",
        "GeDialog::AddComboBox(" + std::to_string(id) + ", 56, 0, 0, false, false)",
        "GeDialog::FreeChildren(" + std::to_string(id) + ")",
        "GeDialog::AddChild(" + std::to_string(id) + ", 0, \"a\")",
        "GeDialog::AddChild(" + std::to_string(id) + ", 1, \"b\")",
        "GeDialog::SetInt32(" + std::to_string(id) + ", 0" + limits,
        "GeDialog::FreeChildren(" + std::to_string(id + 1) + ")",
        "GeDialog::AddChild(" + std::to_string(id + 1) + ", 0, \"f0.s3d\")",
        "GeDialog::AddChild(" + std::to_string(id + 1) + ", 2, \"f2.s3d\")",
        "GeDialog::AddChild(" + std::to_string(id + 1) + ", 5, \"f5.s3d\")",
        "GeDialog::SetInt32(" + std::to_string(id + 1) + ", 0" + limits,
    };
    EXPECT_EQ(CallsSince(mark), expected);

    orbak_host::SetGadgetValue(dlg.Handle(), id + 1, GeData(static_cast<Int32>(2)));
    BaseContainer bc;
    f.C().ImportTagsFromPanelAndParamMap(&bc, id + 1);
    EXPECT_STREQ(f.Opt().File().m_value.String(), "f2.s3d");
    EXPECT_EQ(bc.GetCount(), 0);

    const std::size_t mark2 = H().Calls().size();
    f.C().RefreshEnabled();
    const std::vector<std::string> calls = CallsSince(mark2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].rfind("GeDialog::Enable(" + std::to_string(id) + ", ", 0), 0u);
    EXPECT_EQ(calls[1].rfind("GeDialog::Enable(" + std::to_string(id + 1) + ", ", 0), 0u);
}

// A control whose binding reached no view (the object not bound yet):
// export, description and dialog add nothing; message 7 is still sent.
TEST(C4dLibViewControl, WithoutAViewNothingIsShownOrTaken)
{
    Fixture f;
    C4dLibViewControl gone(-1, TagPath(), "Gone", nullptr);
    gone.SetPanel(f.panel);
    orbak_host::Node* node = H().NewObject(5159, "Unbound");
    DescriptionRec rec;
    const std::size_t mark = H().Calls().size();
    gone.CreateC4DWindowControl(orbak_host::Out<GeListNode>(node), nullptr, rec.Handle());
    EXPECT_TRUE(rec.elements.empty());
    EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{"C4DAtom::Message(\"Unbound\", 7)"}));
    BaseContainer bc;
    gone.ExportTagsToPanelAndParamMap(&bc);
    bc.SetString(2, "b");
    gone.ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_EQ(bc.GetCount(), 1);
    Dialog dlg;
    gone.SetDlg(&dlg);
    const std::size_t mark2 = H().Calls().size();
    gone.CreateDialogControl();
    gone.RefreshEnabled();
    EXPECT_EQ(CallsSince(mark2).size(), 4u);
}

// A seed of the panel container's fuzz target: the library view's four
// entries at ids 0 to 3, the pyramid chosen by index and by name.
ORBAK_SEED_WRITER(PanelContainerLibView)
{
    BaseContainer bc;
    bc.SetInt32(0, 0);
    bc.SetInt32(1, 1);
    bc.SetString(2, "Default");
    bc.SetString(3, "pyramid.s3d");
    orbak_testing::WriteSeeds(orbak_testing::SeedFolder("PanelContainer").c_str(), {{"libview", orbak_host::EncodeContainer(bc)}});
}

} // namespace C4dLibViewControl_test
