// Arbitrary bytes as one host container in the stand-in's file encoding,
// imported by the fixture panel (a control of every value kind, shown or
// hidden, and the choice controls) as a host object's container reaches it:
// no crash, no stop, no enumeration outside its values. The
// values the import kept, exported, imported into a fresh fixture and
// exported again, give the same container: export after import is a fixed
// point.
//
// Entries 0 to 3 of the same container go to a library view on a small
// library (the driver's fixture library and a folder with an unreadable
// file) as its four entries, through a pick of each index and a whole
// import: no name a path could leave the library by is ever chosen, and a
// refused index or name leaves the selection as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntVec2Control.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dLibViewControl.h"
#include "Scene/Modules/Choice/Modules/LibView/Derived/LibTypeView.h"
#include "Scene/Modules/Lib/Modules/Derived/DirFile/LibDir.h"
#include "Scene/Modules/Lib/Modules/OldLibFile.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "fuzz/FuzzHost.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/ContainerFile.h"
#include "platform/host/sim/Host.h"
#include "testing/LibFolderTesting.h"
#include "testing/ValuePanelCells.h"

namespace {

using orbak_testing::FixturePath;
using orbak_testing::PanelFixtureObj;

constexpr std::uint64_t kOwner = 0x7e57c00000065901;

// The module started once on the stand-in host, under a HOME of its own, and
// the fixture's template: shown controls on five tags, the hidden pass for
// the others.
const C4dNumPanel& Template()
{
    static C4dNumPanel* templ = [] {
        StartedFuzzHost();
        orbak_testing::RegisterValuePanelCells();
        auto* t = new C4dNumPanel(kOwner);
        s_PanGenHelper h(*t);
        t->AddBoolControl(h, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96501, CellKey::BoolCell, "On"), "On", nullptr);
        t->AddIntControl(h, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96502, CellKey::IntCell, "Count"), ParamCell<int>(1, -5, 50), "Count",
                         nullptr);
        t->AddDblControl(h, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96505, CellKey::DistCell, "Width"), 1,
                         ParamCell<double>(0.5, 0.0, 10.0), "Width", nullptr);
        t->AddStringControl(h, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96508, CellKey::PathCell, "File"), "File", nullptr);
        h.act_parent->ConnectAdd(new C4dIntVec2Control(-1, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96512, CellKey::Vec2ICell, "Pair"), -9,
                                                       9, CellKey::Cell, "Pair", nullptr));
        // The choice controls: an index cycle of more labels than the
        // enumeration has values, the snap angles, labels over the same cell.
        const PanStrItems five(5, "None", "Curve", "Rect", "Circ", "Extra");
        const TagPath mode = FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96503, CellKey::ec_RailProfile, "Mode");
        t->AddEnumControl(h, mode, 0, five, "Mode", nullptr);
        const PanStrValItems<double, AngleCell> angles(8, "90", 1.5707963267948966, "45", 0.7853981633974483, "30",
                                                       0.5235987755982988, "10", 0.17453292519943295);
        t->AddEnumControl(h, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96506, CellKey::AngleCell, "Turn"), 1, angles, "Turn",
                          nullptr);
        const PanStrItems four(4, "a", "b", "c", "d");
        t->AddComboControl(h, mode, four, "Mode combo", nullptr);
        t->PreprocessIDs();
        return t;
    }();
    return *templ;
}

// A fresh fixture object with its bound panel.
struct Bound {
    PanelFixtureObj obj;
    C4dNumPanel panel;
    Bound()
    {
        panel.AddRootHCell(obj, 0);
        panel.IniPanel(Template());
    }
};

constexpr std::uint64_t kViewOwner = 0x7e57c00000067901;
constexpr std::uint64_t kViewObj = 0x7e57c00000067902;

class ViewObj : public HCell {
    CELL_HEAD_IDENTITY(kViewObj, CellKey::HCell, "LibViewFuzzObj")
    static Cell* Create() { return new ViewObj(); }

    TAGS_BLOCK(HCell)
    TAG_GROUP(96791, Base, View, LibTypeView)
    TAGS_BLOCK_END(96791)

    ViewObj() { AllocTags(); }
};

