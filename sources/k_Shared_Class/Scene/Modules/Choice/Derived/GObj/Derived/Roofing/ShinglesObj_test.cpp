#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ShinglesObj.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_ShinglesObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanGxControl.h"
#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "system/TextFile.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/LibFolderTesting.h"
#include "testing/PanelControlsTesting.h"
#include "testing/Shape3DTesting.h"
#include "testing/StreamBuilder.h"

namespace ShinglesObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

const char* const kTagNames[25] = {"SetSuggest",  "UV",          "ObjPortAxis", "PresetLib",
                                   "Shingle",     "ShingleLib",  "Left",        "LeftLib",
                                   "Right",       "RightLib",    "Slope",       "SlopeLib",
                                   "SlopeEnd",    "SlopeEndLib", "Top",         "TopLib",
                                   "TopStart",    "TopStartLib", "TopEnd",      "TopEndLib",
                                   "ConnectorShapeLib", "ConnectorList", "ConnectorListAct", "Param",
                                   "Pan"};

const Tag& TagAt(const ShinglesObj& obj, int i) { return static_cast<const Tag&>(obj.Tags().Get(i)); }

// Kind files of the shingle library: folder "d", one box shape per kind.
struct ShapeLibrary {
    ShapeLibrary()
    {
        lib.MakeDir(7, "d");
        lib.MakeDir(10, "p");
    }
    void Add(const char* file, int kind)
    {
        TestShape shape(7, V(0.25, 0.25, 0.02), file);
        shape->m_shape_type_index = kind;
        AddBox(shape->m_polys, V(0, 0, 0), V(1, 1, 1));
        ASSERT_TRUE(shape->SaveFile((lib.Folder(7, "d") + "/" + file).c_str()));
    }
    bool started = (Module(), true);
    LibFolder lib;
};

void AddEntry(ShinglesPreset& record, const char* dir, const char* file, int type = 7)
{
    PFile& f = record.m_list.AddNew(4);
    f.m_dir_name.SetString(dir);
    f.m_file_name.SetString(file);
    f.m_lib_type = type;
}

void Choose(LibTypeView& view, const char* dir, const char* file)
{
    SetNames(view.LOptM(), view.LOpt().LType().m_value, dir, file);
}

std::vector<const C4dControl*> ControlsOnPath(const NumPanel& panel, const char* text)
{
    std::vector<const C4dControl*> all;
    Controls(panel, all);
    std::vector<const C4dControl*> out;
    for (const C4dControl* c : all)
        if (c->m_path.Text().Cmp(text) == 0)
            out.push_back(c);
    return out;
}

// The enable condition of the preview showing the path text; it must exist
// and carry one.
const ConditionBase& PreviewCondition(const NumPanel& panel, const std::string& text)
{
    std::vector<const C4dControl*> all;
    Controls(panel, all);
    for (const C4dControl* c : all)
        if (Cell::IsInherited(c->CellSKey(), CellKey::PanGxControl)) {
            const auto* gx = static_cast<const PanGxControl*>(c);
            if (gx->m_data.Count() == 1 && gx->m_data.Get(0).path.Text().Cmp(text.c_str()) == 0)
                return gx->m_data.Get(0).condition.Obj();
        }
    ADD_FAILURE() << "no preview of " << text;
    static const EnableIf never(nullptr, 0);
    return never;
}

void RefreshAll(ShinglesObj& obj)
{
    obj.SetDirt();
    obj.Refresh();
}

} // namespace

