#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/GxElements.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"

namespace {

// The thirteen colours of the colour indices, as stored.
const Vec3<double> s_palette[13] = {
    {0.4296875, 0.4296875, 0.4296875},
    {0.46484375, 0.46484375, 0.99609375},
    {0.0, 0.60546875, 0.60546875},
    {0.65625, 0.0, 0.0},
    {0.69140625, 0.390625, 1.0},
    {197 / 255.0, 137 / 255.0, 137 / 255.0},
    {192 / 255.0, 192 / 255.0, 192 / 255.0},
    {119 / 255.0, 187 / 255.0, 1.0},
    {155 / 255.0, 1.0, 155 / 255.0},
    {1.0, 125 / 255.0, 125 / 255.0},
    {1.0, 164 / 255.0, 1.0},
    {1.0, 181 / 255.0, 145 / 255.0},
    {1.0, 1.0, 1.0},
};

void AddLine(DynamicArray<s_GxVert_PosCol>& lines, const Vec3<double>& a, const Vec3<double>& b,
             std::uint32_t color, int grow)
{
    lines.AddItemToArray({float(a.x), float(a.y), float(a.z), color}, grow);
    lines.AddItemToArray({float(b.x), float(b.y), float(b.z), color}, grow);
}

} // namespace

std::uint32_t GxElements::PackColor(const Vec3<double>& rgb)
{
    const auto byte = [](double c) { return std::uint32_t(int(c * 255)) & 0xffu; };
    return 0xff000000u | byte(rgb.x) << 16 | byte(rgb.y) << 8 | byte(rgb.z);
}

std::uint32_t GxElements::IndexColor(int i)
{
    if (i < 0 || i > 12)
        return GreyColor;
    return PackColor(s_palette[i]);
}

void GxElements::ResetOut()
{
    m_tri_buf.Reset(0);
    m_line_buf.Reset(0);
}

const BBox<double>& GxElements::OutBox() const
{
    AsrtInvalidRef();
    static const BBox<double> none;
    return none;
}

void GxElements::WritePolys(Container<Pol>& polys, const Container<UVMap<Polys, Pol, double>>&,
                            const DynamicArray<int>* polI_ext)
{
    ASRT(polI_ext == NULL);
    for (int p = 0; p < polys.Count(); p++) {
        Pol& pol = polys.GetM(p);
        if (!pol.m_pol2D.IsObj())
            pol.Alloc2d();
        EPolDat& rec = m_recs.AddNew(polys.Count());
        rec.m_matI = pol.Attr3;
        rec.m_colorI = pol.Attr2;
        pol.ExtractLoops(rec.m_loops, false, false);
        const std::uint32_t face = rec.m_matI >= 0 && rec.m_matI < m_mat.Count() && m_mat.IsObj(rec.m_matI)
                                       ? PackColor(m_mat.Get(rec.m_matI).Color())
                                       : GreyColor;
        const std::uint32_t edge = IndexColor(rec.m_colorI);
        Vec3<double> n;
        pol.Pnts().CalcIndexedPolygonNormal(pol.m_polpnt, n);
        DynamicArray<Vec3<int>> tris;
        pol.Triangulate(&tris, nullptr);
        const bool ccw = pol.PolOrientation();
        const auto& pnts = pol.Pnts().PntsArray();
        rec.m_tris.ReAllocArrayMem(tris.Count() * 3);
        for (int t = 0; t < tris.Count(); t++) {
            const Vec3<int>& tri = tris.Get(t);
            const int order[3] = {ccw ? tri.x : tri.z, tri.y, ccw ? tri.z : tri.x};
            for (int k : order) {
                const Vec3<double>& q = pnts.Get(k).m_pos;
                rec.m_tris.AddFastToArray(
                    {float(q.x), float(q.y), float(q.z), float(n.x), float(n.y), float(n.z), face});
            }
        }
        for (int l = 0; l < rec.m_loops.Count(); l++) {
            const DynamicArray<int>& loop = rec.m_loops.Get(l);
            for (int j = 0; j < loop.Count(); j++)
                AddLine(rec.m_lines, pnts.Get(loop.Get(j)).m_pos, pnts.Get(loop.Get((j + 1) % loop.Count())).m_pos,
                        edge, 2 * loop.Count());
        }
    }
}

void GxElements::WriteCurs(Container<Cur>& curs, Points<double>&, const DynamicArray<int>* polI_ext)
{
    ASRT(polI_ext == NULL);
    for (int c = 0; c < curs.Count(); c++) {
        const Cur& cur = curs.Get(c);
        EPolDat& rec = m_recs.AddNew(curs.Count());
        // The curve's attribute index is the owner index it was given.
        rec.m_colorI = cur.OwnerI();
        const std::uint32_t color = IndexColor(rec.m_colorI);
        const Container<BaseSegment<double>>& segs = cur.Segs();
        DynamicArray<Vec3<double>> samples;
        for (int s = 0; s < segs.Count(); s++)
            segs.Get(s).CalcIsoDivPoints(samples, 16, s != segs.Count() - 1, 16);
        for (int j = 0; j + 1 < samples.Count(); j++)
            AddLine(rec.m_lines, samples.Get(j), samples.Get(j + 1), color, 2 * samples.Count());
    }
}

void GxElements::AllocBuffers()
{
    int tris = 0;
    int lines = 0;
    for (int r = 0; r < m_recs.Count(); r++) {
        tris += m_recs.Get(r).m_tris.Count();
        lines += m_recs.Get(r).m_lines.Count();
    }
    m_tri_buf.Reset(0);
    m_line_buf.Reset(0);
    m_tri_buf.ReAllocArrayMem(tris);
    m_line_buf.ReAllocArrayMem(lines);
    for (int r = 0; r < m_recs.Count(); r++) {
        const EPolDat& rec = m_recs.Get(r);
        for (int i = 0; i < rec.m_tris.Count(); i++)
            m_tri_buf.AddFastToArray(rec.m_tris.Get(i));
        for (int i = 0; i < rec.m_lines.Count(); i++)
            m_line_buf.AddFastToArray(rec.m_lines.Get(i));
    }
}
