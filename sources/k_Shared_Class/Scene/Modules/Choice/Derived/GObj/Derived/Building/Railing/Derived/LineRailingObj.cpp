#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/LineRailingObj.h"

#include <algorithm>
#include <cstring>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/LibShapeObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/C4DNumPanel_LineRailingObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/StairSegFnc.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

LineRailingObj::~LineRailingObj()
{
    m_chainPath.DeleteItems();
}

int LineRailingObj::TagIndexByName(const char* name)
{
    static const char* const kNames[] = {"SetSuggest", "UV", "Railing", "NetT", "Data", "Pan"};
    for (int i = 5; i >= 0; i--)
        if (std::strcmp(name, kNames[i]) == 0)
            return i;
    return -1;
}

const C4DNumPanel_LineRailingObj& LineRailingObj::PanelTemplate()
{
    static const C4DNumPanel_LineRailingObj s_template(CellSKeyStat());
    return s_template;
}

void LineRailingObj::FreeMesh()
{
    m_chainPath.DeleteItems();
    GObj::FreeMesh();
}

void LineRailingObj::ConnectOpt()
{
    if (IsConnected())
        return;
    RailingObj::ConnectOpt();
    if (g_opt.IsObj())
        DataTagM().ConnectOptRecur(g_opt.ObjM().LineRailingTagM());
    NetTool& tool = NetTM();
    // The chain's three path modes as buttons of the tool's second row.
    Tag& mode = DataM().ModeTagM();
    static const char* const kTexts[] = {"Line", "Cur", "Spl"};
    for (int choice = 0; choice < 3; choice++)
        (void)tool.AddTagBut(2, choice + 1, 0, 3, choice, kTexts[choice], &mode);
    ec_NetMode chain;
    chain = 1;
    tool.ConnectLocked(chain);
    LibShapeObj::AddPanelRoots(PanM(), *this, tool);
    PanM().IniPanel(PanelTemplate());
}

void LineRailingObj::MakeChainPath(Container<BaseSegment<double>>& path, const std::vector<Vec3<double>>& pnts,
                                   const std::vector<double>& values, int mode, bool closed)
{
    const int n = static_cast<int>(pnts.size());
    if (n < 2)
        return;
    DynamicArray<Vec3<double>> P;
    for (const Vec3<double>& p : pnts)
        P.AddItemToArray(p, n);
    switch (mode) {
    case 0:
        AddPolylineSegs(path, P, closed);
        break;
    case 1: {
        DynamicArray<double> w;
        for (int i = 0; i < n; i++) {
            const double v = i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : 1.0;
            // Also a NaN weight: not above 0.
            w.AddItemToArray(v > 0 ? v : 1.0, n);
        }
        auto* seg = new NurbsSegment<double>();
        seg->AllocSeg(P, &w, std::min(3, n - 1), closed && n >= 3);
        path.m_array = MoveItemToCont(path.m_array, path.m_count, path.m_count_mem,
                                      static_cast<BaseSegment<double>*>(seg), 4);
        break;
    }
    case 2: {
        auto* seg = new NurbsSegment<double>();
        seg->FitPnts(P, nullptr, 3, closed);
        path.m_array = MoveItemToCont(path.m_array, path.m_count, path.m_count_mem,
                                      static_cast<BaseSegment<double>*>(seg), 4);
        break;
    }
    default:
        RailingNote("line railing: no path for the stored mode " + std::to_string(mode));
        break;
    }
}

void LineRailingObj::Refresh()
{
    if (!IsDirt())
        return;
    FollowMode();
    RailingObj::Refresh();
    if (m_wrap.IsEmpty())
        return;
    FreeMesh();
    BuildMesh();
}

void LineRailingObj::FollowMode()
{
    LineRailingOpt& data = DataM();
    if (!data.ModeTag().IsDirt())
        return;
    data.ModeRefr();
    NetTM().FollowLineType(data.Mode().m_value);
}

void LineRailingObj::BuildMesh()
{
    const NetTool& tool = NetT();
    std::vector<Vec3<double>> pnts;
    std::vector<double> values;
    if (!tool.CalcLinePnts(pnts, &values, nullptr) || pnts.size() < 2)
        return;
    Container<Container<BaseSegment<double>>> paths;
    Container<BaseSegment<double>>& path = paths.AddNew(1);
    MakeChainPath(path, pnts, values, Data().Mode().m_value, tool.Locked().m_value != 0);
    for (int i = 0; i < path.Count(); i++)
        path.GetM(i).AllocLen(1e-10);
    if (path.Count() == 0)
        paths.DeleteItems();

    const CSys<double> frame(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                             Vec3<double>(0, 0, 0));
    BuildAlong(paths, frame, PathTol(tool.HndsBox()));
    if (paths.Count() == 1)
        MoveCont(m_chainPath, paths.GetM(0));
}

void LineRailingObj::Draw(Viewport& vp, Scene& scene)
{
    RailingObj::Draw(vp, scene);
    CSys<double> cs;
    if (CalcObjCSys(cs))
        SEG::DrawSegs(vp, m_chainPath, cs, 6);
    const LineRailingOpt& data = Data();
    // The tool's drawing takes the request's flag as set (Choice::Draw).
    NetT().DrawChain(vp, true, data.ShowDist().m_value != 0, data.ShowAng().m_value != 0,
                     data.ShowWght().m_value != 0, false, true);
}
