// IterPosDistFunctor<T>: one sample of a minimum search over a parameter (the
// item of IterateClass::Iterate5PntMin). It holds the outcome of its last
// evaluation: the position found, the distance-like value to minimise and the
// parameter. The searches derive from it: a derived functor adds what it
// measures against (segment, target, the search's shared bound) and owns none
// of it.
//
// Assigning one sample to another moves the outcome only: position, distance
// and t, never what a derived functor measures against, and nothing is
// evaluated. The search moves samples through this assignment.
#pragma once

#include "_KTL_/Geometry/Vec.h"

template <class T>
class IterPosDistFunctor
{
public:
    Vec3<T> m_pos;
    T m_dist{};
    T m_t{};

    IterPosDistFunctor() = default;
    IterPosDistFunctor(const IterPosDistFunctor&) = default;
    // By components: the samples of a search are distinct objects, and a
    // move is the step of every pass.
    IterPosDistFunctor& operator=(const IterPosDistFunctor& b)
    {
        SetPos(b.m_pos);
        m_dist = b.m_dist;
        m_t = b.m_t;
        return *this;
    }

    void SetPos(const Vec3<T>& p)
    {
        m_pos.x = p.x;
        m_pos.y = p.y;
        m_pos.z = p.z;
    }
    virtual ~IterPosDistFunctor() {}

    // Stores t and evaluates position and distance there.
    virtual void Calc(T t) = 0;

    // This sample and other are the ends of an interval: true while the
    // interval may still hold a value better than those found so far. A
    // search's functors share the bound this test tightens.
    virtual bool IsBubbleInBound(const IterPosDistFunctor& other) const = 0;

    // True when this sample is preferred to other.
    virtual bool IsBetter(const IterPosDistFunctor& other) const = 0;
};
