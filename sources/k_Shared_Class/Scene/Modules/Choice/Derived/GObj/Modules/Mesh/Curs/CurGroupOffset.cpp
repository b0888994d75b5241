#include <cmath>
#include <initializer_list>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/CurGroup.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"

namespace {

// The group's frame, origin at the world's; a plane mode outside 0 to 5
// takes the world frame, as mode 2 does.
CSys<double> GroupCSys(int plane)
{
    using V = Vec3<double>;
    switch (plane) {
    case 0:
        return {V(0, 1, 0), V(0, 0, 1), V(1, 0, 0), V()};
    case 1:
        return {V(-1, 0, 0), V(0, 0, 1), V(0, 1, 0), V()};
    case 3:
        return {V(0, -1, 0), V(0, 0, 1), V(-1, 0, 0), V()};
    case 4:
        return {V(1, 0, 0), V(0, 0, 1), V(0, -1, 0), V()};
    case 5:
        return {V(1, 0, 0), V(0, -1, 0), V(0, 0, -1), V()};
    default:
        return {V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V()};
    }
}

enum class e_DistSign { Positive, Negative, Absolute, AsIs };

void CopyDists(DynamicArray<double>& out, const DynamicArray<double>& dists, e_DistSign sign)
{
    out.Reset();
    for (int i = 0; i < dists.Count(); i++) {
        const double d = dists.Get(i);
        double v = d;
        if (sign == e_DistSign::Positive)
            v = d < 0.0 ? 0.0 : d;
        else if (sign == e_DistSign::Negative)
            v = d > 0.0 ? 0.0 : d;
        else if (sign == e_DistSign::Absolute)
            v = std::fabs(d);
        out.AddItemToArray(v, dists.Count());
    }
}

Vec3<double> StartPnt(const Cur& cur)
{
    const BaseSegment<double>& s = cur.m_seg.Get(0);
    return s.CalcPnt(s.StartT());
}

Vec3<double> EndPnt(const Cur& cur)
{
    const BaseSegment<double>& s = cur.m_seg.Get(cur.m_seg.LastI());
    return s.CalcPnt(s.EndT());
}

// The offset chains of cur appended to out. The offset makes its curves on
// the offset curve's own store, so a copy on a store of its own is offset
// and its chains carried over; out gains only the chains' points.
int OffsetInto(Curs& out, const Cur& cur, const DynamicArray<double>& dists, int side, const CSys<double>& cs,
               double startT, double tol)
{
    Curs copy;
    const int copyI = copy.AddCurCopy(copy.PntsM(), cur, 1);
    Container<Cur> chains;
    const int n = copy.m_curs.GetM(copyI).OffsetCurCS(chains, copy.PntsM(), &dists, side, cs, 0.0, startT, tol);
    Remap<double> remap(out.PntsM(), copy.Pnts(), 0);
    for (int i = 0; i < chains.Count(); i++)
        out.AddCurRemap(remap, chains.Get(i), chains.Count());
    return n;
}

} // namespace

bool CGroups::OffsetCurGroups(Curs& out, DynamicArray<int>* out_list, int mode, bool close_ends,
                              const DynamicArray<double>& dists, double startT, double tol)
{
    DynamicArray<double> work;
    CopyDists(work, dists, e_DistSign::AsIs);
    auto offset = [&](const Cur& cur, const DynamicArray<double>& d, int side, const CSys<double>& cs) {
        return OffsetInto(out, cur, d, side, cs, startT, tol);
    };
    for (int g = 0; g < m_groups.Count(); g++) {
        const CurGroup& group = m_groups.Get(g);
        const CSys<double> cs = GroupCSys(group.m_plane);
        if (group.m_open.m_curs.Count() == 0) {
            struct Loops {
                const Curs* set;
                e_DistSign mode0;
                int side1;
            };
            for (const Loops& loops : {Loops{&group.m_outer, e_DistSign::Positive, 0},
                                       Loops{&group.m_inner, e_DistSign::Negative, 1}}) {
                if (mode == 0)
                    CopyDists(work, dists, loops.mode0);
                else if (mode == 1)
                    CopyDists(work, dists, e_DistSign::Absolute);
                for (int i = 0; i < loops.set->m_curs.Count(); i++) {
                    const Cur& cur = loops.set->m_curs.Get(i);
                    const int side = cur.CalcOrientCS(cs) == 1 ? 0 : 1;
                    if (mode == 0)
                        offset(cur, work, side, cs);
                    else if (mode == 1)
                        offset(cur, work, loops.side1, cs);
                }
            }
            continue;
        }
        const Cur& open = group.m_open.m_curs.Get(0);
        const int o = open.CalcOrientCS(cs);
        CopyDists(work, dists, e_DistSign::AsIs);
        if (mode == 0) {
            offset(open, work, o != 1 ? 1 : 0, cs);
        } else if (mode == 1) {
            const int firstI = out.m_curs.Count();
            const int added1 = offset(open, work, 1, cs);
            const int secondI = out.m_curs.Count();
            const int added0 = offset(open, work, 0, cs);
            if (added1 > 0 && added0 > 0 && close_ends) {
                const Cur& a = out.m_curs.Get(firstI);
                const Cur& b = out.m_curs.Get(secondI);
                const Vec3<double> a0 = StartPnt(a), b0 = StartPnt(b), a1 = EndPnt(a), b1 = EndPnt(b);
                out.AddLine(a0, b0, open.OwnerI(), 2);
                out.AddLine(a1, b1, open.OwnerI(), 2);
            }
        }
    }
    if (out_list != nullptr && mode == 1) {
        const Container<Cur>& src = ex_curs->m_curs;
        DynamicArray<bool> marked;
        for (int c = 0; c < src.Count(); c++)
            marked.AddItemToArray(false, src.Count());
        for (int s = 0; s < m_seg_cur.Count() && s < dists.Count(); s++)
            if (dists.Get(s) != 0.0)
                marked.GetM(m_seg_cur.Get(s)) = true;
        Remap<double> remap(out.PntsM(), ex_curs->Pnts(), 0);
        for (int c = 0; c < src.Count(); c++) {
            if (!marked.Get(c))
                continue;
            out_list->AddItemToArray(c, src.Count());
            const Cur& cur = src.Get(c);
            for (int k = 0; k < cur.SegCount(); k++) {
                const double d = dists.Get(cur.m_seg.Get(k).m_number);
                if (d < -tol || d > tol)
                    continue;
                Cur piece(ex_curs->PntsM(), cur.OwnerI(), cur.SecondOwnerI());
                piece.AddSegCopy(cur, k, 1);
                const int pieceI = out.AddCurRemap(remap, piece, src.Count());
                out.m_curs.GetM(pieceI).m_second_ownerI = cur.SecondOwnerI();
            }
        }
    }
    return true;
}
