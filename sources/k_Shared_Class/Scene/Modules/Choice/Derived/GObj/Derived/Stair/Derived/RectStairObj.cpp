#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/C4DNumPanel_RectStairObj.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolParts.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"

namespace {

// Row i is legacy index i; row 0 is Choice's.
const CsToolParts::LegacyRow kRectStairRows[] = {
    {"ParentName", CellKey::StringCell, 5.5},
    {"Pan", CellKey::ObjPanel, StairObj::kLegacyVersion},
    {"OrientHV", CellKey::ec_HV, StairObj::kLegacyVersion},
    {"Height", CellKey::DistCell, StairObj::kLegacyVersion},
};
constexpr int kRectStairRowCount = 4;

} // namespace

const C4DNumPanel_RectStairObj& RectStairObj::PanelTemplate()
{
    // Made on first use, freed when the module is unloaded.
    static const C4DNumPanel_RectStairObj s_template(CellSKeyStat());
    return s_template;
}

void RectStairObj::Refresh()
{
    RefreshStair(ForceHeightTagM(), RecT(), [this] { AllocRectStair(); });
}

int RectStairObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return CsToolParts::FindLegacyRow(kRectStairRows, kRectStairRowCount, name, &value_key, version, bound);
}

int RectStairObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return CsToolParts::FindLegacyRow(kRectStairRows, kRectStairRowCount, name, nullptr, version, bound);
}

void RectStairObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    AllocStairLegacyTag(kRectStairRows, kRectStairRowCount, 3, "RectStairObj", CellKey::RectStairObj, "RecT", index,
                        holder);
}

void RectStairObj::Draw(Viewport& vp, Scene& scene)
{
    StairObj::Draw(vp, scene);
    RecTM().DrawRect(vp, true, ShowDim().m_value != 0);
}

void RectStairObj::ConnectOpt()
{
    if (IsConnected())
        return;
    StairObj::ConnectOpt();
    RectTool& tool = RecTM();
    if (g_opt.IsObj()) {
        Opt& opt = g_opt.ObjM();
        StairsOpt& stairs = opt.StairsM();
        SizeTagM().ConnectOptRecur(opt.RectSizeTagM());
        ShowDimTagM().ConnectOptRecur(stairs.RectShowDimTagM());
        tool.ConnectMode(stairs.RectModeTagM(), true);
        tool.SetSize(SizeTagM());
        tool.DepthTypeTagM().ConnectOptRecur(stairs.HeightTypeTagM());
        tool.OrientHVTagM().ConnectOptRecur(stairs.OrientHVTagM());
        // The step button at the end of the mode buttons' row.
        tool.AddStepBut(stairs.SnapTagM(), StepsM().StepDepthTagM(), 4, 1);
        tool.ConnectFix(opt.FixTagM());
    } else {
        tool.SetSize(SizeTagM());
    }
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(tool.WorkUcsM(), 0);
    pan.AddRootHCell(StepsM(), 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(PanelTemplate());
}
