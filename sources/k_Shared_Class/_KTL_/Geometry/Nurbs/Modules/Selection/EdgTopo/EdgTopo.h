// The selection records of the edge editors. The edge reference EdgTopo
// (element, loop, edge, orientation) is the element interface's own position
// record and lives there; this header adds the editors' edge table entry.
//
// EtpI: one entry per edge of an element, 8 bytes: the selection index of the
// edge (-1 when the edge is not selected), then its mark (1 selected, 0 not).
// An element's table has Element::CalcElemEdgCount entries, its edges
// numbered loop after loop.
#pragma once

#include <cstddef>
#include <cstdint>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"
#include "_KTL_/Lang/Asrt.h"

struct EtpI {
    std::int32_t m_etpI = -1;
    std::int32_t m_mark = 0;

    EtpI() = default;
    EtpI(int etpI, int mark) : m_etpI(etpI), m_mark(mark) {}

    bool Is() const { return m_etpI >= 0; }
    int Index() const
    {
        ASRT(Is());
        return m_etpI;
    }
    bool IsSel() const { return m_mark == 1; }
};

static_assert(sizeof(EtpI) == 8 && offsetof(EtpI, m_mark) == 4);
