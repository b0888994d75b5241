#include "Scene/Modules/Lib/Presets/ShinglesPresetCell.h"

#include "_KTL_/Lang/Asrt.h"

const Tag& ShinglesPresetCell::RealTag(int i) const
{
    ASRT(i >= 0 && i < kReals);
    const Tag* const tags[kReals] = {&OverlayXTag(),     &DriftXTag(),       &OverhangXTag(),  &OverlayYTag(),
                                     &OverhangYTag(),    &OverlayTopTag(),   &OverhangTopTag(), &OffsetTopTag(),
                                     &OverlaySlopeTag(), &OffsetSlopeTag(),  &OverlayBargeTag(),
                                     &OverhangBargeTag(), &OffsetBargeTag(), &InnerOffsetTag()};
    return *tags[i];
}

double ShinglesPresetCell::Real(int i) const { return RealTag(i).CellT<DblCell>().m_value; }

DblCell& ShinglesPresetCell::RealDirt(int i)
{
    // The tag is this cell's own; only the lookup is shared with Real.
    return const_cast<Tag&>(RealTag(i)).CellTDirt<DblCell>();
}
