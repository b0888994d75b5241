// StepsOpt: the steps of a stair, the value of a stair's and of the option
// tree's "Steps" tag: the kind of step, the step sizes, platforms, railing
// and beams. The tag names, order and value classes are the stored format of
// stairs and of the options file.
//
// m_stairTool follows the construction tool of the stair that owns the block
// (set when the stair connects to the options); the blocks of the option
// tree, of the utility and of a builder's copy leave it empty. The builder
// tells a chain stair and a flat (2D) one by it.
//
// Data up to 5.5103 (5.2036 for two railing records) kept records of other
// names: legacy tags 0 to 13 carry them into the current tags, the two
// railing sides crosswise, or read and drop them. The old integer
// "BeamsBool" turns beams on as the first beam kind: old stairs keep their
// beams.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

class NumPanel;
struct s_PanGenHelper;

class StepsOpt : public HCell {
    CELL_HEAD_CLASS(StepsOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(592, Base, Geometry, ec_PolysType, 0, 0)
    TAG_VALUE(593, 592, Reduce, IntCell, 0, 0)
    TAG_VALUE(594, 593, SidesPerSeg, IntCell, 4, 4)
    TAG_VALUE(595, 594, Type, ec_StepsType, 0, 0)
    TAG_VALUE(596, 595, Platf, ec_StairPlatf, 0, 0)
    TAG_VALUE(597, 596, StepDepth, DistCell, 0.3, 0.3)
    TAG_VALUE(598, 597, StepOffset, DistCell, 0.0, 0.0)
    TAG_VALUE(599, 598, StepHeight, DistCell, 0.15, 0.15)
    TAG_VALUE(600, 599, Thickness, DistCell, 0.05, 0.05)
    TAG_VALUE(601, 600, Rail, ec_StairRail, 0, 0)
    TAG_VALUE(602, 601, LeftRail, IntCell, 1, 1)
    TAG_VALUE(603, 602, RightRail, IntCell, 1, 1)
    TAG_GROUP(604, 603, RailPreset, PopupRailingObjOpt)
    TAG_VALUE(605, 604, Beam, ec_StairBeam, 0, 0)
    TAG_VALUE(606, 605, BeamCount, IntCell, 1, 1)
    TAG_VALUE(607, 606, BeamOffset, DistCell, 0.0, 0.0)
    TAGS_BLOCK_END(607)

    StepsOpt() { AllocTags(); }
    ~StepsOpt() override;

    // The values of Type, Rail and Beam.
    enum : std::int32_t { kBox = 0, kSlab = 1, kSteps = 2 };
    enum : std::int32_t { kRailNone = 0, kRailCurve = 1, kRailSurface = 2, kRailPreset = 3, kRailChildren = 4 };

    // The pop-up labels of Type, Platf, Rail and Beam, in value order.
    static constexpr const char* kTypeLabels[3] = {"Box", "Slab", "Steps"};
    static constexpr const char* kPlatfLabels[4] = {"None", "Corner", "Even", "Odd"};
    static constexpr const char* kRailLabels[5] = {"None", "Curve", "Surface", "Preset", "Children"};
    static constexpr const char* kBeamLabels[3] = {"None", "Curve", "Surface"};

    // The last versions whose data held the old records.
    static constexpr double kLegacyVersion = 5.5103;
    static constexpr double kOldRailingVersion = 5.2036;
    static constexpr double kLegacyPathVersion = 2018.1;

    // The block index of the tag of that name; -1 for a name the block lacks.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }

    // The step rows of a stair panel under the helper's parent: the kind,
    // sizes and snap of the steps, then the railing; the platform and the
    // sides per segment only as flagged (StepsOptPanel.cpp).
    static void AddStepsPanel(NumPanel& panel, s_PanGenHelper& pan_gen_helper, bool showPlatform, bool showSidesPerSeg);

    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;

    // The construction tool of the owning stair; empty elsewhere.
    SSlave<Cell> m_stairTool;
};

// Whether the block follows a construction tool whose "DepthType" is 0
// (flat); false without a tool.
bool IsToolDepthTypeZero(const StepsOpt& steps);
