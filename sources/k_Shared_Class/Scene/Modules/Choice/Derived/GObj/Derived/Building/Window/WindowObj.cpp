#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/C4DNumPanel_WindowObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowMeshBuild.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Lang/Asrt.h"

void WindowObj::Refresh()
{
    if (!IsDirt())
        return;
    if (m_wrap.IsEmpty()) {
        GObj::Refresh();
        return;
    }
    const bool drills = Data().DrillMode().Get() != 0;
    if (!drills || !StandsUnderParent(*this))
        RefreshSuggest(drills);
    const bool stands = FollowWallChain(*this, WallM().m_value);
    FreeMesh();
    if (stands) {
        BuildMesh();
    } else {
        m_opening.DeleteItems();
        m_drill.ResetObj();
        m_build_note.SetString(Wall().m_value.no_room
                                   ? "Refused: the wall's segment the window was placed on is now shorter than it."
                                   : "Refused: the wall's segment the window was placed on is gone.");
    }
    GObj::Refresh();
    SettleOnWallChain(*this, WallM().m_value);
}

bool WindowObj::BuildMesh()
{
    RectTool& tool = RecTM();
    BBox<double> box = tool.HndsBox();
    const auto is_placed = [](const BBox<double>& b) { return b.IsActive() && b.m_min.x <= b.m_max.x; };
    // A window read from a document has its rectangle, but its tool makes
    // the handles only on its first refresh.
    if (!is_placed(box)) {
        tool.Refresh();
        box = tool.HndsBox();
    }
    CSys<double> cs;
    // A tool still without handles (a typed window before its first
    // placement) has no rectangle yet, and its box no extent to measure a
    // tolerance by: nothing to build, drill or cut.
    const bool placed = is_placed(box);
    // Refused before the tool follows the size: the node keeps its place, so
    // that a size typed back builds the window where it was.
    if (placed && !HasFiniteOutline()) {
        m_opening.DeleteItems();
        m_drill.ResetObj();
        m_build_note.SetString("Refused: the window's size, depth, offset or frame parts give no finite outline.");
        return false;
    }
    if (placed) {
        CSys<double> before;
        const bool had_frame = OwnToolFrame(before);
        tool.Refresh();
        if (had_frame)
            FollowToolFrame(before);
        // Measured as the rectangle is now: the box from before the tool
        // followed a typed size would build with the old size's tolerance.
        box = tool.HndsBox();
    }
    if (!placed || !tool.ToolCs(cs)) {
        m_opening.DeleteItems();
        m_drill.ResetObj();
        return false;
    }
    // Measured and drilled in its node's frame, as a document read back
    // measures it, whatever path the tool's frame took.
    cs = NodeBuildFrame(cs);
    if (!IsBuildableScale()) {
        m_opening.DeleteItems();
        m_drill.ResetObj();
        m_build_note.SetString("Refused: the window's frame parts vanish beside its size, depth or offset.");
        return false;
    }
    // The rectangle as typed too: handles that did not follow a size too
    // large to place measure the old one.
    const RectToolSize& size = Data().Size();
    const double diagonal = std::max(box.CalcDiagonal(), std::hypot(size.X().m_value, size.Y().m_value));
    const double tol = std::max(diagonal / 10000, 1e-10);
    // A side no longer than the tolerance is a frame part that would merge
    // its ends into one point, as it cuts nothing.
    const double side = std::min(size.X().m_value, size.Y().m_value);
    if (side > 0 && side <= kLeastSide * tol) {
        m_opening.DeleteItems();
        m_drill.ResetObj();
        m_build_note.SetString("Refused: the window's width or height is no longer than its tolerance.");
        return false;
    }
    BuildWindow(*this, cs, tol);
    return true;
}

namespace {

// A length's magnitude, infinite when it is no number: a plain maximum would
// drop a NaN after the first entry.
double Magnitude(double v)
{
    return std::isfinite(v) ? std::fabs(v) : std::numeric_limits<double>::infinity();
}

double WindowScale(const WindowObjOpt& data)
{
    return std::max({Magnitude(data.Size().X().m_value), Magnitude(data.Size().Y().m_value),
                     Magnitude(data.DrillDepth().m_value), Magnitude(data.Offset().m_value)});
}

std::array<double, 8> FrameParts(const WindowOpt& opt)
{
    return {opt.GlassThick().m_value,  opt.InFrameSize().m_value,   opt.InFrameDepth().m_value,
            opt.OutFrameSize().m_value, opt.OutFrameDepth().m_value, opt.SillHeight().m_value,
            opt.SillDepth().m_value,   opt.SillExtend().m_value};
}

} // namespace

