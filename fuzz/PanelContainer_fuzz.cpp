// Arbitrary bytes as one host container in the stand-in's file encoding,
// imported by the fixture panel (a control of every value kind, shown or
// hidden, and the choice controls) as a host object's container reaches it:
// no crash, no stop, no enumeration outside its values. The
// values the import kept, exported, imported into a fresh fixture and
// exported again, give the same container: export after import is a fixed
// point.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntVec2Control.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/ContainerFile.h"
#include "platform/host/sim/Host.h"
#include "testing/ValuePanelCells.h"

extern "C" Int32 c4d_main(Int32 action, void* p1, void* p2, void* p3);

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
        static char home[] = "/tmp/orbak-fuzz-XXXXXX";
        if (mkdtemp(home) == nullptr || setenv("HOME", home, 1) != 0)
            std::abort();
        auto* host = new orbak_host::Host();
        if (c4d_main(1, const_cast<OrbakHostTable*>(host->Table()), nullptr, nullptr) != 1 ||
            c4d_main(2, nullptr, nullptr, nullptr) != 1)
            std::abort();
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Template();
    BaseContainer in;
    if (!orbak_host::DecodeContainer(data, size, in))
        return 0;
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
