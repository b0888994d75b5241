#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/QuadTool.h"

#include <algorithm>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/array_templates.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// The eight strip buttons: row, column and label; s0..s3, then d0..d3.
const struct {
    int row, col;
    const char* text;
} kEdgeButs[8] = {
    {-1, 0, "%qs0"}, {0, 1, "%qs1"}, {1, 0, "%qs2"}, {0, -1, "%qs3"},
    {-2, 0, "%qd0"}, {0, 2, "%qd1"}, {2, 0, "%qd2"}, {0, -2, "%qd3"},
};

// The quads of a line searched together: enough for the memory requests of
// one block to overlap, few enough for what they bring in to stay near.
constexpr int kSearchBlock = 12;

} // namespace

QuadTool::QuadTool()
{
    AllocTags();
    CreateEdgeButtons();
}

QuadTool::~QuadTool()
{
    m_but_v.Release();
    m_but_h.Release();
    for (int i = 7; i >= 0; i--)
        m_ucs_but[i].Release();
}

void QuadTool::NewQuads(QuadPolygon<double>** quads, int count)
{
    // The spares' count kept here: a quad's stores could otherwise be the
    // count's, which would go back to memory on every take.
    QuadPolygon<double>* const* spare = m_spare.m_array;
    int left = m_spare.m_count;
    for (int k = 0; k < count; k++) {
        if (left == 0) {
            quads[k] = new QuadPolygon<double>();
            continue;
        }
        QuadPolygon<double>* quad = spare[--left];
        // The spare quads of a large grid have left the caches: the quads a
        // few takes ahead are asked for, and nearer ones' lists.
        if (left >= 16)
            __builtin_prefetch(spare[left - 16], 1);
        if (left >= 8) {
            const QuadPolygon<double>* ahead = spare[left - 8];
            __builtin_prefetch(ahead->m_pnt.m_array, 1);
            __builtin_prefetch(ahead->m_polpntI.m_array, 1);
        }
        quad->m_polI = -1;
        quad->m_corner.Alloc(0);
        quad->m_pnt.SetCount(0);
        quad->m_polpntI.SetCount(0);
        quads[k] = quad;
    }
    m_spare.m_count = left;
}

void QuadTool::SpareQuads(DynamicArray<QuadPolygon<double>*>& line)
{
    m_spare.Reserve(m_spare.Count() + line.Count());
    for (int j = 0; j < line.Count(); j++) {
        m_spare.m_array[m_spare.m_count++] = line.Get(j);
        line.GetM(j) = nullptr;
    }
    line.Reset(0);
}

Tag& QuadTool::ButTagM(int i)
{
    Tag* const tags[8] = {&butt_s_val0TagM(), &butt_s_val1TagM(), &butt_s_val2TagM(), &butt_s_val3TagM(),
                          &butt_d_val0TagM(), &butt_d_val1TagM(), &butt_d_val2TagM(), &butt_d_val3TagM()};
    return *tags[i];
}

void QuadTool::CreateEdgeButtons()
{
    // In the member order s0, s1, s2, s3, d0, ... but appended side by side.
    for (int side = 0; side < 4; side++)
        for (int i : {side, side + 4}) {
            UcsBut* but = new UcsBut(kEdgeButs[i].row, kEdgeButs[i].col, 0, 0, 0, kEdgeButs[i].text, &ButTagM(i), this);
            but->m_csys = &m_edge_cs[side];
            m_ucs_buts.m_array = MoveItemToCont(m_ucs_buts.m_array, m_ucs_buts.m_count, m_ucs_buts.m_count_mem, but, 8);
            m_ucs_but[i] = SSlave<UcsBut>(but);
        }
}

const Hnd& QuadTool::BaseHnd() const
{
    ASRT(active_hnd.IsObj());
    return active_hnd.Obj();
}

