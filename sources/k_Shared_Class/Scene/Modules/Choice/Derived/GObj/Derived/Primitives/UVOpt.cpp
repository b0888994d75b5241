#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"

#include <cstring>

#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"

void UVOpt::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index != 0)
        return;
    // Target version 0: the value is read and dropped.
    holder.MoveObj(new LegacyTag("Constr", this, new IntCell(), kConstrLastVersion, 0));
}

int UVOpt::FindLegacyTag(const char* name, double version, double bound) const
{
    const double d = kConstrLastVersion - version;
    return std::strcmp(name, "Constr") == 0 && d >= 0 && d < bound ? 0 : -1;
}

int UVOpt::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return value_key == IntCell::CellSKeyStat() ? FindLegacyTag(name, version, bound) : -1;
}

void UVOpt::GetUVParams(const UVOpt& uv, UVParams& out)
{
    out.active = uv.Active().m_value;
    out.real_world = uv.RealWorld().m_value;
    out.stretch_mode = uv.StretchMode().m_value;
    out.size_u = uv.SizeU().m_value;
    out.size_v = uv.SizeV().m_value;
    out.ratio = uv.Ratio().m_value;
}
