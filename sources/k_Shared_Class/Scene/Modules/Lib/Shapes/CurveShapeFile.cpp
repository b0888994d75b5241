#include "Scene/Modules/Lib/Shapes/CurveShapeFile.h"

#include <algorithm>
#include <limits>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "system/TextFile.h"

namespace CurveShapeFile {

namespace {

// A count of items of at least two bytes each.
bool ScanCount(TextFile& in, const char* format, int& n)
{
    return FileScanf(in, format, &n) == 1 && n >= 0 && static_cast<std::size_t>(n) <= in.Remaining() / 2;
}

} // namespace

bool ReadCurve(TextFile& in, Curs& curs, int version, bool closed)
{
    const bool old = version == 1;
    int color = -1;
    int segs = 0;
    if (FileScanf(in, old ? "sketch color %d\n" : "%d\n", &color) != 1 || !ScanCount(in, old ? "segcount %d\n" : "%d\n", segs))
        return false;
    Cur* cur = new Cur(curs.PntsM(), -1, -1);
    cur->m_attr = color;
    DynamicArray<Vec3<double>> pnts;
    DynamicArray<double> weights;
    for (int s = 0; s < segs; s++) {
        int n = 0;
        if (!ScanCount(in, old ? "segpntcount %d\n" : "%d\n", n) || n < 2) {
            delete cur;
            return false;
        }
        pnts.Reset();
        weights.Reset();
        pnts.ReAllocArrayMem(n);
        weights.ReAllocArrayMem(n);
        for (int i = 0; i < n; i++) {
            Vec3<double> p;
            double w = 1;
            const int got = old ? FileScanf(in, "%lf %lf %lf %lf\n", &w, &p.x, &p.y, &p.z)
                                : FileScanf(in, "%lf %lf %lf %lf\n", &p.x, &p.y, &p.z, &w);
            if (got != 4) {
                delete cur;
                return false;
            }
            pnts.AddFastToArray(p);
            weights.AddFastToArray(w);
        }
        NurbsSegment<double>* seg = new NurbsSegment<double>();
        seg->AllocSeg(pnts, &weights, 3, false);
        cur->AddSeg(seg, segs);
    }
    cur->RefreshNewPnt(curs.PntsM(), closed);
    if (closed && cur->SegCount() > 0)
        cur->m_closed_locked = cur->CalcClosedLocked();
    cur->CalcBox();
    curs.MoveCurM(cur, 4);
    return true;
}

void WriteCurve(TextFile& out, const Curs& curs, int curI)
{
    const Cur& cur = curs.m_curs.Get(curI);
    FilePrintf(out, "%d\n", cur.m_attr);
    FilePrintf(out, "%d\n", cur.SegCount());
    const auto& store = curs.Pnts().PntsArray();
    for (int s = 0; s < cur.SegCount(); s++) {
        const BaseSegment<double>& seg = cur.Segs().Get(s);
        FilePrintf(out, "%d\n", seg.Count());
        for (int i = 0; i < seg.Count(); i++) {
            const int pntI = seg.Pnt(i);
            const Vec3<double> p = pntI >= 0 ? store.Get(pntI).m_pos : seg.CalcCP(i);
            FilePrintf(out, "%lf %lf %lf %lf\n", p.x, p.y, p.z, seg.Weight(i));
        }
    }
}

void OutPreview(const Curs& curs, const Elements* materials, const Vec3<double>& dims, bool closed, BBox<double>& box,
                Elements& sink)
{
    if (curs.m_curs.Count() == 0)
        return;
    sink.Reset(true);
    if (materials != nullptr) {
        const Container<BMaterial>& mats = materials->m_mat;
        for (int i = 0; i < mats.Count(); i++) {
            BMaterial* copy = mats.IsObj(i) ? mats.Get(i).Clone() : nullptr;
            sink.m_mat.m_array = MoveItemToCont(sink.m_mat.m_array, sink.m_mat.m_count, sink.m_mat.m_count_mem, copy,
                                                mats.Count());
        }
    }
    Curs copy;
    copy.AddCursFrom(curs);
    for (int c = 0; c < copy.m_curs.Count(); c++)
        copy.m_curs.GetM(c).RefreshNewPnt(copy.PntsM(), closed);
    if (copy.Pnts().Count() > 0) {
        const double top = std::max(dims.x, dims.y);
        // A shape without extent keeps its unit size rather than going to
        // infinity.
        const double f = top > 0 ? 1 / top : 1;
        const double sx = (dims.x != 0 ? dims.x : 1) * f;
        const double sy = (dims.y != 0 ? dims.y : 1) * f;
        auto& pnts = copy.PntsM().PntsArrayM();
        for (int i = 0; i < pnts.Count(); i++) {
            Vec3<double>& p = pnts.GetM(i).m_pos;
            p = Vec3<double>(p.x * sx, p.y * sy, p.z);
        }
        copy.RefreshCurs();
    }
    sink.WriteCurs(copy.m_curs, copy.PntsM(), nullptr);
    box.SetEmpty();
    for (int c = 0; c < copy.m_curs.Count(); c++)
        box.AddBox(copy.m_curs.Get(c).Box());
}

} // namespace CurveShapeFile
