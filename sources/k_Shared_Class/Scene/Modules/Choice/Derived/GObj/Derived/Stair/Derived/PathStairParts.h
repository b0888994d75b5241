// PathStairParts: what the stairs drawn with a tool share around their
// temporary builder: the finish of the builder's mesh into the object, and
// the legacy records of the documents up to 5.5103, which kept the panel and
// the height on the stair itself.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolParts.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class GObj;
class LegacyTag;
class Stair;
template <class T>
class SObject;

namespace path_stair {

// The last version whose documents store the old records.
constexpr double kLegacyLastVersion = 5.5103;
// The version as of which the old height's path is resolved.
constexpr double kLegacyPathVersion = 2018.1;

// The builder's surfaces frozen into polygons after the step options'
// "SidesPerSeg" (coplanar ones merged with "Reduce"), its curves and mesh
// appended to obj's; a point that is not finite frees obj's mesh (noted).
void TakeStairMesh(GObj& obj, Stair& stair, double tol);

// The legacy record of index (1 or more) of rows into holder: the row of
// height_index holds the old height and moves it to the tool's "Depth",
// owner (class_name, class_key) -> tool_tag -> "Depth" by names; every
// other row is read and dropped. Nothing for an index beyond the rows.
void AllocLegacyRow(HCell& owner, const CsToolParts::LegacyRow* rows, int count, int index, int height_index,
                    const char* class_name, std::uint64_t class_key, const char* tool_tag,
                    SObject<LegacyTag>& holder);

} // namespace path_stair