bool WindowObj::HasFiniteOutline() const
{
    double scale = WindowScale(Data());
    for (const double f : FrameParts(Data().Preset()))
        scale = std::max(scale, Magnitude(f));
    return std::isfinite(scale) && std::isfinite(Vec3<double>(scale, scale, scale).Length());
}

bool WindowObj::IsBuildableScale() const
{
    const WindowObjOpt& data = Data();
    const double scale = WindowScale(data);
    double least = std::numeric_limits<double>::infinity();
    for (const double f : FrameParts(data.Preset()))
        if (f > 0)
            least = std::min(least, f);
    // The build's tolerance is a ten-thousandth of the rectangle's diagonal:
    // a part no longer than it would have its faces merged into one.
    const double tol = std::max(std::hypot(data.Size().X().m_value, data.Size().Y().m_value) / 10000, 1e-10);
    return std::isfinite(scale) &&
           (least == std::numeric_limits<double>::infinity() || (least > scale * kLeastPart && least > tol));
}

std::int32_t WindowObj::AutoParentMode() const
{
    return g_opt.Obj().WindowAutoParent().Mode().Get();
}

bool WindowObj::IsValidParent(const SSlave<Wrap>& parent) const
{
    return IsOwnGeomParent(parent);
}

void WindowObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    RecTM().DrawRect(vp, true, Data().ShowDim().m_value != 0);
}

void WindowObj::ConnectOpt()
{
    if (IsConnected())
        return;
    GObj::ConnectOpt();
    Opt& opt = g_opt.ObjM();
    DataTagM().ConnectOptRecur(opt.WindowTagM());
    RectTool& tool = RecTM();
    tool.SetSize(DataM().SizeTagM());
    tool.ConnectFix(opt.FixTagM());
    tool.EnableCorn();
    RectCorn& corn = tool.CornM();
    WindowOpt& preset = DataM().PresetM();
    corn.SetEdg(preset.OutFrameTagM());
    corn.SetLeftEdg(preset.OutFrameLeftTagM());
    corn.SetRightEdg(preset.OutFrameRightTagM());
    corn.SetDownEdg(preset.OutFrameDownTagM());
    corn.SetUpEdg(preset.OutFrameUpTagM());
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(tool, 0);
    pan.AddRootHCell(tool.WorkUcsM(), 0);
    pan.AddRootHCell(opt.WindowAutoParentM(), 0);
    pan.AddRootHCell(opt, 1);
    pan.IniPanel(PanelTemplate());
}

const C4DNumPanel_WindowObj& WindowObj::PanelTemplate()
{
    static const C4DNumPanel_WindowObj s_template(CellSKeyStat());
    return s_template;
}

void WindowObj::OutElements()
{
    Elements& sink = ElemM();
    if (m_curs.Count() > 0)
        sink.WriteCurs(m_curs.m_curs, m_curs.PntsM(), nullptr);
    sink.WritePolys(m_polys.m_pols, m_polys.m_uvmaps, nullptr);
    sink.WriteSurfs(m_polys.m_surfs, m_polys.m_pnts);
    GObj::OutElements();
}

void WindowObj::AddDrill(Wrap& parent, double tol, Polys& drill)
{
    CSys<double> parent_cs;
    const RectTool& tool = RecT();
    const double x = tool.Size().X().m_value, y = tool.Size().Y().m_value;
    const bool drills = parent.Type().IsGObj() && m_drill.IsObj() && m_drill.Obj().m_pnts.Count() > 0;
    // A side within the wall's tolerance would cut a sliver its rounding
    // merges away: the window stands, its hole is left out, and says so.
    if (drills && !(x > tol && y > tol))
        BuildingNote("Window: its width " + NoteNumber(x) + " or height " + NoteNumber(y) +
                     " is no more than the wall's tolerance " + NoteNumber(tol) + "; nothing drilled");
    if (drills && parent.GObjM().CalcObjCSys(parent_cs) && x > tol && y > tol) {
        // The parent's mesh lies in its node's frame, which a utility may
        // have moved since the parent's tool last placed it.
        parent_cs = parent.GetPlatfObjCSys();
        Polys mesh(drill.ex_elems);
        mesh.AddPolysNurbsUV(m_drill.Obj(), true, true, false);
        mesh.CsToCs(nullptr, &parent_cs);
        drill.AddPolysNurbsUV(mesh, true, true, false);
    }
}
