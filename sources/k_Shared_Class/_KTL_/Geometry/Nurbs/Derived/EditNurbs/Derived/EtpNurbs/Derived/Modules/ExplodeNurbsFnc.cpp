#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/EtpNurbs/Derived/Modules/ExplodeNurbsFnc.h"

#include "_KTL_/Lang/Asrt.h"

namespace {

// Segments with this word belong to another editor's part and are cut away.
constexpr int kExplLeftOut = 2;

bool IsExplPieceEnd(int mode, int word, int next_word)
{
    const bool left_out = word == kExplLeftOut;
    const bool next_left_out = next_word == kExplLeftOut;
    if (left_out != next_left_out)
        return true;
    if (left_out)
        return false;
    return mode == 2 || (mode == 1 && word != next_word) || (mode == 0 && word == 1);
}

template <class T>
void CheckExplPieceSegs(const DynamicArray<int>& chunk, const Nurbs<T>& out, int curI)
{
    ASRT(chunk.Count()==out.CurC(curI).SegCount());
}

// One piece of cur, the segments of chunk in order, appended to out.
template <class T>
void MoveExplPiece(Nurbs<T>& out, DynamicArray<EdgTopo>& out_etp, ExplRemap<T>* remap, const BaseCurve<T>& cur,
               int curI, const DynamicArray<EtpI>& etp_i, const DynamicArray<int>& chunk, int step)
{
    const Points<T>& old_pnts = cur.Pnts();
    NurbsCurve<T>* piece = new NurbsCurve<T>(out.PntsM());
    piece->m_tag = cur.m_tag;
    Interval1D new_cur_old_pntI;
    if (remap != nullptr)
        new_cur_old_pntI = Interval1D(remap->m_explelem_oldptI.Count(), 0);
    for (int k = 0; k < chunk.Count(); k++) {
        const int segI = chunk.Get(k);
        const BaseSegment<T>& src = cur.Segs().Get(segI);
        BaseSegment<T>* seg = src.Clone();
        // Still indices into the source's store, until the remap.
        for (int j = 0; j < seg->Count(); j++)
            seg->PM(j).DirtyOldPnt();
        piece->AddSeg(seg, chunk.Count());
        if (remap == nullptr)
            continue;
        for (int j = 0; j < src.Count(); j++) {
            PntTopo pt;
            cur.CalcPT(pt, curI, 0, segI, j);
            remap->m_explelem_oldptI.AddFastToArray(old_pnts.FindPntPtTopoI(src.Pnt(j), pt));
            new_cur_old_pntI.Incr();
        }
    }
    const bool closed = chunk.Count() == etp_i.Count() && cur.IsClosedLocked();
    piece->m_closed_locked = closed;
    if (remap != nullptr)
        ExplodeCurPtRemapNewPntsFnc(*remap, *piece, new_cur_old_pntI, closed);
    const int newI = out.MoveElem(piece, step);
    CheckExplPieceSegs(chunk, out, newI);
    for (int j = 0; j < chunk.Count(); j++)
        if (etp_i.Get(chunk.Get(j)).m_mark == 1)
            out_etp.AddItemToArray(EdgTopo(newI, 0, j), step);
}

} // namespace

template <class T>
ExplCurPieces ExplodeCurveFnc(Nurbs<T>& out, DynamicArray<EdgTopo>& out_etp, ExplRemap<T>* remap,
                              const BaseCurve<T>& cur, int curI, const DynamicArray<EtpI>& etp_i,
                              const ec_ExplCurTo& cur_to, int step)
{
    ExplCurPieces res{0, out.ElemCount()};
    const int n = etp_i.Count();
    // A curve without segments has no closed state to check, and no pieces.
    if (n == 0)
        return res;
    const bool closed = cur.IsClosedLocked();
    const auto word = [&](int s) { return etp_i.Get(s).m_mark; };

    // A closed curve starts where its words first change, so that the run
    // through its closing joint stays one piece.
    int c = 0;
    if (closed && n > 1)
        for (int s = 1; s < n; s++)
            if (word(s) != word(0)) {
                c = s;
                break;
            }

    const int mode = cur_to.Get();
    DynamicArray<int> chunk;
    chunk.ReAllocArrayMem(n);
    for (int k = 0; k < n; k++) {
        const int s = (c + k) % n;
        const int next = (c + k + 1) % n;
        chunk.AddFastToArray(s);
        if (k != n - 1 && !IsExplPieceEnd(mode, word(s), word(next)))
            continue;
        if (word(chunk.Get(0)) != kExplLeftOut) {
            MoveExplPiece(out, out_etp, remap, cur, curI, etp_i, chunk, step);
            res.m_count++;
        }
        chunk.Reset();
    }
    return res;
}

template <class T>
void ExplodeCurPtRemapNewPntsFnc(ExplRemap<T>& remap, const BaseCurve<T>& new_cur, const Interval1D& new_cur_old_pntI,
                                 bool closed)
{
    const Container<BaseSegment<T>>& segs = new_cur.Segs();
    // The reference-list positions where the current and the previous
    // segment start: an earlier shared point lies in one of them or at the
    // curve's start.
    int seg_start = 0;
    int prev_start = 0;
    int iter = 0;
    PntTopo pt;
    pt.ElemI = 0;
    do {
        if (pt.EdgPntI == 0 && pt.EdgI > 0) {
            prev_start = seg_start;
            seg_start += segs.Get(pt.EdgI - 1).Count();
        }
        const int old_ptI = remap.m_explelem_oldptI.Get(new_cur_old_pntI.ItemI(iter));
        ASRT(old_ptI>=0);
        ASRT(!remap.IsPtUsed(old_ptI));
        int segI = -1;
        int pntI = -1;
        if (new_cur.CalcPrevShaPnt(segI, pntI, pt.EdgI, pt.EdgPntI, closed)) {
            const int start = segI == pt.EdgI ? seg_start : segI == pt.EdgI - 1 ? prev_start : 0;
            const int earlier = remap.m_explelem_oldptI.Get(new_cur_old_pntI.ItemI(start + pntI));
            remap.AssignPtIToExplPnt(old_ptI, remap.m_ptI_explpnt.Get(earlier));
        } else {
            remap.AddOldPnt(old_ptI);
        }
        iter++;
    } while (new_cur.IterPnt(pt));
    ASRT(iter==new_cur_old_pntI.Count());
}

#define EXPLODE_NURBS_FNC_(T)                                                                                   \
    template ExplCurPieces ExplodeCurveFnc<T>(Nurbs<T>&, DynamicArray<EdgTopo>&, ExplRemap<T>*, const BaseCurve<T>&, \
                                              int, const DynamicArray<EtpI>&, const ec_ExplCurTo&, int);          \
    template void ExplodeCurPtRemapNewPntsFnc<T>(ExplRemap<T>&, const BaseCurve<T>&, const Interval1D&, bool);
EXPLODE_NURBS_FNC_(double)
EXPLODE_NURBS_FNC_(float)