// A new object: its identity and answers, 25 tags in block order with their
// creation values, the views' types and kinds; a complete block is left
// alone.
TEST(ShinglesObj, TagBlockAtCreation)
{
    (void)Module();
    ShinglesObj obj;
    EXPECT_EQ(obj.CellSKey(), 0xd80d4c2c85d0f1faU);
    EXPECT_EQ(obj.ParentSKey(), 0xe5c5a9c57e4526baU);
    EXPECT_STREQ(obj.CellName(), "ShinglesObj");
    EXPECT_FALSE(obj.IsTool());
    EXPECT_TRUE(obj.NeedsParent());
    EXPECT_TRUE(obj.HasOwnGeom());
    EXPECT_FALSE(obj.IsModifier());
    EXPECT_TRUE(obj.IsParentDependent());
    EXPECT_STREQ(obj.CursorCaption(), "Create Shingles");
    EXPECT_TRUE(obj.m_preset_modified);
    ASSERT_EQ(obj.Tags().Count(), 25);
    for (int i = 0; i < 25; i++) {
        EXPECT_EQ(TagAt(obj, i).Name().Cmp(kTagNames[i]), 0) << i;
        EXPECT_EQ(ShinglesObj::TagIndexByNameInBlock(kTagNames[i]), i);
    }
    EXPECT_EQ(obj.ObjPortAxis().PortAxis().m_value, 1);
    const struct {
        const LibTypeView& view;
        int type, kind, kind2;
    } views[] = {{obj.PresetLib(), 10, -1, -1},  {obj.ShingleLib(), 7, 0, -1},   {obj.LeftLib(), 7, 1, 8},
                 {obj.RightLib(), 7, 2, 9},      {obj.SlopeLib(), 7, 6, -1},     {obj.SlopeEndLib(), 7, 7, -1},
                 {obj.TopLib(), 7, 3, -1},       {obj.TopStartLib(), 7, 4, -1},  {obj.TopEndLib(), 7, 5, -1},
                 {obj.ConnectorShapeLib(), 7, 10, -1}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.kind);
        EXPECT_EQ(v.view.LOpt().LType().m_value, v.type);
        EXPECT_EQ(v.view.SubType().m_value, v.kind);
        EXPECT_EQ(v.view.SubType2().m_value, v.kind2);
    }
    for (int role = 0; role < ShinglesObj::kRoles; role++)
        EXPECT_FALSE(obj.Switch(role).m_value);
    EXPECT_EQ(obj.ConnectorList().Count(), 0);
    EXPECT_EQ(obj.ConnectorListAct().m_value, 0);
    const Tag* pan = &TagAt(obj, 24);
    obj.AllocTags();
    EXPECT_EQ(obj.Tags().Count(), 25);
    EXPECT_EQ(&TagAt(obj, 24), pan);
}

// The defaults keep the chosen folder and file and the connectors, and turn
// the switches off.
TEST(ShinglesObj, DefaultsKeepTheChoicesAndTheConnectors)
{
    (void)Module();
    ShinglesObj obj;
    Choose(obj.TopEndLibM(), "d", "end.s3d");
    obj.TopEndLibM().SubTypeM().m_value = 3;
    obj.TopEndM().m_value = true;
    for (int i = 0; i < 3; i++)
        SetNames(obj.ConnectorListM().AddNew(1), 7, "d", "c.s3d");
    obj.ConnectorListActM().m_value = 2;
    obj.ParamM().OverlayXM().m_value = 0.5;
    obj.ObjPortAxisM().PortAxisM().m_value = 4;
    obj.SetDefault();
    const LibOpt& end = obj.TopEndLib().LOpt();
    EXPECT_EQ(end.LType().m_value, 7);
    EXPECT_EQ(obj.TopEndLib().SubType().m_value, 5);
    EXPECT_EQ(obj.TopEndLib().SubType2().m_value, -1);
    EXPECT_STREQ(end.Dir().m_value.String(), "d");
    EXPECT_STREQ(end.File().m_value.String(), "end.s3d");
    EXPECT_FALSE(obj.TopEnd().m_value);
    EXPECT_EQ(obj.ConnectorList().Count(), 3);
    EXPECT_EQ(obj.ConnectorListAct().m_value, 2);
    EXPECT_EQ(obj.Param().OverlayX().m_value, 0.0);
    EXPECT_EQ(obj.ObjPortAxis().PortAxis().m_value, 1);
}

