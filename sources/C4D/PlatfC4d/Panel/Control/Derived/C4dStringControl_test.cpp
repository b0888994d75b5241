#include "C4D/PlatfC4d/Panel/Control/Derived/C4dStringControl.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sim/PanelRecords.h"
#include "testing/HostModule.h"
#include "testing/ValuePanelFixture.h"

namespace C4dStringControl_test {

namespace {

using orbak_host::DescriptionRec;
using orbak_testing::CallsSince;
using orbak_testing::FixturePath;
using orbak_testing::H;
using orbak_testing::PanelFixture;
using orbak_testing::PanelFixtureObj;

constexpr std::uint64_t kOwner = 0x7e57c00000065501;

// Texts on "Label" (a string) and "File" (a path).
struct Texts : PanelFixture {
    Texts()
        : PanelFixture(kOwner, [](C4dNumPanel& p, s_PanGenHelper& h) {
              p.AddStringControl(h, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96507, CellKey::StringCell, "Label"), "Label", nullptr);
              p.AddStringControl(h, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96508, CellKey::PathCell, "File"), "File", nullptr);
          })
    {
    }
    C4dStringControl& Label() { return static_cast<C4dStringControl&>(Control(0)); }
    C4dStringControl& File() { return static_cast<C4dStringControl&>(Control(1)); }
};

class Dialog : public GeDialog {};

} // namespace

// Texts pass byte for byte, UTF-8 included, into strings and paths; an
// empty host text empties either; nothing is normalised.
TEST(C4dStringControl, TextsPassByteForByte)
{
    Texts f;
    const char* const texts[] = {"Gr\xC3\xBC\xC3\x9F\x65 \xE2\x86\x92 \xF0\x9F\x8F\xA0", "/tmp//a/../b/", ""};
    for (const char* text : texts) {
        for (C4dStringControl* control : {&f.Label(), &f.File()}) {
            BaseContainer bc;
            bc.SetString(control->m_id, String(text));
            f.obj.LabelM().m_value.SetString("old");
            f.obj.FileM().m_value.SetString("old");
            control->ImportTagsFromPanelAndParamMap(&bc, -1);
            EXPECT_STREQ(control->Val(), text);
            BaseContainer out;
            control->ExportTagsToPanelAndParamMap(&out);
            EXPECT_EQ(out.GetString(control->m_id).Text(), text);
        }
        EXPECT_STREQ(f.obj.Label().m_value.String(), "old");
    }
    EXPECT_TRUE(f.obj.FileTag().IsDirt());
}

// A string element with name and no animation; another single id adds
// nothing.
TEST(C4dStringControl, DescribesAStringElement)
{
    Texts f;
    DescriptionRec rec;
    f.Label().CreateC4DWindowControl(nullptr, nullptr, rec.Handle());
    ASSERT_EQ(rec.elements.size(), 1u);
    EXPECT_EQ(rec.elements[0].id[0].dtype, 130);
    EXPECT_EQ(rec.elements[0].settings.GetCount(), 2);
    EXPECT_EQ(rec.elements[0].settings.GetString(1).Text(), "Label");
    const DescID other(DescLevel(f.File().m_id));
    DescriptionRec single;
    single.single = &other;
    f.Label().CreateC4DWindowControl(nullptr, &other, single.Handle());
    EXPECT_TRUE(single.elements.empty());
}

// In a dialog a label and an edit field showing the text; import and export
// touch the field, never the container.
TEST(C4dStringControl, DialogUsesTheEditFieldOnly)
{
    Texts f;
    f.obj.LabelM().m_value.SetString("abc");
    Dialog dlg;
    f.Label().SetDlg(&dlg);
    const std::size_t mark = H().Calls().size();
    f.Label().CreateDialogControl();
    const std::string id = std::to_string(f.Label().m_id);
    EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{"GeDialog::AddStaticText(-1, 8, 0, 0, \"Label\", 0)",
                                                          "GeDialog::AddEditText(" + id + ", 57, 0, 0, 0)",
                                                          "GeDialog::SetString(" + id + ", \"abc\")"}));
    dlg.SetString(f.Label().m_id, String("typed"));
    BaseContainer bc;
    bc.SetString(f.Label().m_id, String("container"));
    f.Label().ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_STREQ(f.obj.Label().m_value.String(), "typed");
    BaseContainer out;
    f.Label().ExportTagsToPanelAndParamMap(&out);
    EXPECT_EQ(out.GetCount(), 0);
}

// A link whose tag went shows the empty text, in the container and in the
// dialog, and takes nothing in.
TEST(C4dStringControl, ALinkWithoutTagShowsTheEmptyText)
{
    orbak_testing::RegisterPanelFixture();
    PanelFixtureObj obj;
    C4dStringControl text(-1, TagPath(), "Link", nullptr);
    text.IniExTag(obj, obj.TagsM().GetM(PanelFixtureObj::TAGS_BLOCK_INDEX_96516));
    text.Refresh();
    BaseContainer bc;
    text.ExportTagsToPanelAndParamMap(&bc);
    EXPECT_EQ(bc.GetString(text.m_id, String("x")).Text(), "");
    bc.SetString(text.m_id, String("in"));
    text.ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_FALSE(text.IsDirt());
    Dialog dlg;
    text.SetDlg(&dlg);
    text.CreateDialogControl();
    EXPECT_STREQ(text.Val(), "");
}

} // namespace C4dStringControl_test