CSys<double> QuadTool::PickUcsCs() const
{
    const WrapPick* pick = WorkUcs().PickP();
    ASRT(pick != nullptr);
    const CSys<double>* obj_cs = pick->CSysP();
    return obj_cs != nullptr ? obj_cs->CalcCSysWorldToCs(WorkUcs().CSysC()) : WorkUcs().CSysC();
}

Polys& QuadTool::PickPolys() const
{
    const WrapPick* pick = WorkUcs().PickP();
    ASRT(pick != nullptr && pick->SnapObjP() != nullptr);
    return const_cast<GObj*>(pick->SnapObjP())->m_polys;
}

int QuadTool::PickPolI() const
{
    const WrapPick* pick = WorkUcs().PickP();
    ASRT(pick != nullptr);
    return pick->Pick().ElemI();
}

const Pol& QuadTool::PickPol() const
{
    const WrapPick* pick = WorkUcs().PickP();
    ASRT(pick != nullptr);
    return pick->Pol();
}

void QuadTool::ProcessFirstDown(BEvent& event, Scene& scene)
{
    CsTool::ProcessFirstDown(event, scene);
    StartGrid();
}

void QuadTool::StartGrid()
{
    if (!WorkUcs().IsOnPolPick())
        return;
    PhaseDirt().m_value = 1;
    ASRT("countU==0&&countV==0" && m_grid.CountU()==0&&m_grid.CountV()==0);
    m_grid.Alloc(1, 1);
    QuadPolygon<double>* quad = nullptr;
    NewQuads(&quad, 1);
    m_grid.SetItemP(0, 0, quad);
    CSys<double> frame = PickUcsCs();
    const Vec3<double> up = frame.m_k;
    Polys& mesh = PickPolys();
    if (!mesh.FitQuad(*quad, frame, PickPolI(), Mode().Get(), nullptr, -1)) {
        // Left in Phase 1 with no grid the tool would wait for a reset.
        m_grid.DeleteAll();
        PhaseDirt().m_value = 0;
        return;
    }
    const CSys<double>* obj_cs = WorkUcs().PickP()->CSysP();
    for (int k = 0; k < 4; k++) {
        m_edge_set[k] = CalcEdgCs(m_edge_cs[k], *quad, mesh.m_pnts, up, k);
        if (m_edge_set[k] && obj_cs != nullptr)
            static_cast<CSys<double>&>(m_edge_cs[k]) = obj_cs->Compose(m_edge_cs[k]);
    }
}

bool QuadTool::CalcEdgCs(CSys<double>& cs, const QuadPolygon<double>& quad, const Points<double>& pnts,
                         const Vec3<double>& up, int k)
{
    DynamicArray<int> edge;
    quad.CalcEdgPnts(edge, k, false);
    DynamicArray<double> s;
    QuadPolygon<double>::CalcEdgParams(s, pnts, edge);
    const int n = edge.Count();
    if (n < 2)
        return false;
    const double half = s.Get(n - 1) * 0.5;
    int lo = 0;
    int hi = n - 1;
    for (;;) {
        const int mid = (lo + hi) / 2;
        if (half < s.Get(mid)) {
            hi = mid;
            if (lo >= mid)
                break;
        } else {
            lo = mid + 1;
            if (lo >= hi)
                break;
        }
    }
    const int h = lo >= hi ? hi : lo;
    if (h == 0)
        return false;
    const Vec3<double>& a = pnts.PntsArray().Get(edge.Get(h - 1)).m_pos;
    Vec3<double> dir = pnts.PntsArray().Get(edge.Get(h)).m_pos - a;
    dir.Normalize();
    // The frame builders stop on a direction they cannot turn into a frame;
    // a user's mesh can give one, so the side stays without buttons.
    if (dir.Length() == 0 || !(dir.Angle(up) > 0.0000000001) || !(dir.Angle(up) < 3.141592653489793))
        return false;
    const Vec3<double> origin = a + dir * (half - s.Get(h - 1));
    switch (k) {
    case 0: cs.AllocI(origin, dir, up); break;
    case 1: cs.AllocJ(origin, dir, up); break;
    case 2: cs.AllocI(origin, -dir, up); break;
    default: cs.AllocJ(origin, -dir, up); break;
    }
    return true;
}