// The legacy lookups by name, value class and version; an index beyond the
// table makes no tag; old records are read and dropped.
TEST(ShinglesObj, LegacyTagsAndOldRecords)
{
    (void)Module();
    ShinglesObj obj;
    const double max = DBL_MAX;
    const struct {
        const char* name;
        std::uint64_t key;
        double version;
        int want;
    } keyed[] = {{"TopEnabled", CellKey::IntCell, 5.5103, 14},   {"TopEnabled", CellKey::IntCell, 5.5104, -1},
                 {"TopEnabled", CellKey::StringCell, 5.5103, -1}, {"Pan", CellKey::ObjPanel, 5.2, 20},
                 {"Pan", CellKey::NumPanel, 5.2, -1},             {"LeftRightSwitch", CellKey::IntCell, 5.0, 1}};
    for (const auto& c : keyed)
        EXPECT_EQ(obj.FindLegacyTagKey(c.name, c.key, c.version, max), c.want) << c.name << " " << c.version;
    const struct {
        const char* name;
        double version;
        int want;
    } named[] = {{"ParentName", 5.5, 0}, {"ParentName", 5.51, -1}, {"ShingleEnabled", 5.51, 4}, {"Shingle", 5.0, -1}};
    for (const auto& c : named)
        EXPECT_EQ(obj.FindLegacyTag(c.name, c.version, max), c.want) << c.name << " " << c.version;
    for (int i : {1, 20}) {
        SObject<LegacyTag> holder;
        obj.AllocLegacyTag(i, holder);
        ASSERT_TRUE(holder.IsObj());
        EXPECT_EQ(holder->TargetVersion(), 0);
    }
    SObject<LegacyTag> none;
    obj.AllocLegacyTag(21, none);
    EXPECT_FALSE(none.IsObj());

    const Bytes block = StreamBuilder()
                            .Count(2)
                            .Record("ShingleEnabled", CellKey::IntCell, ValueBytes(std::int32_t{1}))
                            .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get())
                            .Get();
    ShinglesObj old;
    old.ConnectOpt();
    ASSERT_TRUE(ImportFrom(old, block, 5.5));
    EXPECT_FALSE(old.Shingle().m_value);
}

// With the manual mode any candidate is a parent, an empty one too;
// otherwise the empty one is refused.
TEST(ShinglesObj, ParentCandidatesByTheMode)
{
    (void)Module();
    ShinglesObj obj;
    AutoParentOpt& pick = g_opt.ObjM().PickAutoParentM();
    const std::int32_t was = pick.Mode().Get();
    pick.ModeM() = 0;
    EXPECT_EQ(obj.AutoParentMode(), 0);
    EXPECT_TRUE(obj.IsValidParent(SSlave<Wrap>()));
    pick.ModeM() = 1;
    EXPECT_FALSE(obj.IsValidParent(SSlave<Wrap>()));
    pick.ModeM() = was;
}

// The port axis's frame in the host matrix's coordinates: the identity
// (third axis negated), moved, and codes read modulo 8.
TEST(ShinglesObj, LayoutFrameByThePortAxis)
{
    CSys<double> id(V(1, 0, 0), V(0, 1, 0), V(0, 0, -1), V());
    const CSys<double> c = ShinglesObj::LayoutFrame(id, 1);
    EXPECT_EQ(c.m_i, V(1, 0, 0));
    EXPECT_EQ(c.m_j, V(0, 0, -1));
    EXPECT_EQ(c.m_k, V(0, 1, 0));
    EXPECT_EQ(c.m_o, V());
    CSys<double> moved = id;
    moved.m_o = V(10, 0, 0);
    EXPECT_EQ(ShinglesObj::LayoutFrame(moved, 1).m_o, V(-10, 0, 0));
    const auto same = [&](int a, int b) {
        const CSys<double> x = ShinglesObj::LayoutFrame(id, a);
        const CSys<double> y = ShinglesObj::LayoutFrame(id, b);
        return x.m_i == y.m_i && x.m_j == y.m_j && x.m_k == y.m_k && x.m_o == y.m_o;
    };
    EXPECT_TRUE(same(0, 6));
    EXPECT_TRUE(same(0, 7));
    EXPECT_TRUE(same(-7, 1));
    EXPECT_TRUE(same(9, 1));
    EXPECT_TRUE(same(-15, 1));
    EXPECT_FALSE(same(0, 1));
}

