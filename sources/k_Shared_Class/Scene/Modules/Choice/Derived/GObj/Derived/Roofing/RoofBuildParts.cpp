#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"

#include <algorithm>
#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"

double ToolTolOfBox(const BBox<double>& box)
{
    // The empty box's corners are at the largest double.
    if (!(box.m_min.x <= box.m_max.x))
        return 1e-10;
    return std::max(1e-10, box.CalcDiagonal() / 10000);
}

double RoofToolTol(const CsTool& tool)
{
    return ToolTolOfBox(tool.HndsBox());
}

bool RoofPntsFinite(const Vec3<double>* pnts, int count, const char* what)
{
    for (int i = 0; i < count; i++)
        if (!pnts[i].IsFinite()) {
            RoofNote(std::string(what) + ": a point would not be finite; no mesh built");
            return false;
        }
    return true;
}

void OutRoofElements(GObj& obj)
{
    Polys& mesh = obj.m_polys;
    obj.ElemM().WritePolys(mesh.m_pols, mesh.m_uvmaps, nullptr);
    obj.ElemM().WriteSurfs(mesh.m_surfs, mesh.m_pnts);
    mesh.m_pnts.MarkAllNew();
}

// The roofs' notes are the building objects' notes, which the host adapter
// shows.
void RoofNote(const std::string& text)
{
    BuildingNote(text);
}

const std::vector<std::string>& RoofNotes()
{
    return BuildingNotes();
}

void ClearRoofNotes()
{
    ClearBuildingNotes();
}
