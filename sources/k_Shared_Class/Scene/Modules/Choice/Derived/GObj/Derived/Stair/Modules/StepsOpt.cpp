#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Modules/StepsOpt.h"

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolParts.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include <cstring>
#include <iterator>

#include "_KTL_/Lang/Asrt.h"

namespace {

// The old beam switch: any value but 0 reads as the first beam kind, which
// the hand-over then puts into Beam.
class OldBeamsBool : public IntCell {
public:
    bool Import(MemBlockReader& reader, double version) override
    {
        if (!IntCell::Import(reader, version))
            return false;
        m_value = m_value != 0 ? 1 : 0;
        return true;
    }
};

struct StepsLegacyRow {
    CsToolParts::LegacyRow row;
    // The target tag and, for the railing's values, its tag in RailPreset;
    // no target: read and dropped.
    const char* target;
    const char* inner;
};

const StepsLegacyRow kStepsLegacy[] = {
    {{"Snap", CellKey::IntCell, StepsOpt::kLegacyVersion}, nullptr, nullptr},
    {{"OrientHV", CellKey::ec_HV, StepsOpt::kLegacyVersion}, nullptr, nullptr},
    {{"ForceStepCount", CellKey::IntCell, StepsOpt::kLegacyVersion}, nullptr, nullptr},
    {{"Count", CellKey::IntCell, StepsOpt::kLegacyVersion}, nullptr, nullptr},
    {{"RailingRight", CellKey::IntCell, StepsOpt::kLegacyVersion}, "LeftRail", nullptr},
    {{"RailingLeft", CellKey::IntCell, StepsOpt::kLegacyVersion}, "RightRail", nullptr},
    {{"RailHigh", CellKey::DistCell, StepsOpt::kLegacyVersion}, "RailPreset", "High"},
    {{"RailLow", CellKey::DistCell, StepsOpt::kLegacyVersion}, "RailPreset", "Low"},
    {{"RailOffset", CellKey::DistCell, StepsOpt::kLegacyVersion}, "RailPreset", "Offset"},
    {{"BeamsBool", CellKey::IntCell, StepsOpt::kLegacyVersion}, "Beam", nullptr},
    {{"BeamsCount", CellKey::IntCell, StepsOpt::kLegacyVersion}, "BeamCount", nullptr},
    {{"BeamsOffset", CellKey::DistCell, StepsOpt::kLegacyVersion}, "BeamOffset", nullptr},
    {{"RailingHeight", CellKey::DistCell, StepsOpt::kOldRailingVersion}, "RailPreset", "High"},
    {{"RailingOffset", CellKey::DistCell, StepsOpt::kOldRailingVersion}, "RailPreset", "Offset"},
};
constexpr int kStepsLegacyCount = static_cast<int>(std::size(kStepsLegacy));

// Names are unique in the table, so the least distance decides alone.
int FindStepsLegacy(const char* name, const std::uint64_t* key, double version, double bound)
{
    CsToolParts::LegacyRow rows[kStepsLegacyCount];
    for (int i = 0; i < kStepsLegacyCount; i++)
        rows[i] = kStepsLegacy[i].row;
    return CsToolParts::FindLegacyRow(rows, kStepsLegacyCount, name, key, version, bound);
}

} // namespace

StepsOpt::~StepsOpt() = default;

void StepsOpt::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index < 0 || index >= kStepsLegacyCount)
        return;
    const StepsLegacyRow& row = kStepsLegacy[index];
    Cell* value = nullptr;
    if (std::strcmp(row.row.name, "BeamsBool") == 0)
        value = new OldBeamsBool();
    else
        value = Cell::Create(row.row.value_key);
    ASRT("Cell not created! Missing Create() function?" && value != nullptr);
    if (row.target == nullptr) {
        holder.MoveObj(new LegacyTag(row.row.name, this, value, row.row.last_version, 0));
        return;
    }
    LegacyTag* tag = new LegacyTag(row.row.name, this, value, row.row.last_version, kLegacyPathVersion);
    TagPath& path = tag->TagPathM();
    path.AddItem(CellSKeyStat(), -1, 0, row.target, 1);
    if (row.inner != nullptr)
        path.AddItem(0, -1, 0, row.inner, 1);
    const char* last = row.inner != nullptr ? row.inner : row.target;
    path.SetLastName(last);
    if (row.inner != nullptr)
        path.SetText("StepsOpt", CellSKeyStat(), row.target, 0, row.inner, 0);
    else
        path.SetText("StepsOpt", CellSKeyStat(), row.target, 0);
    path.SetByName(true);
    holder.MoveObj(tag);
}

int StepsOpt::FindLegacyTag(const char* name, double version, double bound) const
{
    return FindStepsLegacy(name, nullptr, version, bound);
}

int StepsOpt::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return FindStepsLegacy(name, &value_key, version, bound);
}

bool IsToolDepthTypeZero(const StepsOpt& steps)
{
    const Cell* tool = steps.m_stairTool.ObjP();
    if (tool == nullptr || !Cell::IsInherited(tool->CellSKey(), CsTool::CellSKeyStat()))
        return false;
    return static_cast<const CsTool*>(tool)->DepthType().m_value == 0;
}