// The export: entries of the switches on in role order, then the
// connectors (one of another type, only stored data's, skipped), then the
// parameters; none on gives no entry.
TEST(ShinglesObj, ExportOrder)
{
    (void)Module();
    ShinglesObj obj;
    Choose(obj.ShingleLibM(), "d", "s.s3d");
    Choose(obj.TopLibM(), "d", "t.s3d");
    Choose(obj.SlopeLibM(), "d", "sl.s3d");
    obj.ParamM().ScalingM().m_value = true;
    obj.ParamM().InnerOffsetM().m_value = 0.25;
    ShinglesPreset none(10);
    obj.ExportShinglePreset(none);
    EXPECT_EQ(none.m_list.Count(), 0);
    EXPECT_EQ(none.m_flags, 1u);
    EXPECT_EQ(none.m_inner_offset, 0.25);

    obj.ShingleM().m_value = true;
    obj.TopM().m_value = true;
    obj.SlopeM().m_value = true;
    SetNames(obj.ConnectorListM().AddNew(1), 7, "d", "c1.s3d");
    SetNames(obj.ConnectorListM().AddNew(1), 3, "d", "x.s3d");
    SetNames(obj.ConnectorListM().AddNew(1), 7, "d", "c2.s3d");
    ShinglesPreset record(10);
    AddEntry(record, "old", "old.s3d");
    obj.ExportShinglePreset(record);
    const char* const want[] = {"s.s3d", "sl.s3d", "t.s3d", "c1.s3d", "c2.s3d"};
    ASSERT_EQ(record.m_list.Count(), 5);
    for (int i = 0; i < 5; i++) {
        EXPECT_STREQ(record.m_list.Get(i).m_file_name.String(), want[i]);
        EXPECT_STREQ(record.m_list.Get(i).m_dir_name.String(), "d");
        EXPECT_EQ(record.m_list.Get(i).m_lib_type, 7);
    }
    EXPECT_EQ(IndexValue(record.m_index.Idx()), -1);
}

// The import gives each resolved entry the role of its kind: the later of
// one role wins, connectors are appended with the active index 0, missing
// files and unknown kinds are skipped, and the parameters always arrive.
TEST(ShinglesObj, ImportRolesByKind)
{
    ShapeLibrary shapes;
    shapes.Add("left.s3d", 1);
    shapes.Add("barge.s3d", 8);
    shapes.Add("top.s3d", 3);
    shapes.Add("odd.s3d", 11);
    for (const char* c : {"c1.s3d", "c2.s3d", "c3.s3d"})
        shapes.Add(c, 10);
    const struct {
        std::vector<const char*> files;
        const char* left;
        bool left_on, top_on;
        int connectors;
    } cases[] = {
        {{"barge.s3d", "left.s3d"}, "left.s3d", true, false, 0},
        {{"left.s3d", "barge.s3d", "top.s3d"}, "barge.s3d", true, true, 0},
        {{"c1.s3d", "c2.s3d", "c3.s3d"}, "", false, false, 3},
        {{"missing.s3d", "odd.s3d"}, "", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files.front());
        ShinglesObj obj;
        obj.ShingleM().m_value = true;
        SetNames(obj.ConnectorListM().AddNew(1), 7, "d", "gone.s3d");
        obj.ConnectorListActM().m_value = 5;
        ShinglesPreset record(10);
        for (const char* f : c.files)
            AddEntry(record, "d", f);
        AddEntry(record, "d", "top.s3d", 3);
        record.m_flags = 2;
        record.m_overlay_y = 0.125;
        obj.ImportShinglePreset(record);
        EXPECT_FALSE(obj.Shingle().m_value);
        EXPECT_EQ(obj.Left().m_value, c.left_on);
        if (c.left_on) {
            EXPECT_STREQ(obj.LeftLib().LOpt().File().m_value.String(), c.left);
        }
        EXPECT_EQ(obj.Top().m_value, c.top_on);
        EXPECT_EQ(obj.ConnectorList().Count(), c.connectors);
        EXPECT_EQ(obj.ConnectorListAct().m_value, 0);
        if (c.connectors == 3) {
            EXPECT_STREQ(obj.ConnectorList().m_opts.Get(0).File().m_value.String(), "c1.s3d");
            EXPECT_STREQ(obj.ConnectorShapeLib().LOpt().File().m_value.String(), "c3.s3d");
        }
        EXPECT_TRUE(obj.Param().OverlayYFix().m_value);
        EXPECT_EQ(obj.Param().OverlayY().m_value, 0.125);
    }
}

