#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CVolumes.h"

#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/RayObj.h"

namespace {

double DistPntSeg(const Vec3<double>& c, const Vec3<double>& a, const Vec3<double>& b)
{
    const Vec3<double> d = b - a;
    const double dd = d.Dot(d);
    const double t = dd == 0 ? 1.0 : (c - a).Dot(d) / dd;
    if (t <= 0)
        return (c - a).Length();
    if (t >= 1)
        return (c - b).Length();
    return (c - (a + d * t)).Length();
}

template <class T>
void AddOwned(Container<T>& list, T* item, int countplus)
{
    ::AddItemToArray(list.m_array, list.m_count, list.m_count_mem, item, countplus);
}

// The point store of from replaces that of to: records, topology and UV
// entries of to's points go, from's records come.
void TakePoints(Polys& to, const Polys& from)
{
    to.m_pnts.PntsArrayM().Reset();
    to.m_pnts.PtM().Reset();
    to.m_pnts.UvM().Reset();
    const DynamicArray<Pnt<double>>& src = from.m_pnts.PntsArray();
    to.m_pnts.PntsArrayM().AddArrayToArray(src.m_array, src.Count(), src.CountMem());
}

void AppendPoints(Polys& to, const Polys& from)
{
    const DynamicArray<Pnt<double>>& src = from.m_pnts.PntsArray();
    to.m_pnts.PntsArrayM().AddArrayToArray(src.m_array, src.Count(), src.CountMem());
}

void AppendList(DynamicArray<int>& to, const DynamicArray<int>& from)
{
    for (int k = 0; k < from.Count(); k++)
        to.AddItemToArray(from.Get(k), from.Count());
}

// Floods mesh from the seeds of row k (which may be empty) into out.
void FloodFromRow(CutEdg& mesh, DynamicArray<int>& out, const DynamicArray2D<int, 1, 1>& seeds, int k)
{
    const int n = k < seeds.count_mem ? seeds.countII[k] : 0;
    mesh.FloodUncutPols(out, n > 0 ? seeds.ArrayP(k) : nullptr, n);
}

// Six times the volume the mesh's polygons enclose, signed: negative when
// they face inward.
double EnclosedSix(const Polys& mesh)
{
    double v = 0;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        const Vec3<double>& a = pol.PntPos(0);
        for (int k = 1; k + 1 < pol.Count(); k++)
            v += a.Dot(pol.PntPos(k).Cross(pol.PntPos(k + 1)));
    }
    return v;
}

}  // namespace

CVolumes::CVolumes(Elements* sink, bool a, bool b)
{
    if ((a || b) && sink != nullptr)
        AllocVolumesUV(*sink, false);
}

void CVolumes::Free()
{
    objVol_bool.Reset();
    obj.DeleteItems();
    objBB.DeleteItems();
}

void CVolumes::CollectComponent(DynamicArray<bool>& done, DynamicArray<int>& elems, DynamicArray<int>& pntmap,
                                DynamicArray<int>& pnts, const Elements& sink, int seed)
{
    // The lists grow by their own length: a piece of a large mesh would
    // otherwise be copied over at every few elements.
    const auto add = [](DynamicArray<int>& list, int item) { list.AddItemToArray(item, list.Count() + 16); };
    DynamicArray<int> stack;
    add(stack, seed);
    while (stack.Count() > 0) {
        const int e = stack.Get(stack.Count() - 1);
        stack.Reset(stack.Count() - 1);
        if (done.Get(e))
            continue;
        add(elems, e);
        done.GetM(e) = true;
        const DynamicArray<int>& ep = sink.m_elem_pnt.Get(e);
        for (int k = 0; k < ep.Count(); k++) {
            const int p = ep.Get(k);
            ASRT(p>=0 && p<pntmap.Count());
            if (pntmap.Get(p) == -1) {
                pntmap.GetM(p) = pnts.Count();
                add(pnts, p);
            }
        }
        for (int k = 0; k < ep.Count(); k++) {
            const int p = ep.Get(k);
            if (p >= sink.m_pnt_elem.Count() || sink.m_pnt_elem.IsEmpty(p))
                continue;
            const DynamicArray<int>& pe = sink.m_pnt_elem.Get(p);
            for (int j = 0; j < pe.Count(); j++)
                if (!done.Get(pe.Get(j)))
                    add(stack, pe.Get(j));
        }
    }
}

