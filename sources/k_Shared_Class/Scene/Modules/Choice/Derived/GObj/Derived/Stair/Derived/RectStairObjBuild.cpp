// The rectangle stair's mesh: one straight run over the tool's rectangle,
// built by the stair's lent builder and finished into polygons.
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/Stair.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"

bool RectStairObj::AllocRectStair()
{
    // Whatever comes of it: without the flag the host takes no geometry.
    m_connected = true;
    const RectTool& tool = RecT();
    if (!tool.SizeTag().IsData())
        return false;
    const double tol = RoofToolTol(tool);
    if (!(tool.Size().X().m_value > tol && tool.Size().Y().m_value > tol)) {
        // Also a side lost beside a huge one: the tolerance grows with the
        // handles' box.
        m_build_note.SetString("Refused: a side of the rectangle is not above the tolerance of its handles.");
        return false;
    }
    if (!tool.IsPhase())
        return false;

    BuildOnDepth(RecTM().DepthTagM(), [&](double depth) {
        LentStair lent(*this);
        Stair& stair = *lent;
        stair.AllocRect(tool.ModeValue(), tool.OrientHV().Get(), nullptr, tool.SignedSizeX(), tool.SignedSizeY(),
                        depth);
        stair.Build(ForceHeight().m_value, RecTM().DepthTagM(), false, Steps().RailPreset(), tol);
        AddBuiltStair(stair, tol);
    });
    return true;
}
