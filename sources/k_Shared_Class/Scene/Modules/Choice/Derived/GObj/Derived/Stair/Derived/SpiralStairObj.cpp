#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/SpiralStairObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/Stair.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/C4DNumPanel_SpiralStairObj.h"
#include "Scene/Modules/Opt/Opt.h"

const C4DNumPanel_SpiralStairObj& SpiralStairObj::PanelTemplate()
{
    // Made on first use, freed when the module is unloaded.
    static const C4DNumPanel_SpiralStairObj s_template(CellSKeyStat());
    return s_template;
}

void SpiralStairObj::Refresh()
{
    RefreshStair(ForceHeightTagM(), AngT(), [this] { AllocSpiralStair(); });
}

int SpiralStairObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return CsToolParts::FindLegacyRow(kPathStairRows, kPathStairRowCount, name, &value_key, version, bound);
}

int SpiralStairObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return CsToolParts::FindLegacyRow(kPathStairRows, kPathStairRowCount, name, nullptr, version, bound);
}

void SpiralStairObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    AllocStairLegacyTag(kPathStairRows, kPathStairRowCount, 2, "SpiralStairObj", CellKey::SpiralStairObj, "AngT", index,
                        holder);
}

void SpiralStairObj::Draw(Viewport& vp, Scene& scene)
{
    StairObj::Draw(vp, scene);
    AngTM().DrawAngle(vp, ShowDim().m_value != 0, ShowAng().m_value != 0);
}

void SpiralStairObj::ConnectOpt()
{
    if (IsConnected())
        return;
    StairObj::ConnectOpt();
    AngleTool& tool = AngTM();
    ec_TAngleMode mode;
    mode.m_value = kToolMode;
    tool.AssignMode(mode);
    if (g_opt.IsObj()) {
        StairsOpt& stairs = g_opt.ObjM().StairsM();
        ShowDimTagM().ConnectOptRecur(stairs.SpiralShowDimTagM());
        ShowAngTagM().ConnectOptRecur(stairs.SpiralShowAngTagM());
        tool.DepthTypeTagM().ConnectOptRecur(stairs.HeightTypeTagM());
        tool.AddStepBut(stairs.SnapTagM(), StepsM().StepDepthTagM(), 1, 1);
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

bool SpiralStairObj::AllocSpiralStair()
{
    // Whatever comes of it: without the flag the host takes no geometry.
    m_connected = true;
    const AngleTool& tool = AngT();
    if (!tool.IsPhase())
        return false;
    const double angle = tool.Angle().m_value;
    if (angle == 0.0) {
        m_build_note.SetString("Refused: the sweep is 0.");
        return false;
    }
    const double radius = tool.Radius().m_value;
    // A negative radius would put the outer arc across the centre from the
    // inner one (which is at least the tolerance).
    if (radius < 0) {
        m_build_note.SetString("Refused: the radius is negative.");
        return false;
    }

    const double radius2 = tool.Scale().m_value * radius;
    const double tol = SweepTol(radius, radius2, angle);
    BuildOnDepth(AngTM().DepthTagM(), [&](double depth) {
        Stair stair(&ElemM(), StepsTagM());
        stair.AllocSpiral(nullptr, radius, radius2, angle, depth, tol);
        if (stair.m_cross.Count() == 0)
            m_build_note.SetString("Refused: the radii and the sweep give the stair no path.");
        stair.Build(ForceHeight().m_value, AngTM().DepthTagM(), !(angle > 0), Steps().RailPreset(), tol);
        AddBuiltStair(stair, tol);
    });
    return true;
}
