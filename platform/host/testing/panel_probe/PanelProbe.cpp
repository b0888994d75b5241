// The panel probe module: the module's layers and start-up with one object
// of its own, "Panel Probe" (host id 1099001), for the driver's scripts of
// the numeric panels. The object is a closed box of edge "Size" facing
// outward, with a tag of every value kind; its panel holds a group, a
// separator, a static text shown while "Closed" is on, a row, a check box
// ("Closed"), an integer ("Steps"), a real ("Size", a distance from 0.01 to
// 100 by 0.1), a text ("Label") and the button "Grow", which doubles "Size"
// inside the press's undo step, with a library view and a preview of the
// probe's library selection (3D shapes) before it; its other tags travel as
// hidden data. Beside it the utility "Probe Util" (test id 1099002) on the
// utility host tool, whose panel is one button row, "Log", that writes a
// console line.
#include "C4D/CoreStartUp.h"
#include "C4D/PlatfC4d/C4dGxCustomGui.h"
#include "C4D/PlatfC4d/C4dGObj.h"
#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "C4D/PlatfC4d/PluginDescTable.h"
#include "C4D/_Objects/C4dObject/C4dObjOf.h"
#include "C4D/_Tools/C4dPlatfChoiceTool.h"
#include "C4D/_UtilityObjects/C4dUtilObjOf.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/BUndo.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/PopupDistSize1D.h"
#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapGenerator.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/AngleCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "platform/host/sdk/HostCalls.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sdk/Registration.h"
#include "system/SysIO.h"

// A named namespace: the tag blocks' constants of a class with internal
// linkage would be unused.
namespace panel_probe {

constexpr Int32 kPanelProbeId = 1099001;
constexpr std::uint64_t kPanelProbeKey = 0x7e57c00000099001;
constexpr std::uint64_t kGrowKey = 0x7e57c00000099002;

constexpr std::uint64_t kProbeLibViewKey = 0x7e57c00000099005;

// A plain library view: the system's views are the abstract base and views
// of their own choices (the add-to-library view picks its selection itself).
class ProbeLibView : public LibView {
    CELL_HEAD_IDENTITY(kProbeLibViewKey, CellKey::LibView, "ProbeLibView")
    static Cell* Create() { return new ProbeLibView(); }
};

// The press of "Grow".
class PanelProbeObj_Grow : public Cell {
    CELL_HEAD_IDENTITY(kGrowKey, CellKey::Cell, "PanelProbeObj_Grow")
    static Cell* Create() { return new PanelProbeObj_Grow(); }
};

class PanelProbeObj : public C4dGObj {
    CELL_HEAD_IDENTITY(kPanelProbeKey, CellKey::GObj, "PanelProbeObj")
    static Cell* Create() { return new PanelProbeObj(); }

    TAGS_BLOCK(GObj)
    TAG_VALUE(990001, 768, Size, DistCell, 1.0, 1.0)
    TAG_VALUE(990002, 990001, Closed, BoolCell, true, true)
    TAG_VALUE(990003, 990002, Steps, IntCell, 4, 4)
    TAG_VALUE(990004, 990003, Ratio, DblCell, 0.5, 0.5)
    TAG_VALUE(990005, 990004, Turn, AngleCell, 0.0, 0.0)
    TAG_VALUE(990006, 990005, Label, StringCell, "probe", "probe")
    TAG_GROUP_OVERRIDE(990007, 990006, Pan, NumPanel)
    TAG_VALUE(990008, 990007, Stretch, IntCell, 0, 0)
    TAG_GROUP(990009, 990008, Preset, PopupDistSize1D)
    // The view before its selection: the view's refresh rescans while the
    // selection's tag is still marked.
    TAG_GROUP(990010, 990009, Lib, ProbeLibView)
    TAG_GROUP(990011, 990010, LibSel, LibOpt)
    TAGS_BLOCK_END(990011)

    PanelProbeObj()
    {
        AllocTags();
        LibSelM().LTypeM().m_value = 2;
        LibM().SetPointer(LibSelTagM());
    }