// "Add" appends the offered connector and makes it active, "Delete" removes
// the active one while it lies in the list, "New Preset" empties the list
// and keeps the index.
TEST(ShinglesObj, ConnectorCommands)
{
    (void)Module();
    ShinglesObj obj;
    obj.Processing(ShinglesObj_AddConnector());
    EXPECT_EQ(obj.ConnectorList().Count(), 0);
    Choose(obj.ConnectorShapeLibM(), "d", "c.s3d");
    obj.Processing(ShinglesObj_AddConnector());
    obj.Processing(ShinglesObj_AddConnector());
    EXPECT_EQ(obj.ConnectorList().Count(), 2);
    EXPECT_EQ(obj.ConnectorListAct().m_value, 1);
    EXPECT_TRUE(obj.ConnectorList() == obj.ConnectorList());

    ShinglesObj three;
    for (const char* f : {"a", "b", "c"})
        SetNames(three.ConnectorListM().AddNew(1), 7, "d", f);
    three.ConnectorListActM().m_value = 1;
    const struct {
        std::vector<const char*> left;
    } steps[] = {{{"a", "c"}}, {{"a"}}, {{"a"}}};
    for (const auto& s : steps) {
        three.Processing(ShinglesObj_DeleteConnector());
        ASSERT_EQ(three.ConnectorList().Count(), static_cast<int>(s.left.size()));
        for (std::size_t i = 0; i < s.left.size(); i++)
            EXPECT_STREQ(three.ConnectorList().m_opts.Get(static_cast<int>(i)).File().m_value.String(), s.left[i]);
        EXPECT_EQ(three.ConnectorListAct().m_value, 1);
    }

    ShinglesObj four;
    for (int i = 0; i < 4; i++)
        SetNames(four.ConnectorListM().AddNew(1), 7, "d", "c");
    four.ConnectorListActM().m_value = 3;
    four.TopM().m_value = true;
    four.ParamM().DriftXM().m_value = 0.5;
    four.m_preset_modified = false;
    four.Processing(ShinglesObj_NewPreset());
    EXPECT_EQ(four.ConnectorList().Count(), 0);
    EXPECT_EQ(four.ConnectorListAct().m_value, 3);
    EXPECT_FALSE(four.Top().m_value);
    EXPECT_EQ(four.Param().DriftX().m_value, 0.0);
    EXPECT_TRUE(four.m_preset_modified);
}

// A chosen preset file is loaded at the refresh; a switch changed then drops
// the choice, a connector or port-axis change does not. "Save Preset"
// writes a ".psr" that reads back within six decimals; names that would
// leave the library make nothing.
TEST(ShinglesObj, PresetTrackingAndSaving)
{
    ShapeLibrary shapes;
    shapes.Add("s.s3d", 0);
    ShinglesObj obj;
    obj.ConnectOpt();
    Choose(obj.ShingleLibM(), "d", "s.s3d");
    obj.ShingleM().m_value = true;
    obj.ParamM().OverlayXM().m_value = 1.0 / 3;
    obj.ParamM().DriftXM().m_value = 0.5;
    Choose(obj.PresetLibM(), "p", "");
    RefreshAll(obj);
    H().Answer("dialog", "ok mine");
    obj.Processing(ShinglesObj_SavePreset());
    const std::string file = shapes.lib.Folder(10, "p") + "/mine.psr";
    ASSERT_TRUE(shapes.lib.Exists(10, "p", "mine.psr"));
    EXPECT_FALSE(obj.m_preset_modified);
    ShinglesPreset back(10);
    ASSERT_TRUE(back.LoadFile(shapes.lib.Root().c_str(), "p", "mine.psr"));
    EXPECT_NEAR(back.m_overlay_x, 1.0 / 3, 1e-6);
    EXPECT_EQ(back.m_drift_x, 0.5);
    ASSERT_EQ(back.m_list.Count(), 1);
    EXPECT_STREQ(back.m_list.Get(0).m_file_name.String(), "s.s3d");

    ShinglesObj other;
    other.ConnectOpt();
    other.TopM().m_value = true;
    Choose(other.PresetLibM(), "p", "mine.psr");
    other.PresetLibM().LOptM().FileTagM().SetDirt();
    other.Refresh();
    EXPECT_FALSE(other.m_preset_modified);
    EXPECT_TRUE(other.Shingle().m_value);
    EXPECT_FALSE(other.Top().m_value);
    EXPECT_NEAR(other.Param().OverlayX().m_value, 1.0 / 3, 1e-6);

    Choose(other.ConnectorShapeLibM(), "d", "s.s3d");
    other.Processing(ShinglesObj_AddConnector());
    other.ObjPortAxisM().PortAxisDirt().m_value = 3;
    other.Refresh();
    EXPECT_FALSE(other.m_preset_modified);
    EXPECT_STREQ(other.PresetLib().LOpt().File().m_value.String(), "mine.psr");
    other.TopDirt().m_value = true;
    other.Refresh();
    EXPECT_TRUE(other.m_preset_modified);
    EXPECT_STREQ(other.PresetLib().LOpt().File().m_value.String(), "");
    EXPECT_TRUE(other.Shingle().m_value);

    // Without shapes the saved preset names no chosen entry, and reads back.
    other.Processing(ShinglesObj_NewPreset());
    H().Answer("dialog", "ok none");
    other.Processing(ShinglesObj_SavePreset());
    ShinglesPreset none(10);
    EXPECT_TRUE(none.LoadFile(shapes.lib.Root().c_str(), "p", "none.psr"));
    EXPECT_EQ(none.ListCount(), 0);

    for (const char* name : {"../out", "a/b"}) {
        H().Answer("dialog", std::string("ok ") + name);
        other.Processing(ShinglesObj_NewLib());
        H().Answer("dialog", std::string("ok ") + name);
        other.Processing(ShinglesObj_SavePreset());
    }
    EXPECT_FALSE(std::filesystem::exists(shapes.lib.Root() + "/out"));
    EXPECT_FALSE(std::filesystem::exists(shapes.lib.TypeFolder(10) + "/a"));
}

