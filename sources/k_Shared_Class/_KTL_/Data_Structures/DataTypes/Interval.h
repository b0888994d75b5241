// Interval: a run of consecutive indices, given by its first index and its
// count. The undefined interval has start -1 and count 0; a defined one (Is)
// has a start other than -1 and at least one index. EndNextI is the index
// behind the last one. Records store it as two int32 in this order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "_KTL_/Lang/Asrt.h"

class Interval {
public:
    Interval() : m_startI(-1), m_count(0) {}
    Interval(int startI, int count) : m_startI(startI), m_count(count) {}

    int StartI() const { return m_startI; }
    int Size() const { return m_count; }
    int Count() const { return m_count; }

    bool Is() const { return m_startI != -1 && m_count > 0; }
    bool IsEmpty() const { return m_count == 0; }
    explicit operator bool() const { return Is(); }

    // Started: the count is not negative, so the end is meaningful.
    bool IsStart() const { return m_count >= 0; }

    int EndNextI() const
    {
        ASRT(IsStart());
        return m_startI + m_count;
    }

    int EndI() const { return m_startI + m_count - 1; }
    // The last index, for a run that may continue past the end of an array of
    // cnt items back to its start.
    int EndI(int cnt) const { return (m_startI + m_count - 1) % cnt; }

    // The first and the last index lie below count.
    bool IsInArr(int count) const { return m_startI < count && m_startI + m_count - 1 < count; }

    int ItemI(int subI) const
    {
        ASRT(subI>=0 && subI<m_count);
        return m_startI + subI;
    }

    // Walks a closed run cyclically.
    int ItemIMod(int subI) const
    {
        ASRT(subI>=0 && m_count>=1);
        return m_startI + subI % m_count;
    }

    // For a run that continues past the end of an array of n items.
    int ItemILoop(int subI, int n) const
    {
        ASRT(subI>=0 && subI<m_count);
        return (m_startI + subI) % n;
    }

    void Incr()
    {
        ASRT(m_count>=0);
        m_count = m_count + 1;
    }

    void Decr(int count)
    {
        ASRT(m_count>=count);
        m_count = m_count - count;
    }

    // Cuts the run so that it ends inside an array of count items.
    void ClampCountEnd(int count)
    {
        ASRT(count>0 && m_startI>=0 && m_startI<count);
        if (m_count > count - m_startI)
            m_count = count - m_startI;
    }

    // Becomes the union of two adjacent runs; an empty side gives the other.
    // Either argument may be this interval itself.
    void AllocLeftRight(const Interval& left, const Interval& right)
    {
        const bool left_empty = left.m_startI == -1 || left.m_count < 1;
        const bool right_empty = right.m_startI == -1 || right.m_count < 1;
        if (left_empty) {
            *this = right_empty ? Interval() : right;
            return;
        }
        if (right_empty) {
            *this = left;
            return;
        }
        ASRT(left.EndNextI()==right.StartI());
        *this = Interval(left.m_startI, left.m_count + right.m_count);
    }

    std::int32_t m_startI;
    std::int32_t m_count;
};

// The records of the point store name it by its second name.
using Interval1D = Interval;

static_assert(sizeof(Interval) == 8);
static_assert(offsetof(Interval, m_startI) == 0 && offsetof(Interval, m_count) == 4);
