#include "_KTL_/Geometry/Nurbs/Derived/PatchNurbs/FlatPatchNurbs.h"

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Loops.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/FlatSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"
#include "_KTL_/Geometry/Nurbs/Modules/Vault/VaultObj.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// The curve kinds: the loops are made of curves only.
constexpr std::uint32_t kCurFlags = f_ElemType::lcur | f_ElemType::ncur;

// Ascending, each value once.
void SortUnique(DynamicArray<int>& a)
{
    if (a.Count() > 15)
        SmoothSort(a.m_array, 0, a.Count() - 1);
    else if (a.Count() > 1)
        SortNetwork(a.m_array, 0, a.Count() - 1);
    int n = 0;
    for (int i = 0; i < a.Count(); i++)
        if (n == 0 || a.Get(i) != a.Get(n - 1))
            a.GetM(n++) = a.Get(i);
    a.SetCount(n);
}

} // namespace

template <class T>
FlatPatchNurbs<T>::~FlatPatchNurbs() = default;

template <class T>
SSlave<Cell> FlatPatchNurbs<T>::Processing(const Cell& msg)
{
    const std::uint64_t key = msg.CellSKey();
    if (key == CellKey::EtpsCell) {
        m_sel.Reset();
        const DynamicArray<EdgTopo>& etps = static_cast<const EtpsCell&>(msg).Etps();
        if (etps.Count() > 0)
            m_sel.AddArrayToArray(etps.m_array, etps.Count(), etps.Count());
    } else if (key == CellKey::FlatPatchOpt) {
        // The editor reads the options the sender keeps; a reference, not a copy.
        m_opt = const_cast<FlatPatchOpt*>(static_cast<const FlatPatchOpt*>(&msg));
    } else {
        EditNurbs<T>::Processing(msg);
    }
    return SSlave<Cell>();
}

template <class T>
void FlatPatchNurbs<T>::Alloc()
{
    AllocFlatPatch(this->Thresh());
}

template <class T>
Cell* FlatPatchNurbs<T>::Vault() const
{
    const double thresh = this->Thresh();
    return this->VaultEdit(thresh, *m_opt.operator->(), m_sel, *this);
}

template <class T>
CSys<T> FlatPatchNurbs<T>::CalcAxisCSys(e_PAxis axis)
{
    // X, Y and Z per code; every row right-handed.
    static constexpr int axes[6][9] = {
        {0, 1, 0, 0, 0, 1, 1, 0, 0},  {-1, 0, 0, 0, 0, 1, 0, 1, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1},
        {0, -1, 0, 0, 0, 1, -1, 0, 0}, {1, 0, 0, 0, 0, 1, 0, -1, 0}, {1, 0, 0, 0, -1, 0, 0, 0, -1},
    };
    ASRT(axis.IsOrtho());
    const int* a = axes[axis.e];
    return CSys<T>(Vec3<T>(T(a[0]), T(a[1]), T(a[2])), Vec3<T>(T(a[3]), T(a[4]), T(a[5])),
                   Vec3<T>(T(a[6]), T(a[7]), T(a[8])), Vec3<T>());
}

