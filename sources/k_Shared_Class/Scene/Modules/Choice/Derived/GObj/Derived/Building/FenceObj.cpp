#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FenceObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/C4DNumPanel_FenceObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/LibShapeObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Opt/Opt.h"

namespace {

const ObjLegacyRecord kFenceLegacy[] = {
    {1, "Pan", ObjPanel::CellSKeyStat()},
    {2, "ShapeInstances", ec_PolInst::CellSKeyStat()},
};

void SetPolInstUnset(Cell& value)
{
    if (value.CellSKey() == ec_PolInst::CellSKeyStat())
        static_cast<ec_PolInst&>(value).m_value = -1;
}

} // namespace

void FenceObj::Refresh()
{
    if (!IsDirt())
        return;
    FenceObjOpt& data = DataM();
    if (data.EnabledColTag().IsDirt()) {
        data.EnabledColRefr();
        const std::int32_t on = data.EnabledCol().m_value ? 1 : 0;
        NetTM().StartDirtSynap().m_value = on;
        NetTM().EndDirtSynap().m_value = on;
    }
    GObj::Refresh();
    FreeMesh();
    const double dist = Data().FenceStepDist().m_value;
    const double offset = Data().FenceStepOffset().m_value;
    BuildMesh();
    // The host holds the steps the build measures among the fence's hidden
    // parameters: changed, they are refreshed in this refresh, as an edit's
    // would be, or the host's copy, its undo and its files keep the old ones.
    if (Data().FenceStepDist().m_value != dist)
        DataM().FenceStepDistTagM().SetDirt();
    if (Data().FenceStepOffset().m_value != offset)
        DataM().FenceStepOffsetTagM().SetDirt();
    if (IsDirt())
        GObj::Refresh();
}

SSlave<Cell> FenceObj::Processing(const Cell&)
{
    return SSlave<Cell>();
}

void FenceObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    LibShapeObj::AllocLegacyTag(kFenceLegacy, *this, index, holder, SetPolInstUnset);
}

int FenceObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return LibShapeObj::FindLegacyTag(kFenceLegacy, *this, name, version, bound);
}

int FenceObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return LibShapeObj::FindLegacyTagKey(kFenceLegacy, *this, name, value_key, version, bound);
}

void FenceObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    // The tool's drawing takes the request's flag as set (Choice::Draw).
    NetT().DrawChain(vp, true, Data().ShowDist().m_value != 0, Data().ShowAng().m_value != 0, false, false, true);
}

void FenceObj::ConnectOpt()
{
    if (IsConnected())
        return;
    GObj::ConnectOpt();
    if (g_opt.IsObj())
        DataTagM().ConnectOptRecur(g_opt.ObjM().FenceTagM());
    NetTool& tool = NetTM();
    ec_NetMode mode;
    mode = 1;
    tool.ConnectLocked(mode);
    FenceObjOpt& data = DataM();
    // The step button beside the chain's "end".
    tool.AddStepBut(data.FenceStepTagM(), data.FenceStepDistTagM(), 3, 1);
    tool.SetStepOffset(data.FenceStepOffsetTagM());
    tool.ConnectStartEnd();
    tool.ConnectTangent();
    LibShapeObj::AddPanelRoots(PanM(), *this, tool);
    PanM().IniPanel(PanelTemplate());
}

const C4DNumPanel_FenceObj& FenceObj::PanelTemplate()
{
    static const C4DNumPanel_FenceObj s_template(CellSKeyStat());
    return s_template;
}

void FenceObj::OutElements()
{
    LibShapeObj::WritePolys(*this);
    GObj::OutElements();
}

DynamicString<char> FenceObj::NameWithoutExt(const DynamicString<char>& file)
{
    const char* s = file.String();
    const int n = file.StrCount();
    int dot = -1;
    for (int i = 0; i < n; i++) {
        if (s[i] == '.')
            dot = i;
        else if (s[i] == '/')
            dot = -1;
    }
    DynamicString<char> name;
    if (dot < 0)
        name.SetString(file);
    else
        name.SetStringN(s, dot);
    return name;
}

void FenceObj::BuildMesh()
{
    std::vector<Vec4<double>> pnts;
    SObject<std::vector<Vec3<double>>> dirs;
    NetTool& tool = NetTM();
    if (!tool.CalcFencePnts(pnts, dirs))
        return;
    if (tool.Locked().m_value != 0)
        pnts.push_back(pnts.front());

    FenceObjOpt& data = DataM();
    const bool fen_on = data.EnabledFen().m_value;
    const bool col_on = data.EnabledCol().m_value;
    const LibTypeView* named = fen_on ? &data.FenView() : col_on ? &data.ColView() : nullptr;
    if (named != nullptr && m_wrap.IsObj())
        m_wrap.ObjM().SetName(NameWithoutExt(named->LOpt().File().m_value));

    Shape3D* col = col_on ? data.ColViewM().ShapeDeferMP() : nullptr;
    Shape3D* fen = fen_on ? data.FenViewM().ShapeDeferMP() : nullptr;
    PlaceFenceShapes(*this, data.FenceStepDistTagM(), data.FenceStepOffsetTagM(), pnts,
                     dirs.IsObj() ? &dirs.Obj() : nullptr, col, data.HeightCol().m_value, data.HeightFen().m_value,
                     fen, tool.Start().m_value != 0, tool.End().m_value != 0, LastSeg().m_value, 0);
}