// Another folder: while the object holds the preset's values, the file of
// the same name there is loaded; once changed, nothing is loaded and the
// values stay (the view's rescan chooses the folder's first file by its own
// rule, unmarked).
TEST(ShinglesObj, AnotherPresetFolder)
{
    ShapeLibrary shapes;
    for (const auto& [dir, overlay] : {std::pair{"p", 0.25}, std::pair{"q", 0.5}}) {
        shapes.lib.MakeDir(10, dir);
        ShinglesPreset preset(10);
        preset.m_overlay_x = overlay;
        ASSERT_TRUE(preset.SaveFile((shapes.lib.Folder(10, dir) + "/same.psr").c_str()));
    }
    ShinglesObj obj;
    obj.ConnectOpt();
    Choose(obj.PresetLibM(), "p", "same.psr");
    obj.PresetLibM().LOptM().FileTagM().SetDirt();
    obj.Refresh();
    ASSERT_FALSE(obj.m_preset_modified);
    EXPECT_EQ(obj.Param().OverlayX().m_value, 0.25);

    obj.PresetLibM().LOptM().DirDirt().m_value.SetString("q");
    obj.Refresh();
    EXPECT_FALSE(obj.m_preset_modified);
    EXPECT_EQ(obj.Param().OverlayX().m_value, 0.5);
    EXPECT_STREQ(obj.PresetLib().LOpt().File().m_value.String(), "same.psr");

    obj.m_preset_modified = true;
    obj.PresetLibM().LOptM().DirDirt().m_value.SetString("p");
    obj.Refresh();
    EXPECT_TRUE(obj.m_preset_modified);
    EXPECT_FALSE(obj.PresetLib().LOpt().FileTag().IsDirt());
    EXPECT_EQ(obj.Param().OverlayX().m_value, 0.5);
    obj.SetDirt();
    obj.Refresh();
    EXPECT_EQ(obj.Param().OverlayX().m_value, 0.5);
}

