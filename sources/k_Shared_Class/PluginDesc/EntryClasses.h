// Every entry class of the description table that exists, one line each
// under its header: ORBAK_ENTRY_CLASS(X). From the line and the entry's row
// of PluginDescList.h follow its host classes (EntryHostClasses.h) and its
// registrations (RegisterPlugins), in table order; a row without a line
// registers nothing.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/CellClassList.h"

// The core class of the entry whose class key is Key; void while it has
// no line here.
template <std::uint64_t Key>
struct EntryClassOf {
    using Type = void;
};

#define ORBAK_ENTRY_CLASS(X)                \
    template <>                             \
    struct EntryClassOf<CellKey::X> {       \
        using Type = X;                     \
    };

#include "Scene/Modules/Cmd/Derived/Web/WebCmd.h"
ORBAK_ENTRY_CLASS(WebSupportCmd)
ORBAK_ENTRY_CLASS(WebForumCmd)
#include "Scene/Modules/Cmd/Derived/Option/OptionCmd.h"
ORBAK_ENTRY_CLASS(ResetOptCmd)
ORBAK_ENTRY_CLASS(AutoUcsCmd)
ORBAK_ENTRY_CLASS(FixUcsCmd)
ORBAK_ENTRY_CLASS(GridCmd)
#include "Scene/Modules/Cmd/Derived/Hierarchy/HierarchyCmd.h"
ORBAK_ENTRY_CLASS(ConvertCmd)
ORBAK_ENTRY_CLASS(CollapseCmd)
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
ORBAK_ENTRY_CLASS(OrbakObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/BoxObj/BoxObj.h"
ORBAK_ENTRY_CLASS(BoxObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CylObj/CylObj.h"
ORBAK_ENTRY_CLASS(CylObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/SphObj/SphObj.h"
ORBAK_ENTRY_CLASS(SphObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcsecObj/ArcsecObj.h"
ORBAK_ENTRY_CLASS(ArcsecObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PipeObj/PipeObj.h"
ORBAK_ENTRY_CLASS(PipeObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"
ORBAK_ENTRY_CLASS(WallObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
ORBAK_ENTRY_CLASS(FloorObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"
ORBAK_ENTRY_CLASS(WindowObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/ElementObj.h"
ORBAK_ENTRY_CLASS(ElementObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FenceObj.h"
ORBAK_ENTRY_CLASS(FenceObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RectRoofObj.h"
ORBAK_ENTRY_CLASS(RectRoofObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObj.h"
ORBAK_ENTRY_CLASS(LineRoofObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/NGonRoofObj.h"
ORBAK_ENTRY_CLASS(NGonRoofObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/LineRailingObj.h"
ORBAK_ENTRY_CLASS(LineRailingObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/StairRailingObj.h"
ORBAK_ENTRY_CLASS(StairRailingObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WinDoorObj.h"
ORBAK_ENTRY_CLASS(WinDoorObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObj.h"
ORBAK_ENTRY_CLASS(AutoRoofObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ExtendRoofObj.h"
ORBAK_ENTRY_CLASS(ExtendRoofObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ShinglesObj.h"
ORBAK_ENTRY_CLASS(ShinglesObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"
ORBAK_ENTRY_CLASS(RectStairObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObj.h"
ORBAK_ENTRY_CLASS(LineStairObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/ArcStairObj.h"
ORBAK_ENTRY_CLASS(ArcStairObj)
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/SpiralStairObj.h"
ORBAK_ENTRY_CLASS(SpiralStairObj)
#include "Scene/Modules/Choice/Derived/Util/Derived/OrbakOptUtil.h"
ORBAK_ENTRY_CLASS(OrbakOptUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/Stair/EdgToStairUtil.h"
ORBAK_ENTRY_CLASS(EdgToStairUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/JoinUtil.h"
ORBAK_ENTRY_CLASS(JoinUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/Building/AddToLibUtil.h"
ORBAK_ENTRY_CLASS(AddToLibUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/MoveUtil.h"
ORBAK_ENTRY_CLASS(MoveUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/RotateUtil.h"
ORBAK_ENTRY_CLASS(RotateUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ScaleUtil.h"
ORBAK_ENTRY_CLASS(ScaleUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/MirrorUtil.h"
ORBAK_ENTRY_CLASS(MirrorUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/KnifeUtil.h"
ORBAK_ENTRY_CLASS(KnifeUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/PointCutUtil.h"
ORBAK_ENTRY_CLASS(PointCutUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/LineCutUtil.h"
ORBAK_ENTRY_CLASS(LineCutUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/RectCutUtil.h"
ORBAK_ENTRY_CLASS(RectCutUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CircCutUtil.h"
ORBAK_ENTRY_CLASS(CircCutUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/ArcCutUtil.h"
ORBAK_ENTRY_CLASS(ArcCutUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVUtil.h"
ORBAK_ENTRY_CLASS(RectUVUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/QuadUVUtil.h"
ORBAK_ENTRY_CLASS(QuadUVUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RandUVUtil.h"
ORBAK_ENTRY_CLASS(RandUVUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/ExplodeUtil.h"
ORBAK_ENTRY_CLASS(ExplodeUtil)
#include "Scene/Modules/Choice/Derived/Util/Derived/Debug/HCellVerTestUtil.h"
ORBAK_ENTRY_CLASS(HCellVerTestUtil)

#undef ORBAK_ENTRY_CLASS