void CVolumes::AllocVolumesUV(Elements& sink, bool uv)
{
    const int nelems = sink.ElemCount();
    if (nelems == 0)
        return;
    ASRT(objVol_bool.Count()==0 && obj.Count()==0 && objBB.Count()==0);
    DynamicArray<bool> done;
    done.AllocArray(nelems);
    done.SetCount(nelems);
    for (int e = 0; e < nelems; e++)
        done.GetM(e) = !(sink.IsPolElem(e) && sink.m_elem_pnt.Get(e).Count() > 2);
    DynamicArray<int> pntmap;
    pntmap.AllocArray(sink.PntCount());
    pntmap.SetCount(sink.PntCount());
    for (int p = 0; p < sink.PntCount(); p++)
        pntmap.GetM(p) = -1;
    const Polys empty(&sink);
    // One outline buffer for every polygon: the polygon keeps a copy.
    DynamicArray<int> idx;
    for (int seed = 0; seed < nelems; seed++) {
        if (done.Get(seed))
            continue;
        DynamicArray<int> elems;
        DynamicArray<int> pnts;
        CollectComponent(done, elems, pntmap, pnts, sink, seed);
        CutEdg* vol = new CutEdg(empty, false, nullptr);
        DynamicArray<Vec3<double>> pos;
        pos.ReAllocArrayMem(pnts.Count());
        for (int k = 0; k < pnts.Count(); k++)
            pos.AddFastToArray(sink.m_pntpos.Get(pnts.Get(k)));
        vol->m_pnts.AddOldPoints(pos, pnts);
        for (int k = 0; k < elems.Count(); k++) {
            const int e = elems.Get(k);
            const DynamicArray<int>& ep = sink.m_elem_pnt.Get(e);
            idx.Reset(0);
            for (int c = 0; c < ep.Count(); c++)
                idx.AddItemToArray(pntmap.Get(ep.Get(c)), ep.Count());
            vol->AddPolFromIndexes(idx, elems.Count());
            vol->PolMP(vol->m_pols.Count() - 1)->SetAttrs(e, sink.ElemColorI(e), -1, -1);
        }
        vol->ResetTables();
        for (int p = 0; p < vol->m_pols.Count(); p++)
            if (vol->m_pols.Get(p).m_pol2D.IsEmpty())
                vol->m_pols.GetM(p).Alloc2d();
        if (vol->m_pnts.Count() > 0) {
            vol->poltop.FreePntPolI();
            vol->poltop.AllocPntPolI();
            vol->surftop.FreePntSurfI();
            vol->surftop.AllocPntSurfI();
        }
        if (uv)
            sink.ReadUv(*vol);
        AddOwned(obj, vol, nelems);
        BBtree<Pol>* tree = new BBtree<Pol>;
        tree->AddPols(vol->m_pols);
        AddOwned(objBB, tree, nelems);
    }
}

void CVolumes::AddCutEdg(const Polys& mesh, int copy, int countplus, const CSys<double>* cs)
{
    ASRT(countplus>0);
    CutEdg* vol = new CutEdg(mesh, copy != 0, cs);
    AddOwned(obj, vol, countplus);
    BBtree<Pol>* tree = new BBtree<Pol>;
    tree->AddPols(vol->m_pols);
    AddOwned(objBB, tree, countplus);
}