    void Refresh() override
    {
        if (!IsDirt())
            return;
        GObj::Refresh();
        FreeMesh();
        ElemM().ResetIn();
        AllocBox();
    }
    void ConnectOpt() override;
    bool CalcObjCSys(CSys<double>& out) const override
    {
        if (m_wrap.IsObj()) {
            out = m_wrap.Obj().GetPlatfObjCSys();
            return true;
        }
        out.SetIdentity();
        return false;
    }
    void OutElements() override
    {
        ElemM().WritePolys(m_polys.m_pols, m_polys.m_uvmaps, nullptr);
        m_polys.m_pnts.MarkAllNew();
        GObj::OutElements();
    }
    // "Grow": the node is announced to the press's undo step, then the size
    // doubles and the node is marked changed.
    SSlave<Cell> Processing(const Cell& msg) override
    {
        if (msg.CellSKey() != kGrowKey)
            return GObj::Processing(msg);
        if (m_wrap.IsObj()) {
            Wrap& wrap = m_wrap.ObjM();
            if (wrap.SceneM().UndoC().IsActive())
                wrap.SceneM().UndoM().WrapNodeWillBeModified(wrap);
        }
        SizeDirt().m_value *= 2;
        // The host rebuilds the node's cache on its next evaluation.
        if (m_wrap.IsObj())
            m_wrap.ObjM().DirtyPlatfObj();
        return SSlave<Cell>();
    }

private:
    // A box of edge Size centred on the origin, its quads facing outward.
    void AllocBox()
    {
        const double h = Size().m_value / 2;
        // "Stretch" 1 to 3 doubles the box along x, y or z.
        double e[3] = {h, h, h};
        if (Stretch().m_value >= 1 && Stretch().m_value <= 3)
            e[Stretch().m_value - 1] *= 2;
        ::Points<double>& pnts = m_polys.m_pnts;
        for (int i = 0; i < 8; i++)
            pnts.AddPnt(Vec3<double>(i & 1 ? e[0] : -e[0], i & 2 ? e[1] : -e[1], i & 4 ? e[2] : -e[2]));
        const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        m_polys.m_pols.Reserve(6);
        for (const auto& face : faces) {
            DynamicArray<int> corners;
            for (int k : face)
                corners.AddItemToArray(k, 4);
            Pol* pol = new Pol(pnts);
            pol->AllocPol(corners);
            m_polys.m_pols.m_array[m_polys.m_pols.m_count] = pol;
            m_polys.m_pols.m_count = m_polys.m_pols.m_count + 1;
        }
    }
};

// The static text shows while "Closed" is on.
class EnableIfClosed : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfClosed(); }
    bool IsTrue(NumPanel& panel) const override
    {
        static const auto closed = [](TagPath& path) {
            path.AddItem(kPanelProbeKey, PanelProbeObj::TAGS_BLOCK_INDEX_990002, CellKey::BoolCell, "Closed", 1);
            path.SetLastName("Closed");
        };
        return static_cast<const BoolCell&>(panel.TagPathToCell(closed)).m_value;
    }
};

class C4DNumPanel_PanelProbeObj : public C4dNumPanel {
public:
    C4DNumPanel_PanelProbeObj() : C4dNumPanel(kPanelProbeKey)
    {
        s_PanGenHelper helper(*this);
        AddGroupControl(helper, TagPath(), 0, "Probe", 1);
        AddSeparatorControl(helper);
        const EnableIfClosed closed;
        AddStaticTextControl(helper, "Closed box", &closed);
        BeginHGroup(helper);
        AddStaticTextControl(helper, "Width", nullptr);
        AddStaticTextControl(helper, "Height", nullptr);
        EndHGroup(helper);
        AddBoolControl(helper, TagOf("Closed", PanelProbeObj::TAGS_BLOCK_INDEX_990002, CellKey::BoolCell), "Closed", nullptr);
        AddIntControl(helper, TagOf("Steps", PanelProbeObj::TAGS_BLOCK_INDEX_990003, CellKey::IntCell), ParamCell<int>(1, 1, 64), "Steps",
                      nullptr);
        AddDblControl(helper, TagOf("Size", PanelProbeObj::TAGS_BLOCK_INDEX_990001, CellKey::DistCell), 1, ParamCell<double>(0.1, 0.01, 100.0),
                      "Size", nullptr);
        AddStringControl(helper, TagOf("Label", PanelProbeObj::TAGS_BLOCK_INDEX_990006, CellKey::StringCell), "Label", nullptr);
        const PanStrItems axes(4, "Off", "X", "Y", "Z");
        AddEnumControl(helper, TagOf("Stretch", PanelProbeObj::TAGS_BLOCK_INDEX_990008, CellKey::IntCell), 0, axes, "Stretch", nullptr);
        AddComboControl(helper, TagOf("Preset", PanelProbeObj::TAGS_BLOCK_INDEX_990009, CellKey::PopupDistSize1D), "Preset", nullptr);
        TagPath path("PanelProbeObj(7e57c00000099001)");
        path.AddItem(kPanelProbeKey, -1, 0, "", 1);
        SObject<Cell> grow;
        grow.MoveObj(new PanelProbeObj_Grow());
        // Before the button: the attribute manager shows nothing after it.
        const TagPath lib = TagOf("Lib", PanelProbeObj::TAGS_BLOCK_INDEX_990010, kProbeLibViewKey);
        AddLibViewControl(helper, lib, "Shape", nullptr);
        AddGxControl(helper, lib, "Preview", nullptr);
        AddBtnControl(helper, path, grow, "Grow", nullptr);
        PreprocessIDs();
    }
    // The path from the probe to its tag of that name, index and class.
    static TagPath TagOf(const char* name, int index, std::uint64_t value_key)
    {
        TagPath path;
        path.SetText("PanelProbeObj", kPanelProbeKey, name, value_key);
        path.AddItem(kPanelProbeKey, index, value_key, name, 1);
        path.SetLastName(name);
        return path;
    }
    static C4DNumPanel_PanelProbeObj& Instance()
    {
        static SObject<C4DNumPanel_PanelProbeObj> s_instance;
        if (s_instance.IsEmpty())
            s_instance.MoveObj(new C4DNumPanel_PanelProbeObj());
        return s_instance.ObjM();
    }
};

