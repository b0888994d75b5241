#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/ArcStairObj.h"

#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/Stair.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/C4DNumPanel_ArcStairObj.h"
#include "Scene/Modules/Opt/Opt.h"

const C4DNumPanel_ArcStairObj& ArcStairObj::PanelTemplate()
{
    // Made on first use, freed when the module is unloaded.
    static const C4DNumPanel_ArcStairObj s_template(CellSKeyStat());
    return s_template;
}

void ArcStairObj::Refresh()
{
    RefreshStair(ForceHeightTagM(), ArcT(), [this] { BuildStair(); });
}

int ArcStairObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return CsToolParts::FindLegacyRow(kPathStairRows, kPathStairRowCount, name, &value_key, version, bound);
}

int ArcStairObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return CsToolParts::FindLegacyRow(kPathStairRows, kPathStairRowCount, name, nullptr, version, bound);
}

void ArcStairObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    AllocStairLegacyTag(kPathStairRows, kPathStairRowCount, 2, "ArcStairObj", CellKey::ArcStairObj, "ArcT", index, holder);
}

void ArcStairObj::Draw(Viewport& vp, Scene& scene)
{
    StairObj::Draw(vp, scene);
    ArcTM().DrawArc(vp, true, ShowDim().m_value != 0, ShowAng().m_value != 0);
}

void ArcStairObj::ConnectOpt()
{
    if (IsConnected())
        return;
    StairObj::ConnectOpt();
    ArcTool& tool = ArcTM();
    if (g_opt.IsObj()) {
        StairsOpt& stairs = g_opt.ObjM().StairsM();
        ShowDimTagM().ConnectOptRecur(stairs.ArcShowDimTagM());
        ShowAngTagM().ConnectOptRecur(stairs.ArcShowAngTagM());
        tool.ConnectMode(stairs.ArcModeTagM(), true);
        tool.DepthTypeTagM().ConnectOptRecur(stairs.HeightTypeTagM());
        // The step button after the three mode buttons.
        tool.AddStepBut(stairs.SnapTagM(), StepsM().StepDepthTagM(), 4, 1);
    }
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(tool, 0);
    pan.AddRootHCell(tool.WorkUcsM(), 0);
    pan.AddRootHCell(StepsM(), 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(PanelTemplate());
}

bool ArcStairObj::BuildStair()
{
    // Whatever comes of it: without the flag the host takes no geometry.
    m_connected = true;
    const ArcTool& tool = ArcT();
    if (!tool.IsPhase())
        return false;
    const double radius = tool.Radius();
    const double angle = tool.Angle();
    if (!(radius > kMinSize)) {
        m_build_note.SetString("Refused: the arc's radius is not above 1e-5.");
        return false;
    }
    if (!(std::fabs(angle) > kMinAngle && std::fabs(angle) < kMaxAngle)) {
        m_build_note.SetString("Refused: the arc's sweep is not between 0.001 and a whole turn less 0.001.");
        return false;
    }
    const double tol = SweepTol(radius, 0, angle);

    BuildOnDepth(ArcTM().DepthTagM(), [&](double depth) {
        LentStair lent(*this);
        Stair& stair = *lent;
        stair.AllocArc(nullptr, radius, angle, depth, tol);
        if (stair.m_cross.Count() == 0 && m_build_note.IsEmpty())
            m_build_note.SetString("Refused: the arc gives the stair no path.");
        stair.Build(ForceHeight().m_value, ArcTM().DepthTagM(), angle <= 0, Steps().RailPreset(), tol);
        AddBuiltStair(stair, tol);
    });
    return true;
}
