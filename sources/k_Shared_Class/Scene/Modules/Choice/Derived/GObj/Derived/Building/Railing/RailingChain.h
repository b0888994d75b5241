// What the railing generator's steps share: appending segments to a chain
// and the chain's lengths.
#pragma once

#include <cmath>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"

// The chain takes seg over.
inline void AppendRailSeg(Container<BaseSegment<double>>& chain, BaseSegment<double>* seg)
{
    chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, seg, 4);
}

// A free copy of every segment of src, appended to out.
inline void AppendRailCopies(Container<BaseSegment<double>>& out, const Container<BaseSegment<double>>& src)
{
    for (int i = 0; i < src.Count(); i++) {
        BaseSegment<double>* copy = src.Get(i).Clone();
        copy->ResetPntI();
        AppendRailSeg(out, copy);
    }
}

// Every control point of the chain is finite.
inline bool RailChainFinite(const Container<BaseSegment<double>>& chain)
{
    for (int i = 0; i < chain.Count(); i++)
        for (int k = 0; k < chain.Get(i).Count(); k++) {
            if (!chain.Get(i).CalcCP(k).IsFinite())
                return false;
        }
    return true;
}

inline double RailChainLength(const Container<BaseSegment<double>>& chain)
{
    double len = 0;
    for (int i = 0; i < chain.Count(); i++)
        len += chain.Get(i).CalcLength();
    return len;
}

// A straight free segment from a to b.
BaseSegment<double>* NewRailLine(const Vec3<double>& a, const Vec3<double>& b);
// A free segment of its own equal to seg, its source index kept: the
// offset routine's segments refer to their source chain, which these
// outlive.
BaseSegment<double>* DetachedRailSeg(const BaseSegment<double>& seg);

inline constexpr double kRailOneDegree = 0.017453292519943295;
// More sub-rails or sub-posts than this in one element step would ask for
// millions of sweeps: the step builds none and notes why.
inline constexpr int kRailMaxElements = 10000;
