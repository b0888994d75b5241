// What the concrete construction tools share beyond CsTool: the coincidence
// of two handle positions, the reading of the base's drag answer, a new
// handle into its slot, the search of a legacy table and the old depth
// "SizeZ" that now lives in the base's "Depth", and the depth rows of the
// tools' panel sections.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/CsHnd.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/Vec.h"

class NumPanel;
struct s_PanGenHelper;

namespace CsToolParts {

// Each coordinate within the single-precision 1e-5.
bool Coincide(const Vec3<double>& a, const Vec3<double>& b);

// The base's drag answer: 0 the active handle moved; -1 is never answered.
bool IsNone(int e);

// The new handle at the tool CS origin (position and drag start) into its
// empty slot and the tool's handle list.
CsHnd& MakeHnd(CsTool& tool, SObject<CsHnd>& slot, std::int32_t id, std::int32_t flags);

struct LegacyRow {
    const char* name;
    std::uint64_t value_key;
    double last_version;
};

// The row written for the oldest version range that still covers the data:
// the least distance from the data's version up to a row's last version,
// below bound; -1 when none. Without value_key any value class matches.
int FindLegacyRow(const LegacyRow* rows, int count, const char* name, const std::uint64_t* value_key, double version,
                  double bound);

// The old depth "SizeZ" (a distance), read into the base's "Depth" as the
// layout of target_version has it.
LegacyTag* NewSizeZTag(HCell* owner, double last_version, double target_version);

// The depth switch and, enabled in 3D only, the depth: the base's
// "DepthType" and "Depth".
void AddDepthRows(NumPanel& panel, s_PanGenHelper& gen);

} // namespace CsToolParts