void BBtreeCollectNearSeg(const BBtree<Pol>& node, DynamicArray<int>& out, const Vec3<double>& a,
                          const Vec3<double>& b, double tol)
{
    ASRT(node.m_bubble.m_axis.Is());
    if (DistPntSeg(node.m_bubble.Center(), a, b) > node.m_bubble.Radius() + tol)
        return;
    if (node.IsLeaf()) {
        out.AddItemToArray(node.m_polI, 1024);
        return;
    }
    for (int k = 0; k < node.m_children.Count(); k++)
        BBtreeCollectNearSeg(node.m_children.Get(k), out, a, b, tol);
}

bool CVolumes::IsPntInVolume(int index, const Vec3<double>& p, double tol)
{
    const BBtree<Pol>& tree = objBB.Get(index);
    ASRT(tree.m_box.IsActive());
    const Vec3<double>& lo = tree.m_box.m_min;
    const Vec3<double>& hi = tree.m_box.m_max;
    const Vec3<double> far = hi + (hi - lo) * 2.0;
    DynamicArray<int> cand;
    BBtreeCollectNearSeg(tree, cand, p, far, tol);
    const CutEdg& vol = obj.Get(index);
    DynamicArray<Vec3<double>> hits;
    for (int k = 0; k < cand.Count(); k++) {
        const Pol& pol = vol.m_pols.Get(cand.Get(k));
        // Left as it is when the plane is not met: beyond the segment.
        Vec3<double> x = far + (far - p);
        if (!pol.intersectPolygonAbscissa(x, p, far, tol)) {
            // The inside test leaves out a crossing on the polygon's
            // boundary, so a segment through an edge or a corner would find
            // none at all. Each polygon there counts it; the duplicates fold
            // below.
            const double m = (x - p).Dot(far - p) / (far - p).Dot(far - p);
            int edg = -1;
            double t = -1;
            if (!(1e-10 < m && m <= 1) || !pol.FindEdgAtPnt(x, edg, t, tol))
                continue;
        }
        bool seen = false;
        for (int h = 0; h < hits.Count() && !seen; h++) {
            const Vec3<double>& y = hits.Get(h);
            seen = std::fabs(x.x - y.x) <= tol && std::fabs(x.y - y.y) <= tol && std::fabs(x.z - y.z) <= tol;
        }
        if (!seen)
            hits.AddItemToArray(x, 16);
    }
    return hits.Count() % 2 == 1;
}

