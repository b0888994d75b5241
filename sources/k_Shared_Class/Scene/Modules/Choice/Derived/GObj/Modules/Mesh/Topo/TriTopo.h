// TriTopo<Q>: the face topology of the quad sink's faces (triangles and
// quads, Q with Count() and corner access): per point the faces that have
// it as a corner, per face the edge on each side, per edge the faces on it.
// AddQuads extends it for faces and points appended to the sink; it refers
// to the sink's face array and stores no geometry.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Vec.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/BTopo.h"

template <class Q>
class TriTopo : public BTopo<int> {
public:
    explicit TriTopo(const DynamicArray<Q>& quads) : ex_quads(quads) {}
    ~TriTopo() override = default;

    int PolCount() const override { return ex_quads.Count(); }
    int PolPntCount(int polI) const override { return ex_quads.Get(polI).Count(); }
    const int* PolPnts(int polI) const override { return ex_quads.Get(polI).ArrayP(); }

    // out is emptied first; one record (face, 0, side, 0) per face side that
    // runs a to b or b to a.
    void TwoPntIncidPolys(int pntA, int pntB, DynamicArray<SIEP>& out, bool) const override
    {
        out.Reset(0);
        const DynamicArray<int>& la = m_pntquad.Get(pntA);
        const DynamicArray<int>& lb = m_pntquad.Get(pntB);
        const int step = la.Count() > lb.Count() ? la.Count() : lb.Count();
        for (int i = 0; i < la.Count(); i++) {
            for (int j = 0; j < lb.Count(); j++) {
                const int q = la.Get(i);
                if (q != lb.Get(j))
                    continue;
                const Q& f = ex_quads.Get(q);
                const int h = f.Count();
                const int m = CornerOf(f, pntA);
                const int o = CornerOf(f, pntB);
                if (m >= 0 && o >= 0 && (m + 1) % h == o)
                    out.AddItemToArray(SIEP{q, 0, m, 0}, step);
                if (m >= 0 && o >= 0 && (o + 1) % h == m)
                    out.AddItemToArray(SIEP{q, 0, o, 0}, step);
            }
        }
    }

    // The faces from quad_first on and pnt_count new points were appended.
    void AddQuads(int quad_first, int pnt_count)
    {
        for (int i = 0; i < pnt_count; i++)
            m_pntquad.AddNew(pnt_count);
        for (int l = quad_first; l < ex_quads.Count(); l++) {
            const Q& f = ex_quads.Get(l);
            for (int k = 0; k < f.Count(); k++)
                m_pntquad.GetM(f[k]).AddItemToArray(l, 4);
        }
        for (int l = quad_first; l < ex_quads.Count(); l++)
            m_quadedg.AddItemToArray(Vec4<int>(-1, -1, -1, -1), 4 * (ex_quads.Count() - quad_first));
        for (int l = quad_first; l < ex_quads.Count(); l++) {
            const Q& f = ex_quads.Get(l);
            for (int m = 0; m < f.Count(); m++) {
                if (Side(l, m) != -1)
                    continue;
                const int c0 = f[m];
                const int c1 = f[(m + 1) % f.Count()];
                const int e = m_edgquad.Count();
                DynamicArray<int>& on = m_edgquad.AddNew(4 * (ex_quads.Count() - quad_first));
                on.AddItemToArray(l, 4);
                const DynamicArray<int>& l0 = m_pntquad.Get(c0);
                const DynamicArray<int>& l1 = m_pntquad.Get(c1);
                for (int i = 0; i < l0.Count(); i++) {
                    const int q = l0.Get(i);
                    if (q == l || IsIn(on, q))
                        continue;
                    for (int j = 0; j < l1.Count(); j++) {
                        if (l1.Get(j) == q) {
                            on.AddItemToArray(q, 4);
                            break;
                        }
                    }
                }
                SideM(l, m) = e;
                for (int i = 1; i < on.Count(); i++) {
                    const int q = on.Get(i);
                    const Q& g = ex_quads.Get(q);
                    for (int s = 0; s < g.Count(); s++) {
                        const int a = g[s];
                        const int b = g[(s + 1) % g.Count()];
                        if ((a == c0 && b == c1) || (a == c1 && b == c0))
                            SideM(q, s) = e;
                    }
                }
            }
        }
    }

    void Free()
    {
        m_edgquad.DeleteItems();
        m_quadedg.Reset(0);
        m_pntquad.DeleteItems();
    }

    // The edge on side k of face q, -1 before it is assigned.
    int Side(int q, int k) const { return m_quadedg.Get(q)[k]; }
    int& SideM(int q, int k) { return m_quadedg.GetM(q)[k]; }
    const DynamicArray<int>& EdgQuads(int e) const { return m_edgquad.Get(e); }
    const DynamicArray<int>& PntQuads(int p) const { return m_pntquad.Get(p); }
    int PntCount() const { return m_pntquad.Count(); }

    const DynamicArray<Q>& ex_quads;
    Container<DynamicArray<int>> m_pntquad;
    DynamicArray<Vec4<int>> m_quadedg;
    Container<DynamicArray<int>> m_edgquad;

private:
    static int CornerOf(const Q& f, int p)
    {
        for (int k = 0; k < f.Count(); k++)
            if (f[k] == p)
                return k;
        return -1;
    }
    static bool IsIn(const DynamicArray<int>& a, int v)
    {
        for (int i = 0; i < a.Count(); i++)
            if (a.Get(i) == v)
                return true;
        return false;
    }
};