// The library under a folder of its own: the fixture library's 3D shapes,
// and a folder "Other" with a copy of the box and an unreadable file; the
// template of one library view control.
const C4dNumPanel& ViewTemplate()
{
    static C4dNumPanel* templ = [] {
        Template();
        namespace fs = std::filesystem;
        const fs::path root = fs::path(std::getenv("HOME")) / "lib";
        fs::create_directories(root);
        fs::copy(ORBAK_FIXTURE_LIBRARY, root, fs::copy_options::recursive);
        fs::create_directories(root / "ShapeLib3D/Other");
        fs::copy_file(root / "ShapeLib3D/Default/box.s3d", root / "ShapeLib3D/Other/box.s3d");
        std::ofstream(root / "ShapeLib3D/Other/bad.s3d") << "not a shape\n";
        static orbak_testing::LibPathHolder holder;
        holder.PathM().m_value.SetString(root.c_str());
        ReplaceLibRoot(holder.PathTagM());
        Register<ViewObj>();
        auto* t = new C4dNumPanel(kViewOwner);
        s_PanGenHelper h(*t);
        TagPath path;
        path.SetText("LibViewFuzzObj", kViewObj, "View", CellKey::LibTypeView);
        path.AddItem(kViewObj, ViewObj::TAGS_BLOCK_INDEX_96791, CellKey::LibTypeView, "View", 1);
        path.SetLastName("View");
        t->AddLibViewControl(h, path, "Shape", nullptr);
        t->PreprocessIDs();
        return t;
    }();
    return *templ;
}

struct BoundView {
    ViewObj obj;
    C4dNumPanel panel;
    BoundView()
    {
        const std::int32_t type = 2;
        obj.ViewM().SetLType(&type);
        orbak_testing::SetNames(obj.ViewM().LOptM(), 2, "Default", "box.s3d");
        obj.ViewM().LOptTagM().SetDirt();
        obj.ViewM().Refresh();
        panel.AddRootHCell(obj, 0);
        panel.IniPanel(ViewTemplate());
    }
    C4dLibViewControl& Control() { return static_cast<C4dLibViewControl&>(panel.ChildM(0)); }
    std::string Names() const
    {
        const LibOpt& opt = obj.View().LOpt();
        return std::string(opt.Dir().m_value.String()) + "/" + opt.File().m_value.String();
    }
};

bool IsSafe(const DynamicString<char>& name)
{
    return OldLibFile::IsSafeName(name.String());
}

// A stored name a path could not be made of.
bool IsRefusedName(const BaseContainer& bc, Int32 id)
{
    const GeData* d = bc.GetDataPointer(id);
    if (d == nullptr || d->GetType() != DA_STRING)
        return false;
    const std::string& text = d->GetString().Text();
    return std::strchr(text.c_str(), '/') != nullptr || text == "." || text == "..";
}

void FuzzLibView(const BaseContainer& in)
{
    BoundView v;
    C4dLibViewControl& c = v.Control();
    const Int32 id = c.m_id;
    BaseContainer mine;
    for (Int32 k = 0; k < 4; k++)
        if (const GeData* d = in.GetDataPointer(k))
            mine.SetData(id + k, *d);
    // Picks by index: one outside the lists changes nothing.
    const LibDir* lib = c.TypeFolderP();
    for (Int32 k = 0; k < 2; k++) {
        const std::string before = v.Names();
        const Int32 index = mine.GetInt32(id + k, 0);
        const int count = k == 0 ? (lib != nullptr ? lib->m_dirs.Count() : 0) : (c.DirFolderP() != nullptr ? c.DirFolderP()->m_files.Count() : 0);
        BaseContainer copy(mine);
        c.ImportTagsFromPanelAndParamMap(&copy, id + k);
        if ((index < 0 || index >= count) && v.Names() != before)
            std::abort();
        v.obj.ViewM().LOptTagM().SetDirt();
        v.obj.ViewM().Refresh();
    }
    // A whole import by name: a refused name keeps the selection.
    const std::string before = v.Names();
    c.ImportTagsFromPanelAndParamMap(&mine, -1);
    if ((IsRefusedName(mine, id + 2) || IsRefusedName(mine, id + 3)) && v.Names() != before)
        std::abort();
    const LibOpt& opt = v.obj.View().LOpt();
    if (!IsSafe(opt.Dir().m_value) || !IsSafe(opt.File().m_value))
        std::abort();
    // The preview's road: a loadable selection only.
    if (opt.IsFile()) {
        v.obj.ViewM().LOptTagM().SetDirt();
        v.obj.ViewM().Refresh();
        if (opt.IsFile())
            (void)v.obj.ViewM().ShapeDeferMP();
    }
    BaseContainer out;
    c.ExportTagsToPanelAndParamMap(&out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Template();
    ViewTemplate();
    BaseContainer in;
    if (!orbak_host::DecodeContainer(data, size, in))
        return 0;
    FuzzLibView(in);
    auto first = std::make_unique<Bound>();
    first->panel.ImportFromContainer(in);
    // An enumeration never holds a value it does not have.
    if (first->obj.Mode().m_value < -1 || first->obj.Mode().m_value >= ec_RailProfile::count)
        std::abort();
    BaseContainer out;
    first->panel.ExportToContainer(out);
    auto second = std::make_unique<Bound>();
    second->panel.ImportFromContainer(out);
    BaseContainer again;
    second->panel.ExportToContainer(again);
    if (!(again == out))
        std::abort();
    return 0;
}