void CVolumes::CutPolysByEdges(Polys& result, DynamicArray<int>* removed, const Polys& mesh, const CSys<double>* cs,
                               int mode, double tol)
{
    if (mesh.m_pols.Count() == 0)
        return;
    if (mode == 0 || (mode == 4 && Count() == 0)) {
        result.AddPolysNurbsUV(mesh, true, false, false);
        return;
    }
    CutEdg A(mesh, false, cs);
    BBox<double> abox;
    A.CalcBox(abox);
    int containing = 0;
    // A volume the mesh does not cut goes whole where the mode takes it
    // away: the union and the difference one in the mesh's material, the
    // intersection one outside it. The material is what the mesh's closed
    // surface encloses, or, when it faces inward (a cutter's sweep), all but
    // that. Whether a volume the mesh's box meets lies inside the surface is
    // asked of the mesh as it came, built at the first such volume: A loses
    // what lies inside each volume it cuts in the union.
    const bool listing = removed != nullptr && mode >= 1 && mode <= 3;
    const bool inward = listing && EnclosedSix(A) < 0;
    CVolumes whole;
    const auto list_uncut = [&](const CutEdg& V, bool apart) {
        if (!listing)
            return;
        if (!apart && whole.Count() == 0)
            whole.AddCutEdg(mesh, 0, 1, cs);
        const bool enclosed = !apart && whole.IsPntInVolume(0, V.m_pols.Get(0).PntPos(0), tol);
        if ((enclosed != inward) == (mode == 3))
            return;
        for (int p = 0; p < V.m_pols.Count(); p++)
            if (V.m_pols.Get(p).Attr1 != -1)
                removed->AddItemToArray(V.m_pols.Get(p).Attr1, 16);
    };
    for (int i = 0; i < Count(); i++) {
        if (A.m_pols.Count() == 0)
            break;
        CutEdg& V = obj.GetM(i);
        if (V.m_pols.Count() == 0)
            continue;
        const BBox<double>& vb = objBB.Get(i).m_box;
        if (vb.m_min.x - tol > abox.m_max.x || abox.m_min.x - tol > vb.m_max.x || vb.m_min.y - tol > abox.m_max.y ||
            abox.m_min.y - tol > vb.m_max.y || vb.m_min.z - tol > abox.m_max.z || abox.m_min.z - tol > vb.m_max.z) {
            list_uncut(V, true);
            continue;
        }
        UVMaps::AddPolyMaps(V.m_uvmaps, A.m_uvmaps, V.m_pols.Count());
        UVMaps::AddPolyMaps(result.m_uvmaps, V.m_uvmaps, result.m_pols.Count());
        V.ResetTables();
        A.ResetTables();
        A.MarkCutPols(V, objBB.Get(i), tol);
        if (A.CutEdgCount() == 0) {
            if (IsPntInVolume(i, A.m_pols.Get(0).PntPos(0), tol))
                containing++;
            else
                list_uncut(V, false);
            continue;
        }
        Polys PA(A.ex_elems);
        Polys PV(A.ex_elems);
        DynamicArray<int> cutA;
        DynamicArray<int> cutV;
        A.CutPolsByEdges(PA, cutA, true, tol);
        V.CutPolsByEdges(PV, cutV, true, tol);
        if (PA.m_pnts.Count() > 0)
            PA.poltop.AllocPntPolI();
        if (PV.m_pnts.Count() > 0)
            PV.poltop.AllocPntPolI();
        // The pieces as lists of the results' polygons: a copy of the
        // points for each would grow with the pieces times the points.
        Container<DynamicArray<int>> piecesA;
        Container<DynamicArray<int>> piecesV;
        DynamicArray<int> labelsA;
        DynamicArray<int> labelsV;
        DynamicArray2D<int, 1, 1> seedsA;
        DynamicArray2D<int, 1, 1> seedsV;
        Container<DynamicArray<int>> edgesA;
        Container<DynamicArray<int>> edgesV;
        A.SplitPieceLists(piecesA, labelsA, seedsA, edgesA, PA);
        V.SplitPieceLists(piecesV, labelsV, seedsV, edgesV, PV);

        Polys R(A.ex_elems);
        UVMaps::AddPolyMaps(R.m_uvmaps, V.m_uvmaps, 0);
        DynamicArray<int> keepV;
        for (int k = 0; k < piecesV.Count(); k++) {
            const int code = booleanAB(PV, labelsV, k, PA, edgesV.Get(k), V, A);
            // Rows: codes 2 to 5 (bits 0 and 2 read); columns: modes 1 to 4. 1 keep, 2 drop, 0 skip.
            static constexpr int kActV[4][4] = {{2, 2, 1, 0}, {1, 0, 0, 0}, {1, 1, 2, 0}, {0, 1, 0, 0}};
            const int row = ((code & 4) != 0 ? 2 : 0) + ((code & 1) != 0 ? 1 : 0);
            const int act = mode >= 1 && mode <= 4 ? kActV[row][mode - 1] : 0;
            if (act == 1) {
                R.AddPolsFrom(PV, piecesV.Get(k));
                FloodFromRow(V, keepV, seedsV, k);
            } else if (act == 2) {
                FloodFromRow(V, cutV, seedsV, k);
            }
        }
        if (removed != nullptr) {
            for (int k = 0; k < cutV.Count(); k++)
                removed->AddItemToArray(V.m_pols.Get(cutV.Get(k)).Attr1, 16);
            for (int k = 0; k < keepV.Count();) {
                if (V.m_pols.Get(keepV.Get(k)).Attr1 != -1) {
                    keepV.GetM(k) = keepV.Get(keepV.Count() - 1);
                    keepV.Reset(keepV.Count() - 1);
                } else {
                    k++;
                }
            }
        }
        R.AddPolsFrom(V, keepV);

        DynamicArray<int> keepA;
        for (int k = 0; k < piecesA.Count(); k++) {
            const DynamicArray<int>& piece = piecesA.Get(k);
            const int code = booleanAB(PA, labelsA, k, PV, edgesA.Get(k), A, V);
            const bool on = (code & 1) != 0;
            const bool opp = (code & 4) != 0;
            if (!on && !opp) {  // inside V
                if (mode == 1) {
                    FloodFromRow(A, cutA, seedsA, k);
                } else if (mode == 2 || mode == 3) {
                    if (mode == 2) {
                        keepA.AddItemToArray(k, 16);
                        PA.FlipPols(piece);
                    } else {
                        result.AddPolsFrom(PA, piece);
                    }
                    DynamicArray<int> T;
                    FloodFromRow(A, T, seedsA, k);
                    if (mode == 2)
                        A.FlipPols(T);
                    result.AddPolsFrom(A, T);
                    AppendList(cutA, T);
                }
            } else if (on && !opp) {
                if (mode == 3)
                    result.AddPolsFrom(PA, piece);
            } else if (!on && opp) {  // outside V
                if (mode == 1)
                    keepA.AddItemToArray(k, 16);
                else if (mode == 2)
                    FloodFromRow(A, cutA, seedsA, k);
            }
        }
        if (mode == 1) {
            for (int k = 0; k < cutA.Count(); k++)
                if (A.m_pols.IsObj(cutA.Get(k)))
                    A.ClearPol(cutA.Get(k));
            A.CompactPols();
        }
        TakePoints(A, PA);
        for (int k = 0; k < keepA.Count(); k++)
            (mode == 1 ? static_cast<Polys&>(A) : result).AddPolsFrom(PA, piecesA.Get(keepA.Get(k)));
        AppendPoints(R, PV);
        A.UnifyPointsAobj_withBobj(V, R);
        result.AddPolsCopies(R);
        A.poltop.FreePntPolI();
        A.surftop.Free();
        A.AllocTopo();
        for (int p = 0; p < A.m_pols.Count(); p++)
            if (A.m_pols.Get(p).m_pol2D.IsEmpty())
                A.m_pols.GetM(p).Alloc2d();
    }
    AppendPoints(result, A);
    if ((mode == 1 && containing == 0) || (mode == 3 && containing > 0)) {
        UVMaps::AddPolyMaps(result.m_uvmaps, A.m_uvmaps, result.m_pols.Count());
        result.AddPolsCopies(A);
    }
}

bool CVolumes::RayCutNorm(Vec3<double>& out, int v, int p, int key, const RayObj& ray) const
{
    if (v == -1 || p == -1)
        return false;
    int edg = -1;
    for (int k = 0; k < ray.m_cuts.Count() && edg == -1; k++) {
        const RayObjCut& c = ray.m_cuts.Get(k);
        if (c.objI == v && c.polI == p && c.edgI != -1)
            edg = c.edgI;
    }
    if (edg == -1)
        return false;
    const CutEdg& vol = obj.Get(v);
    const int n = Polys::EdgNeighbourPol(vol.poltop, PPI{p, edg});
    if (n == -1)
        return false;
    bool touches = false;
    const Pol& nbr = vol.m_pols.Get(n);
    for (int k = 0; k < nbr.Count() && !touches; k++)
        touches = key != -1 && vol.poltop.IsPntInPol(nbr.PntI(k), key);
    return vol.CalcEdgOffset(out, p, edg, touches ? n : -1);
}
