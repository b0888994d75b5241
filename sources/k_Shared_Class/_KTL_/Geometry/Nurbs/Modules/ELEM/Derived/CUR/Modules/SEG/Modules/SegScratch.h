// SegScratchT<T>: the per-thread parameter list of the segment kernel, one
// DynamicArray<T> per real type and thread, created empty on first use in a
// thread and freed when the thread ends. Its contents mean something only
// while one borrower holds it: refilled by every user, never shrunk.
//
// The list is lent through this guard, one loan at a time. A second loan on
// the same thread while the first is out would have two users refill one
// list, so it stops; threads never share a list and take no lock.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class SegScratchT {
public:
    SegScratchT() : m_slot(Slot())
    {
        ASRT(m_slot.m_lent==false);
        m_slot.m_lent = true;
    }
    ~SegScratchT() { m_slot.m_lent = false; }

    SegScratchT(const SegScratchT&) = delete;
    SegScratchT& operator=(const SegScratchT&) = delete;

    DynamicArray<T>& List() { return m_slot.m_list; }

    // The list of this thread is out on loan.
    static bool IsLent() { return Slot().m_lent; }

private:
    struct Rec {
        DynamicArray<T> m_list;
        bool m_lent = false;
    };

    static Rec& Slot()
    {
        static thread_local Rec rec;
        return rec;
    }

    Rec& m_slot;
};
