// Index: an integer index with an explicit undefined state. -1 is undefined
// (the value after construction), 0 and above a valid index; -2 is accepted as
// neither, and anything below -2 is an error state that every check rejects.
//
// The index is self-mastered: it embeds its own master, so SSlave<Index>
// references follow it and see no object once it is destroyed. A copy takes
// the value only and keeps a master of its own; slaves stay with the original.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Lang/Asrt.h"

class Index {
public:
    Index() : m_index(-1) { thisSM.MoveObjM(this); }
    Index(int v) : Index() { Set(v); }
    Index(const Index& other) : Index() { m_index = other.m_index; }

    Index& operator=(const Index& other)
    {
        m_index = other.m_index;
        return *this;
    }

    virtual bool IsThisSM() const { return true; }
    virtual const SMaster<Index>* ThisSMP() const { return &thisSM; }
    virtual SMaster<Index>* ThisSMMP() { return &thisSM; }
    virtual const SMaster<Index>& ThisSM() const { return thisSM; }
    virtual SMaster<Index>& ThisSMM() { return thisSM; }

    // The own master's destruction takes the index out of its record.
    virtual ~Index() = default;

    void Set(int v)
    {
        m_index = v;
        ASRT(IsErr()==false);
    }

    bool IsErr() const { return m_index < -2; }

    bool Is() const
    {
        ASRT(IsErr()==false);
        return m_index >= 0;
    }

    bool Undefined() const
    {
        ASRT(IsErr()==false);
        return m_index == -1;
    }

    // Only a valid index is a number.
    operator int() const
    {
        ASRT(Is());
        return m_index;
    }

    int Int() const
    {
        ASRT(Is());
        return m_index;
    }

private:
    SMaster<Index> thisSM;
    std::int32_t m_index;
};

// The index's number when it is valid, otherwise its state: -1 undefined, -2
// neither (what streams and tag paths store).
inline std::int32_t IndexValue(const Index& index)
{
    if (index.Is())
        return index.Int();
    return index.Undefined() ? -1 : -2;
}
