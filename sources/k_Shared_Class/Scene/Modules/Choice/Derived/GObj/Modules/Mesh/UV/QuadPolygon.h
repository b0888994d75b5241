// QuadPolygon<T>: one polygon of a mesh read as a four-sided patch. Four of
// its loop positions are the patch's corners c0..c3 in loop order; side e
// runs from corner e to corner e + 1 (side 3 back to c0). The point loop
// holds the polygon's mesh point indices in loop order, and beside it, per
// loop position, the position of that point in the mesh polygon's own corner
// list (the index its UV entries use). With the reversing flag sides 2 and 3
// are given backwards, so that opposite sides run the same way.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/StaticArray.h"

template <class T>
class Points;

template <class T>
class QuadPolygon {
public:
    QuadPolygon() { m_corner.Alloc(0); }
    QuadPolygon(const QuadPolygon& src) : m_polI(src.m_polI), m_pnt(src.m_pnt), m_polpntI(src.m_polpntI)
    {
        m_corner.Alloc(src.m_corner.Count());
        for (int k = 0; k < m_corner.Count(); k++)
            m_corner.GetM(k) = src.m_corner.Get(k);
    }
    QuadPolygon& operator=(const QuadPolygon&) = delete;
    virtual ~QuadPolygon() = default;

    // The mesh point indices along side e, both corners included; edgpnt
    // must be empty.
    void CalcEdgPnts(DynamicArray<int>& edgpnt, int e, bool reverse) const
    {
        ASRT(edgpnt.Count()==0);
        WalkEdg(edgpnt, m_pnt, e, reverse);
    }
    // The same walk over the polygon positions.
    void CalcEdgPolPntI(DynamicArray<int>& edg_polpntI, int e, bool reverse) const
    {
        ASRT(edg_polpntI.Count()==0);
        WalkEdg(edg_polpntI, m_polpntI, e, reverse);
    }
    // The mesh points of corner e and of corner e + 1 (mod 4), in that order.
    void CalcEdgEndPnts(int& first, int& second, int e) const
    {
        first = m_pnt.Get(m_corner.Get(e));
        second = m_pnt.Get(m_corner.Get((e + 1) % 4));
    }
    // Appends 0 and then the running sum of the distances between the listed
    // points: k points give k values.
    static void CalcEdgParams(DynamicArray<T>& params, const Points<T>& store, const DynamicArray<int>& pnts);

    int m_polI = -1;
    StaticArray<int, 4> m_corner;
    DynamicArray<int> m_pnt;
    DynamicArray<int> m_polpntI;

private:
    void WalkEdg(DynamicArray<int>& out, const DynamicArray<int>& loop, int e, bool reverse) const;
};

// The chord-length parameters along side e of quad (through CalcEdgPnts and
// CalcEdgParams) as a new array that the caller owns.
DynamicArray<double>* BuildKnotArray(const QuadPolygon<double>& quad, const Points<double>& store, int edge,
                                     bool reverse);

extern template class QuadPolygon<double>;
