// Small enumerations with an unset value and modular arithmetic. Each holds
// one int32 `e`: a valid value lies in 0 to count - 1, the default is err
// (-1, unset). Building from an int takes it modulo count, so -1 names the
// last value; values below -count are a programming error.
#pragma once

#include <cstdint>

#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

// The bound side of an outline segment: 0 interior, 1 to 4 the sides, 5 to 8
// the same sides marked extended.
struct e_BoundShape
{
    static constexpr std::int32_t count = 9;
    static constexpr std::int32_t err = -1;

    std::int32_t e = err;

    e_BoundShape() = default;

    e_BoundShape(int v)
    {
        ASRT(v>=(-e_BoundShape::count));
        e = (v + count) % count;
    }

    // Marks a side extended; other values stay.
    e_BoundShape& SetExt()
    {
        ASRT(e!=err);
        if (e >= 1 && e <= 4)
            e = e + 4;
        return *this;
    }

    // Takes the extended mark off a side; other values stay.
    e_BoundShape& ClearExt()
    {
        ASRT(e!=err);
        if (e >= 5 && e <= 8)
            e = e - 4;
        return *this;
    }
};

// A corner of a four-sided figure.
struct e_Corn4
{
    static constexpr std::int32_t count = 4;
    static constexpr std::int32_t err = -1;

    std::int32_t e = err;

    e_Corn4() = default;

    e_Corn4(int v)
    {
        ASRT(v>=(-e_Corn4::count));
        e = (v + count) % count;
    }

    // The corner r steps on; r may step back by up to a full turn.
    e_Corn4 operator+(int r) const
    {
        // The checks name the value as the reports show it.
        const int m_value = e;
        ASRT(m_value>=0 && m_value<e_Corn4::count && r>=(-e_Corn4::count));
        return e_Corn4((m_value + r + count) % count);
    }
};

// An edge of a four-sided figure.
struct e_Edg4
{
    static constexpr std::int32_t count = 4;
    static constexpr std::int32_t err = -1;

    std::int32_t e = err;

    e_Edg4() = default;

    e_Edg4(int v)
    {
        ASRT(v>=(-e_Edg4::count));
        e = (v + count) % count;
    }

    e_Edg4& operator++()
    {
        const int m_value = e;
        ASRT(m_value>=0 && m_value<e_Edg4::count);
        e = (m_value + 1) % count;
        return *this;
    }

    // The edge r steps back; a step of more than a turn wraps as often as needed.
    e_Edg4 operator-(int r) const
    {
        const int m_value = e;
        ASRT(m_value>=0 && m_value<e_Edg4::count && r>=(-e_Edg4::count));
        return e_Edg4(((m_value - r) % count + count) % count);
    }

    int operator%(int r) const
    {
        const int m_value = e;
        ASRT(m_value>=0 && m_value<e_Edg4::count && r> 0);
        return m_value % r;
    }
};

static_assert(sizeof(e_BoundShape) == 4 && sizeof(e_Corn4) == 4 && sizeof(e_Edg4) == 4);
