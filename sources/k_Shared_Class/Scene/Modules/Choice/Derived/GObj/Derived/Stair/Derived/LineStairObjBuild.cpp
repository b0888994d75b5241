// The line stair's mesh: one flight per segment of the tool's chain (a
// locked chain closed on its first point), built by the stair's lent builder
// and finished into polygons.
#include <string>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/Stair.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObj.h"

bool LineStairObj::BuildStair()
{
    const NetTool& tool = NetT();
    const double tol = RoofToolTol(tool);
    if (!tool.IsPhase())
        return false;
    std::vector<Vec3<double>> chain;
    if (!tool.CalcLinePnts(chain, nullptr, nullptr) || chain.size() < 2)
        return false;
    DynamicArray<Vec3<double>> pnts;
    pnts.ReAllocArrayMem(static_cast<int>(chain.size()) + 1);
    for (const Vec3<double>& p : chain)
        pnts.AddFastToArray(p);
    // A locked chain returns to its start; one already ending there, or of
    // two points (a segment and its way back), is built as it is.
    if (tool.Locked().m_value != 0 && pnts.Count() >= 3 && !(pnts.Last() == pnts.First()))
        pnts.AddFastToArray(pnts.First());

    const int side = tool.IsSide() ? tool.Side().Get() : ChainSide().Get();
    const double width = tool.IsWidth() ? tool.Width().m_value : ChainWidth().m_value;
    bool built = true;
    BuildOnDepth(NetTM().DepthTagM(), [&](double depth) {
        LentStair lent(*this);
        Stair& stair = *lent;
        if (!stair.AllocLine(pnts, side, nullptr, width, depth, tol)) {
            BuildingNote(!(tol <= width) ? "Line stair: a width of " + std::to_string(width) +
                                               " is below the tolerance; no stair is built."
                                         : "Line stair: the chain's borders at a width of " + std::to_string(width) +
                                               " on side " + std::to_string(side) + " do not pair up; no stair is built.");
            built = false;
            return;
        }
        stair.Build(ForceHeight().m_value, NetTM().DepthTagM(), false, Steps().RailPreset(), tol);
        AddBuiltStair(stair, tol);
    });
    return built;
}
