#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutCurs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircleTool/CircleTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"

namespace {

// Every point of the set from the tool CS into the scene.
void ToScene(Curs& curs, const CSys<double>& cs)
{
    DynamicArray<Pnt<double>>& pnts = curs.PntsM().PntsArrayM();
    for (int i = 0; i < pnts.Count(); i++)
        pnts.GetM(i).m_pos = cs.CalcPntCsToWorld3(pnts.Get(i).m_pos);
    curs.RefreshCurs();
}

} // namespace

namespace CutCurs {

bool AddChainCur(Curs& curs, const NetTool& tool, int type, bool closed, int value)
{
    std::vector<Vec3<double>> pnts;
    std::vector<double> values;
    // Repeated clicks are dropped on the way out: two clicks on one spot
    // leave a single point, which cuts nothing.
    if (!tool.CalcCutPnts(pnts, &values, nullptr) || pnts.size() < 2)
        return false;
    const int n = int(pnts.size());
    DynamicArray<Vec3<double>> list;
    DynamicArray<double> weights;
    for (int i = 0; i < n; i++) {
        list.AddItemToArray(pnts[std::size_t(i)], n);
        weights.AddItemToArray(values[std::size_t(i)], n);
    }
    // A segment of degree d needs d + 1 control points.
    const int degree = std::min(3, n - 1);
    if (type == 0)
        curs.AddCurFromPntArray(list, closed, value, 1);
    else if (type == 1)
        curs.AddCurPnts(list, &weights, degree, closed, value, 1);
    else if (type == 2)
        curs.AddSegCurFromPnts(list, degree, closed, value);
    return true;
}

bool AddRectCur(Curs& curs, const RectTool& tool)
{
    DynamicArray<Vec3<double>> corners;
    if (!tool.CalcCornerPnts(corners))
        return false;
    curs.AddCurFromPntArray(corners, true, -1, 1);
    return true;
}

bool AddCircCur(Curs& curs, CircTool& tool)
{
    tool.Refresh();
    CSys<double> cs;
    if (!tool.ToolCs(cs) || !tool.IsPhase())
        return false;
    const double a = tool.Size().RadiusA().m_value;
    const auto usable = [](double r) { return r > 0 && std::isfinite(r); };
    if (!usable(a))
        return false;
    if (tool.ModeValue() == CircTool::kModeElliptic) {
        const double b = tool.Size().RadiusB().m_value;
        if (!usable(b))
            return false;
        curs.AddEllipse(-1, 1, a, b);
    } else {
        curs.AddCircle(-1, 1, a);
    }
    ToScene(curs, cs);
    return true;
}

bool AddArcCur(Curs& curs, const ArcTool& tool)
{
    // The single-precision 1e-5, the bound the arc's size is held to.
    constexpr double kMin = 9.999999747378752e-06;
    if (!tool.IsPhase())
        return false;
    const double r = tool.Radius(), s = tool.Angle();
    if (!(r > kMin && std::isfinite(r)) || !(std::fabs(s) > kMin && std::isfinite(s)))
        return false;
    CSys<double> cs;
    if (!tool.ToolCs(cs))
        return false;
    curs.AddArc(-1, 1, r, s);
    ToScene(curs, cs);
    return true;
}

} // namespace CutCurs
