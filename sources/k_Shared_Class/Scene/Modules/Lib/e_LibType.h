// e_LibType: a library type, the row of s_lib_type_table (LibTypeTable.h) it
// names. Made from any stored integer of -11 or more as (v + 11) mod 11, so
// that -1 is the shingle-roof presets (10), not "no type": a reader that
// must keep -1 tests for it before converting.
#pragma once

#include <cstdint>

#include "_KTL_/Lang/Asrt.h"

struct e_LibType {
    enum : std::int32_t {
        shape1d,
        shape2d,
        shape3d,
        window,
        door,
        fence,
        column,
        shingle,
        element,
        furniture,
        shingle_roof,
        count,
    };

    explicit e_LibType(int v)
    {
        ASRT(v>=(-e_LibType::count));
        m_value = (v + e_LibType::count) % e_LibType::count;
    }
    operator std::int32_t() const { return m_value; }

    std::int32_t m_value;
};