// The template is one; the rows claim their fixed ids and "Horiz Drift" its
// bounds; the shape rows follow their switches, the connector rows the list,
// the check boxes and "Add" stay enabled.
TEST(ShinglesObj, PanelRowsIdsAndEnables)
{
    (void)Module();
    EXPECT_EQ(&C4DNumPanel_ShinglesObj::Instance(), &C4DNumPanel_ShinglesObj::Instance());
    EXPECT_EQ(C4DNumPanel_ShinglesObj::Instance().OwnerKey(), CellKey::ShinglesObj);
    std::vector<const C4dControl*> all;
    Controls(C4DNumPanel_ShinglesObj::Instance(), all);
    // The table's 67 rows; the shared create/edit and parent rows hold
    // two controls each, the parent's line its horizontal group too.
    EXPECT_EQ(all.size(), 67u + 1 + 2);

    ShinglesObj obj;
    obj.ConnectOpt();
    C4dNumPanel& pan = static_cast<C4dNumPanel&>(obj.PanM());
    const std::string o = "ShinglesObj(d80d4c2c85d0f1fa)->";
    const std::string p = o + "Param(bf89f0a188b04baa)->";
    const struct {
        std::string path;
        std::int32_t id;
    } fixed[] = {
        {o + "ObjPortAxis(c3880130367866e8)->PortAxis(df95f7aa8d070204)", 5653},
        {o + "PresetLib(9f7d0e96324b3c38)", 2005},
        {o + "ConnectorListAct(df95f7aa8d070204)", 2049},
        {p + "Scaling(17d0ca2cda205bee)", 2056},
        {p + "OverlayYFix(17d0ca2cda205bee)", 2057},
        {p + "OverlayX(c192119123276a27)", 2058},
        {p + "DriftX(8a5ac86916b5e1e4)", 2059},
        {p + "OverhangX(c192119123276a27)", 2060},
        {p + "OverlayY(c192119123276a27)", 2062},
        {p + "OverhangY(c192119123276a27)", 2063},
        {p + "OverlayTop(c192119123276a27)", 2065},
        {p + "OverhangTop(c192119123276a27)", 2066},
        {p + "OffsetTop(c192119123276a27)", 2067},
        {p + "OverlaySlope(c192119123276a27)", 2069},
        {p + "OffsetSlope(c192119123276a27)", 2070},
        {p + "OverlayBarge(c192119123276a27)", 2072},
        {p + "OverhangBarge(c192119123276a27)", 2073},
        {p + "OffsetBarge(c192119123276a27)", 2074},
        {p + "InnerOffset(c192119123276a27)", 2076},
    };
    for (const auto& f : fixed) {
        const std::vector<const C4dControl*> found = ControlsOnPath(pan, f.path.c_str());
        ASSERT_EQ(found.size(), 1u) << f.path;
        EXPECT_EQ(found[0]->m_id, f.id) << f.path;
    }
    const std::string connector = o + "ConnectorShapeLib(9f7d0e96324b3c38)";
    std::vector<std::int32_t> connector_ids;
    for (const C4dControl* c : ControlsOnPath(pan, connector.c_str()))
        connector_ids.push_back(c->m_id);
    ASSERT_EQ(connector_ids.size(), 1u);
    EXPECT_EQ(connector_ids[0], 2052);
    const auto& drift = static_cast<const PanDblControl&>(*ControlsOnPath(pan, (p + "DriftX(8a5ac86916b5e1e4)").c_str())[0]);
    EXPECT_EQ(drift.m_min, 0.0);
    EXPECT_EQ(drift.m_max, 1.0);
    const auto& overlay =
        static_cast<const PanDblControl&>(*ControlsOnPath(pan, (p + "OverlayX(c192119123276a27)").c_str())[0]);
    EXPECT_LT(overlay.m_min, -1e300);

    const char* const shapes[][2] = {{"Shingle", "ShingleLib"}, {"Left", "LeftLib"},     {"Right", "RightLib"},
                                     {"Slope", "SlopeLib"},     {"SlopeEnd", "SlopeEndLib"}, {"Top", "TopLib"},
                                     {"TopStart", "TopStartLib"}, {"TopEnd", "TopEndLib"}};
    for (int on = -1; on < ShinglesObj::kRoles; on++) {
        SCOPED_TRACE(on);
        for (int role = 0; role < ShinglesObj::kRoles; role++)
            obj.SwitchTagM(role).CellTM<BoolCell>().m_value = role == on;
        for (int role = 0; role < ShinglesObj::kRoles; role++) {
            const std::string view = o + shapes[role][1] + "(9f7d0e96324b3c38)";
            const std::vector<const C4dControl*> rows = ControlsOnPath(pan, view.c_str());
            ASSERT_EQ(rows.size(), 1u) << view;
            EXPECT_EQ(pan.IsControlEnabled(rows[0]->m_id), role == on) << view;
            EXPECT_EQ(PreviewCondition(pan, view).IsTrue(pan), role == on) << view;
            const std::string box = o + shapes[role][0] + "(17d0ca2cda205bee)";
            EXPECT_TRUE(pan.IsControlEnabled(ControlsOnPath(pan, box.c_str()).at(0)->m_id));
        }
    }

    const auto named = [&](const char* label) { return Named(pan, label)->m_id; };
    for (const bool filled : {false, true}) {
        SCOPED_TRACE(filled);
        if (filled) {
            Choose(obj.ConnectorShapeLibM(), "d", "c.s3d");
            obj.Processing(ShinglesObj_AddConnector());
        }
        EXPECT_EQ(pan.IsControlEnabled(connector_ids[0]), filled);
        EXPECT_EQ(PreviewCondition(pan, connector).IsTrue(pan), filled);
        EXPECT_EQ(pan.IsControlEnabled(named("Delete")), filled);
        EXPECT_TRUE(pan.IsControlEnabled(named("Add")));
    }
}

} // namespace ShinglesObj_test