int QuadTool::ExtendGrid(int side, bool repeat, bool apply)
{
    if (!WorkUcs().IsOnPolPick() || m_grid.CountU() == 0 || m_grid.CountV() == 0)
        return 0;
    Polys& mesh = PickPolys();
    if (!mesh.poltop.IsTopoPntPolI())
        mesh.poltop.AllocPntPolI();
    ASRT(side>=0 && side<4);
    const int mode = Mode().Get();
    // Marked once here and kept as lines join, so that no step scans the grid.
    DynamicArray<bool> taken;
    mesh.MarkGridPols(taken, m_grid);
    DynamicArray<bool> in_line;
    in_line.AllocArray(taken.Count());
    for (int i = 0; i < in_line.Count(); i++)
        in_line.GetM(i) = false;
    int count = 0;
    DynamicArray<QuadPolygon<double>*> line;
    // The grid's quads along the side, which the new line's cross: a row of
    // the grid itself across sides 1 and 3, gathered across 0 and 2. Then
    // the polygons across them.
    std::vector<const QuadPolygon<double>*> gathered;
    std::vector<int> next_pols;
    for (;;) {
        const int n = side % 2 == 0 ? m_grid.CountU() : m_grid.CountV();
        const QuadPolygon<double>* const* across;
        if (side % 2 == 1) {
            across = m_grid.m_array[side == 1 ? m_grid.CountU() - 1 : 0];
        } else {
            const int v = side == 0 ? 0 : m_grid.CountV() - 1;
            gathered.resize(std::size_t(n));
            for (int j = 0; j < n; j++)
                gathered[std::size_t(j)] = m_grid.m_array[j][v];
            across = gathered.data();
        }
        next_pols.resize(std::size_t(n));
        line.ReAllocArrayMem(n);
        bool ok = true;
        for (int j = 0; j < n && ok; j += kSearchBlock) {
            const int block = std::min(kSearchBlock, n - j);
            mesh.FindNextPols(next_pols.data() + j, across + j, block, side, taken);
            NewQuads(line.m_array + j, block);
            line.m_count = j + block;
            const int fitted = mesh.FitNextQuads(line.m_array + j, across + j, next_pols.data() + j, block, side, mode);
            ok = fitted == block;
            // One polygon twice in a line would stand in two cells.
            for (int k = 0; k < fitted; k++) {
                bool& seen = in_line.GetM(line.m_array[j + k]->m_polI);
                if (seen) {
                    ok = false;
                    break;
                }
                seen = true;
            }
        }
        // The loops run within the line's count: its items are read in place.
        if (ok && apply) {
            ASRT(line.Count()==n);
            for (int j = 0; j < n; j++) {
                const int polI = line.m_array[j]->m_polI;
                in_line.GetM(polI) = false;
                taken.GetM(polI) = true;
            }
            if (side % 2 == 0)
                m_grid.m_array = InsertContainer2D_V_row(m_grid.m_array, m_grid.countU, m_grid.countV, line.m_array, n,
                                                         side == 0 ? 0 : m_grid.countV);
            else
                m_grid.m_array = InsertContainer2D_U_column(m_grid.m_array, m_grid.countU, m_grid.countV,
                                                            line.m_array, n, side == 3 ? 0 : m_grid.countU);
            line.Reset(0);
        } else {
            for (int j = 0; j < line.Count(); j++)
                if (line.m_array[j]->m_polI >= 0)
                    in_line.GetM(line.m_array[j]->m_polI) = false;
            SpareQuads(line);
        }
        if (ok)
            count++;
        if (!repeat || !ok)
            return count;
    }
}

