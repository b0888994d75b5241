// The rectangle stair's mesh: one straight run over the tool's rectangle,
// built by the stair's lent builder and finished into polygons.
#include <cmath>
#include <string>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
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
    // The height spans the handles' box, whose tolerance grows with it: the
    // height's own limit is checked first, so that a note names it.
    const double height = tool.Depth().m_value;
    if (!(std::fabs(height) <= Stair::kMaxHeight)) {
        m_build_note.SetString(("Refused: a height of " + NoteNumber(height) + " is beyond the limit of " +
                                NoteNumber(Stair::kMaxHeight) + ".")
                                   .c_str());
        return false;
    }
    const double tol = RoofToolTol(tool);
    if (!(tool.Size().X().m_value > tol && tool.Size().Y().m_value > tol)) {
        // Also a side lost beside a huge one or a great height.
        m_build_note.SetString(("Refused: a side of the rectangle (" + NoteNumber(tool.Size().X().m_value) + " by " +
                                NoteNumber(tool.Size().Y().m_value) + ") is not above the tolerance of its handles, " +
                                NoteNumber(tol) + ", a ten-thousandth of their box at a height of " +
                                NoteNumber(height) + ".")
                                   .c_str());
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