void PanelProbeObj::ConnectOpt()
{
    GObj::ConnectOpt();
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(C4DNumPanel_PanelProbeObj::Instance());
}

// The probe's entry beside the table's own.
class PanelProbeItem : public C4dPluginDescTableItem {
public:
    std::int32_t PluginId() const override { return kPanelProbeId; }
    std::uint64_t CellSKey() const override { return kPanelProbeKey; }
    bool IsInMenu() const override { return false; }
    String MenuGroup() const override { return String(); }
    String MenuSubGroup() const override { return String(); }
    String Name() const override { return String("Panel Probe"); }
};

constexpr Int32 kProbeUtilId = 1099002;
constexpr std::uint64_t kProbeUtilKey = 0x7e57c00000099003;
constexpr std::uint64_t kProbeUtilLogKey = 0x7e57c00000099004;

// The press of "Log".
class ProbeUtil_Log : public Cell {
    CELL_HEAD_IDENTITY(kProbeUtilLogKey, CellKey::Cell, "ProbeUtil_Log")
    static Cell* Create() { return new ProbeUtil_Log(); }
};

class ProbeUtil : public Util {
    CELL_HEAD_IDENTITY(kProbeUtilKey, CellKey::Util, "ProbeUtil")
    static Cell* Create() { return new ProbeUtil(); }

    TAGS_BLOCK(Choice)
    TAG_GROUP_OVERRIDE(990101, 767, Pan, NumPanel)
    TAGS_BLOCK_END(990101)

    ProbeUtil() { MoveToDataItems990101(); }

    SSlave<Cell> Processing(const Cell& msg) override
    {
        if (msg.CellSKey() == kProbeUtilLogKey)
            GePrint(String("Probe Util: Log"));
        return Util::Processing(msg);
    }
    void IniPanel() override;
};

class C4DNumPanel_ProbeUtil : public C4dNumPanel {
public:
    C4DNumPanel_ProbeUtil() : C4dNumPanel(kProbeUtilKey)
    {
        s_PanGenHelper helper(*this);
        TagPath path("ProbeUtil(7e57c00000099003)");
        path.AddItem(kProbeUtilKey, -1, 0, "", 1);
        SObject<Cell> log;
        log.MoveObj(new ProbeUtil_Log());
        AddBtnControl(helper, path, log, "Log", nullptr);
        PreprocessIDs();
    }
    static C4DNumPanel_ProbeUtil& Instance()
    {
        static SObject<C4DNumPanel_ProbeUtil> s_instance;
        if (s_instance.IsEmpty())
            s_instance.MoveObj(new C4DNumPanel_ProbeUtil());
        return s_instance.ObjM();
    }
};

void ProbeUtil::IniPanel()
{
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.IniPanel(C4DNumPanel_ProbeUtil::Instance());
}

class ProbeUtilItem : public C4dPluginDescTableItem {
public:
    std::int32_t PluginId() const override { return kProbeUtilId; }
    std::uint64_t CellSKey() const override { return kProbeUtilKey; }
    bool IsInMenu() const override { return true; }
    String MenuGroup() const override { return String(); }
    String MenuSubGroup() const override { return String(); }
    String Name() const override { return String("Probe Util"); }
};

} // namespace panel_probe

using namespace panel_probe;

Bool PluginStart()
{
    if (!g_sysio.IsObj())
        g_sysio.MoveObj(CreateSysIO());
    C4dPluginDescTable::FillPluginDescTable();
    CoreStartUp();
    if (!RegisterGxCustomGui())
        return false;
    Register<ProbeLibView>();
    Register<PanelProbeObj_Grow>();
    Register<PanelProbeObj>();
    C4dPluginDescTable::AddItem(new PanelProbeItem());
    Register<ProbeUtil_Log>();
    Register<ProbeUtil>();
    C4dPluginDescTable::AddItem(new ProbeUtilItem());
    if (ToolData* tool = new C4dUtilObjOf<ProbeUtil>())
        RegisterToolPlugin(kProbeUtilId, "Probe Util 2018.31 c4d", 0, nullptr, "", tool);
    if (ToolData* tool = new C4dPlatfChoiceTool())
        RegisterToolPlugin(C4dPlatfChoiceTool::kPluginId, "ORBAK 2018.31 c4d", PLUGINFLAG_HIDE | PLUGINFLAG_TOOL, nullptr, "ORBAK", tool);
    RegisterObjectPlugin(kPanelProbeId, "Panel Probe", 0x20000004, C4dObjOf<PanelProbeObj>::Alloc, "", nullptr, 0);
    return true;
}

Bool PluginMessage(Int32 id, void*)
{
    return id == 0 || id == 1;
}

Bool PluginEnd()
{
    C4dScene::DeleteAll();
    CoreShutDown();
    return ParamMapGenerator::ShutDown();
}
