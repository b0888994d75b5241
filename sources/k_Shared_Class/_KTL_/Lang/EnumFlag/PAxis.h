// The projection kind of a view: 0 to 5 the orthographic views (two per
// coordinate axis, the axis being the code modulo 3), 6 perspective, 7 the
// other parallel view. A default value is unset (err); asking a projection
// question of an unset value is a programming error.
#pragma once

#include <cstdint>

#include "_KTL_/Lang/Asrt.h"

struct e_PAxis
{
    static constexpr std::int32_t count = 8;
    static constexpr std::int32_t err = -1;

    std::int32_t e = err;

    e_PAxis() = default;

    // Negative values count back from the end, so -1 names the last kind.
    e_PAxis(int v)
    {
        ASRT(v>=(-e_PAxis::count));
        e = (v + count) % count;
    }

    bool Is() const { return e != err; }

    bool operator==(const e_PAxis& b) const { return e == b.e; }
    bool operator!=(const e_PAxis& b) const { return e != b.e; }

    bool IsOrtho() const
    {
        ASRT(e!=err);
        return e >= 0 && e <= 5;
    }

    bool IsPersp() const
    {
        ASRT(e!=err);
        return e == 6;
    }

    bool IsPerspIso() const
    {
        ASRT(e!=err);
        return e == 6 || e == 7;
    }

    // The coordinate axis (0 X, 1 Y, 2 Z) an orthographic view looks along.
    int OrthoAxis() const
    {
        ASRT(IsOrtho());
        return e % 3;
    }

    // The two world components (0 X, 1 Y, 2 Z) that span an orthographic
    // view's plane, lower first: Y and Z for 0 and 3, X and Z for 1 and 4, X
    // and Y for 2 and 5. A perspective or parallel view spans no plane; its
    // codes answer X for both, which no measure over a plane asks for.
    int IndexX() const
    {
        ASRT(e!=err);
        static constexpr int first[count] = {1, 0, 0, 1, 0, 0, 0, 0};
        return first[e];
    }
    int IndexY() const
    {
        ASRT(e!=err);
        static constexpr int second[count] = {2, 2, 1, 2, 2, 1, 0, 0};
        return second[e];
    }
};

static_assert(sizeof(e_PAxis) == 4);