void QuadTool::Refresh()
{
    if (m_grid.CountU() == 0 && m_grid.CountV() == 0)
        return;
    for (int k = 0; k < 4; k++) {
        if (m_ucs_but[k]->IsOn())
            ExtendGrid(k, false, true);
        else if (m_ucs_but[k + 4]->IsOn())
            ExtendGrid(k, true, true);
        ButTagM(k).CellTM<IntCell>().m_value = 0;
        ButTagM(k + 4).CellTM<IntCell>().m_value = 0;
    }
    for (int k = 0; k < 4; k++) {
        const bool visible = m_edge_set[k] && ExtendGrid(k, false, false) == 1;
        m_ucs_but[k]->m_visible = visible;
        m_ucs_but[k + 4]->m_visible = visible;
    }
    if (OrientHV().m_value != -1) {
        if (!m_but_h.IsObj())
            m_but_h = AddTagBut(2, 2, 0, 3, 0, "%-", &OrientHVTagM());
        if (!m_but_v.IsObj())
            m_but_v = AddTagBut(2, 3, 0, 3, 1, "%|", &OrientHVTagM());
        m_but_h->m_visible = true;
        m_but_v->m_visible = true;
    }
    const bool on_pick = WorkUcs().IsOnPolPick();
    BBox2D<double> box;
    if (on_pick) {
        box = WorkUcs().PolPickBox();
        box.active = true;
        m_hnd_box = box;
    }
    CsTool::Refresh();
    // The base's refresh finds no construction handle here and would leave
    // no box; the picked polygon's stays.
    if (on_pick)
        m_hnd_box = box;
}

void QuadTool::Reset()
{
    const int cells = m_grid.CountU() * m_grid.CountV();
    m_spare.Reserve(m_spare.Count() + cells);
    // Row by row through local pointers: the stores would otherwise make
    // every slot's read go back through the grid's and the spares' arrays.
    QuadPolygon<double>** spare = m_spare.m_array + m_spare.m_count;
    for (int u = 0; u < m_grid.CountU(); u++) {
        QuadPolygon<double>** row = m_grid.m_array[u];
        for (int v = 0; v < m_grid.CountV(); v++)
            if (row[v] != nullptr) {
                *spare++ = row[v];
                row[v] = nullptr;
            }
    }
    m_spare.m_count = int(spare - m_spare.m_array);
    m_grid.DeleteAll();
    for (SSlave<UcsBut>& but : m_ucs_but)
        if (but.IsObj())
            but->m_visible = false;
    CsTool::Reset();
}

void QuadTool::DrawPolPick(Viewport& vp) const
{
    if (!IsPhase() || !WorkUcs().IsOnPolPick())
        return;
    const Polys& mesh = PickPolys();
    const CSys<double>* obj_cs = WorkUcs().PickP()->CSysP();
    DynamicArray<Vec3<double>> pnts;
    if (obj_cs != nullptr) {
        pnts.ReAllocArray(mesh.m_pnts.Count());
        for (int i = 0; i < mesh.m_pnts.Count(); i++)
            pnts.GetM(i) = mesh.m_pnts.PntsArray().Get(i).m_pos;
    }
    const auto outline = [&](const Pol& pol, int colour) {
        if (obj_cs != nullptr) {
            vp.DrawPolyline(pnts, pol.m_polpnt, *obj_cs, colour);
            return;
        }
        for (int k = 0; k < pol.Count(); k++) {
            Vec3<double> a, b;
            pol.EdgPnts(a, b, k);
            vp.DrawLine2D(vp.WorldToPix(a), vp.WorldToPix(b), colour);
        }
    };
    outline(PickPol(), 1);
    for (int u = 0; u < m_grid.CountU(); u++)
        for (int v = 0; v < m_grid.CountV(); v++) {
            const QuadPolygon<double>* quad = m_grid.GetItemP(u, v);
            if (quad != nullptr && quad->m_polI != -1)
                outline(mesh.m_pols.Get(quad->m_polI), 0);
        }
}