template <class T>
void FlatPatchNurbs<T>::AllocFlatPatch(T thresh)
{
    const Nurbs<T>& src = this->SrcNurbs();
    const FlatPatchOpt& opt = *m_opt.operator->();
    // Alloc runs once per editor: the merged object's holder is still empty.
    m_merged_nurbs.MoveObj(nullptr);

    MoveLoopCurs(m_loop_nurbs, src, m_sel);
    // No point of the result stays bound to a point of the host mesh.
    DynamicArray<Pnt<T>>& loop_pnts = m_loop_nurbs.PntsM().PntsArrayM();
    for (int i = 0; i < loop_pnts.Count(); i++) {
        loop_pnts.GetM(i).m_state = 2;
        loop_pnts.GetM(i).m_platf_pnt = -1;
    }
    if (opt.RemCur().m_value != 0)
        AllocRemCurs(m_sel);

    MergeNurbs<T>& merged = m_merged_nurbs.MoveObjM(new MergeNurbs<T>(m_loop_nurbs, kCurFlags));
    merged.m_flag.Set(f_MergeFlag::pnt | f_MergeFlag::seg);
    merged.Alloc(thresh);
    ASRT(m_merged_nurbs->IsFlag(f_ElemType::lcur|f_ElemType::ncur));
    merged.AllocPntTopo();

    const CSys<T> csys = CalcAxisCSys(opt.AxisCode());
    Loops<T> loops(merged.Elems(), merged.Pnts());
    loops.AllocLoops(csys);
    loops.CalcLoopsInside(opt.Holes().m_value != 0, thresh);

    Remap<T> remap(this->PntsM(), merged.Pnts());
    // Every welded curve bounds some loop: all of them are remapped.
    DynamicArray<int> all;
    all.AllocArray(merged.ElemCount());
    for (int i = 0; i < all.Count(); i++)
        all.GetM(i) = i;
    remap.AllocRemapMem(merged.Elems(), all, nullptr);
    const int groups = loops.Patches().Count();
    for (int g = 0; g < groups; g++) {
        FlatSurface<T>* sur = AddFlatSurface(loops, remap, g);
        sur->AlignNorm(csys.m_k);
        this->MoveElem(sur, groups);
    }
}

template <class T>
void FlatPatchNurbs<T>::AllocRemCurs(const DynamicArray<EdgTopo>& sel)
{
    DynamicArray<int>& out = this->m_edit_elemI;
    ASRT(out.IsEmpty() && out.m_count_mem==0);
    const Nurbs<T>& src = this->SrcNurbs();
    for (int k = 0; k < sel.Count(); k++) {
        const int elemI = sel.Get(k).ElemI;
        if ((src.Elem(elemI).TypeFlag() & kCurFlags) != 0)
            out.AddItemToArray(elemI, sel.Count());
    }
    SortUnique(out);
}

template <class T>
void FlatPatchNurbs<T>::MoveLoopCurs(Nurbs<T>& result, const Nurbs<T>& source, const DynamicArray<EdgTopo>& edges)
{
    for (int k = 0; k < edges.Count(); k++) {
        const EdgTopo& etp = edges.Get(k);
        BaseSegment<T>* seg = source.Elem(etp.ElemI).CalcEdgSeg(etp);
        ASRT(seg);
        // Still indices into the source's store, until the remap below.
        for (int i = 0; i < seg->Count(); i++)
            seg->PM(i).DirtyOldPnt();
        result.MoveElem(new NurbsCurve<T>(result.PntsM(), seg), edges.Count());
    }
    // The remap also sets each curve's closed flag from its segment.
    Remap<T> remap(result.PntsM(), source.Pnts());
    remap.AllocRemapFast(result.ElemsM(), source.Elems(), source.UvNames().Count());
}

template <class T>
FlatSurface<T>* AddFlatSurface(const Loops<T>& loops, Remap<T>& remap, int groupI)
{
    const Interval1D& group = loops.Patches().Get(groupI);
    FlatSurface<T>* sur = new FlatSurface<T>(remap.NewPnts());
    Container<BaseCurve<T>>& curs = sur->m_cur;
    for (int k = 0; k < group.Count(); k++) {
        BaseCurve<T>* cur = loops.CalcCur(remap, loops.PatchLoops().Get(group.ItemI(k)));
        curs.m_array = MoveItemToCont(curs.m_array, curs.m_count, curs.m_count_mem, cur, group.Count());
    }
    sur->RefreshBox();
    return sur;
}

template class FlatPatchNurbs<double>;
template class FlatPatchNurbs<float>;
template FlatSurface<double>* AddFlatSurface<double>(const Loops<double>&, Remap<double>&, int);
template FlatSurface<float>* AddFlatSurface<float>(const Loops<float>&, Remap<float>&, int);
