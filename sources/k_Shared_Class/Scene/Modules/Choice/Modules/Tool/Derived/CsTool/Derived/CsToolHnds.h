// The handles the construction tools own: each held by one SObject of the
// tool and followed from the tool's handle list.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/CsHnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/UcsConstr.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

namespace cs_tool_hnds {

// h becomes holder's handle (which must be empty) and the last of the
// tool's list; answers it.
inline Hnd& Own(BTool& tool, SObject<Hnd>& holder, Hnd* h)
{
    ASRT(holder.IsEmpty());
    holder.MoveObj(h);
    tool.m_hnd.m_array =
        MoveItemToCont(tool.m_hnd.m_array, tool.m_hnd.m_count, tool.m_hnd.m_count_mem, new SSlave<Hnd>(h), 16);
    return *h;
}

// A tool handle at p, as position and drag start.
inline Hnd& OwnCs(CsTool& tool, SObject<Hnd>& holder, const Vec3<double>& p, std::int32_t flags,
                  std::int32_t priority)
{
    return Own(tool, holder, new CsHnd(p, tool, flags, priority));
}

// h turns about pivot.
inline void Pivot(Hnd& h, Hnd& pivot)
{
    h.MoveConstr(new PivConstr(pivot));
}

inline const Vec3<double>& Pos(const SObject<Hnd>& h)
{
    return h.Obj().Pos();
}

// The handles deleted in the order given, then their links dropped from
// the tool's list.
inline void Free(BTool& tool, std::initializer_list<SObject<Hnd>*> holders)
{
    for (SObject<Hnd>* h : holders)
        h->ResetObj();
    tool.DropDeadHnds();
}

// Only finite positions are taken: a typed value beyond the doubles' reach
// keeps the handle where it was.
inline void MoveTo(Hnd& h, const Vec3<double>& p)
{
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
        h.SetPos(p);
}

// The held handle, null when none.
inline const Hnd* Ptr(const SObject<Hnd>& h)
{
    return h.IsObj() ? &h.Obj() : nullptr;
}

} // namespace cs_tool_hnds
