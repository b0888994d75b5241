// The old records that the circle-tool primitives share (index 0,
// "ParentName", is Choice's): the old panel and the output kind
// "PolygonsNurbs" of 5.5103 or older, read and dropped.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"
#include "_KTL_/Data_Structures/Cell/CellClassList.h"

inline const s_LegacyRecord kPrimPanelLegacy[] = {
    {1, "Pan", CellKey::ObjPanel, nullptr, -1, 0, -1},
    {2, "PolygonsNurbs", CellKey::ec_PolysType, nullptr, -1, 0, -1},
};
constexpr int kPrimPanelLegacyCount = static_cast<int>(sizeof(kPrimPanelLegacy) / sizeof(kPrimPanelLegacy[0]));
