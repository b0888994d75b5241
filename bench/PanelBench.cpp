// The host panel's description and container export of a bound panel of
// about 200 controls (groups, rows, separators, static texts and a button),
// against the same host calls made straight from a list of the elements: no
// library does this job, so the floor is the host's own work. Goal: at most
// twice the floor. Beside it the panel's own time against a budget of 1 ms.
#include <cstdint>
#include <string>
#include <vector>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dBtnControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dGroupControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dHGroupControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dSeparatorControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dStaticTextControl.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "bench/BenchHost.h"
#include "bench/SideBySide.h"
#include "platform/host/sdk/BaseList2D.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/PanelRecords.h"

namespace {

class PanelBenchRoot;
void RegisterPanelBenchRoot();

// The stand-in host, its table handed to the module once per process.
orbak_host::Host& PanelHost()
{
    static orbak_host::Host* host = [] {
        orbak_host::Host* h = &orbak_bench::BenchHost();
        RegisterPanelBenchRoot();
        return h;
    }();
    return *host;
}

// The cell the button is bound to.
class PanelBenchRoot : public HCell {
    CELL_HEAD_IDENTITY(0x7e57c00000064101, CellKey::HCell, "PanelBenchRoot")
    static Cell* Create() { return new PanelBenchRoot(); }
};

void RegisterPanelBenchRoot()
{
    Register<PanelBenchRoot>();
}

// One element as the floor adds it.
struct Element {
    Int32 id;
    Int32 type;
    Int32 group;
    std::string name;
    Int32 children;
};

struct BenchPanel {
    C4dNumPanel templ{0x7e57c00000064102};
    C4dNumPanel panel;
    PanelBenchRoot root;
    std::vector<Element> list;

    BenchPanel()
    {
        s_PanGenHelper helper(templ);
        for (int g = 0; g < 18; g++) {
            templ.AddGroupControl(helper, TagPath(), 0, ("Section " + std::to_string(g)).c_str(), 1);
            for (int t = 0; t < 5; t++)
                templ.AddStaticTextControl(helper, ("Text " + std::to_string(t)).c_str(), nullptr);
            templ.AddSeparatorControl(helper);
            templ.AddSeparatorControl(helper);
            templ.BeginHGroup(helper);
            templ.AddStaticTextControl(helper, "Left", nullptr);
            templ.AddStaticTextControl(helper, "Right", nullptr);
            templ.EndHGroup(helper);
        }
        TagPath path("PanelBenchRoot(7e57c00000064101)");
        path.AddItem(PanelBenchRoot::CellSKeyStat(), -1, 0, "", 1);
        SObject<Cell> msg;
        msg.MoveObj(new Cell());
        templ.AddBtnControl(helper, path, msg, "Press", nullptr);
        templ.PreprocessIDs();
        panel.AddRootHCell(root, 0);
        panel.IniPanel(templ);
        Collect(panel);
    }
    void Collect(const HCell& parent)
    {
        for (int i = 0; i < parent.ChildCount(); i++) {
            const auto& c = static_cast<const C4dControl&>(parent.Child(i));
            const std::uint64_t key = c.CellSKey();
            const Int32 type = key == CellKey::C4dSeparatorControl ? 11 : key == CellKey::C4dStaticTextControl ? 12
                                                                       : key == CellKey::C4dBtnControl          ? 8
                                                                                                                : 1;
            list.push_back({c.m_id, type, c.m_parent_id, c.m_name.String(), c.ChildCount()});
            Collect(c);
        }
    }
};

// The floor: the same descriptions' host calls from the list.
void DescribeList(const std::vector<Element>& list, Description* description, Int32& flags)
{
    if (!description->LoadDescription(Obase))
        return;
    const DescID* single = description->GetSingleDescID();
    (void)single;
    for (const Element& e : list) {
        BaseContainer settings = GetCustomDataTypeDefault(e.type);
        String name;
        name.SetCString(e.name.c_str(), -1, STRINGENCODING_UTF8);
        switch (e.type) {
        case 1:
            settings.SetString(1, name);
            settings.SetInt32(22, e.children > 0 ? e.children : 1);
            settings.SetBool(16, true);
            settings.SetBool(30, true);
            settings.SetInt32(10, 0);
            break;
        case 11:
            settings.SetInt32(21, 11);
            settings.SetBool(18, true);
            settings.SetInt32(10, 0);
            break;
        case 12:
            settings.SetString(1, name);
            settings.SetInt32(21, 12);
            settings.SetInt32(10, 0);
            break;
        default:
            settings.SetInt32(21, 8);
            settings.SetString(1, name);
            settings.SetInt32(10, 0);
            settings.SetInt32(30, 1);
            break;
        }
        description->SetParameter(DescID(DescLevel(e.id, e.type, 0)), settings, DescID(DescLevel(e.group)));
    }
    flags |= 2;
}

void BM_PanelDescription_vs_HostCallsFromAList(benchmark::State& state)
{
    PanelHost();
    static BenchPanel bench;
    orbak_host::DescriptionRec module_desc, floor_desc;
    BaseContainer module_data, floor_data;
    Int32 flags = 0;
    orbak_bench::SideBySide(
        state, 2.0,
        [&] {
            bench.panel.GetDDescription(nullptr, module_desc.Handle(), flags);
            bench.panel.ExportToContainer(module_data);
            benchmark::DoNotOptimize(module_desc.elements.data());
        },
        [&] {
            DescribeList(bench.list, floor_desc.Handle(), flags);
            benchmark::DoNotOptimize(floor_desc.elements.data());
        },
        [&] {
            module_desc.elements.clear();
            floor_desc.elements.clear();
        });
    if (module_desc.elements.size() != floor_desc.elements.size())
        state.SkipWithError("the panel and the list describe different elements");
}
BENCHMARK(BM_PanelDescription_vs_HostCallsFromAList)->Name("PanelDescription_vs_HostCallsFromAList");

// The panel's own time beside a line of 1 ms.
void BM_PanelDescription_vs_1ms(benchmark::State& state)
{
    PanelHost();
    static BenchPanel bench;
    orbak_host::DescriptionRec desc;
    BaseContainer data;
    Int32 flags = 0;
    orbak_bench::AgainstBudget(state, 1e6, [&] {
        desc.elements.clear();
        bench.panel.GetDDescription(nullptr, desc.Handle(), flags);
        bench.panel.ExportToContainer(data);
    });
}
BENCHMARK(BM_PanelDescription_vs_1ms)->Name("PanelDescription_vs_1ms");

} // namespace
