#include "Scene/Modules/Choice/Derived/Util/Derived/RegisterUtilCells.h"

#include <initializer_list>

#include "Scene/Modules/Choice/Derived/Util/Derived/Building/AddToLibUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/ArcCutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CircCutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/KnifeUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/LineCutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/PointCutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/RectCutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Debug/HCellVerTestUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/ExplodeUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/JoinUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/MirrorUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/OrbakOptUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/MoveUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/RotateUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ScaleUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Stair/EdgToStairUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/QuadUVUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RandUVUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtil.h"

void RegisterUtilCells(DynamicArray<CellRegistration>& classes)
{
    const std::initializer_list<CellRegistration> mine = {
        CellClass<AddToLibUtil>(),
        CellClass<AddToLibUtil_AddDir>(),
        CellClass<AddToLibUtil_DelDir>(),
        CellClass<AddToLibUtil_DelShape>(),
        CellClass<AddToLibUtil_SaveShape>(),
        CellClass<OrbakOptUtil>(),
        CellClass<MoveUtil>(),
        CellClass<ExplodeUtil>(),
        CellClass<EdgToStairUtil>(),
        CellClass<JoinUtil>(),
        CellClass<MirrorUtil>(),
        CellClass<RotateUtil>(),
        CellClass<ScaleUtil>(),
        CellClass<CutUtil>(),
        CellClass<KnifeUtil>(),
        CellClass<PointCutUtil>(),
        CellClass<LineCutUtil>(),
        CellClass<RectCutUtil>(),
        CellClass<CircCutUtil>(),
        CellClass<ArcCutUtil>(),
        CellClass<UVUtil>(),
        CellClass<UVUtil_NewUvMap>(),
        CellClass<UVUtil_RescanMaterials>(),
        CellClass<RectUVUtil>(),
        CellClass<QuadUVUtil>(),
        CellClass<RandUVUtil>(),
        CellClass<HCellVerTestUtil>(),
        CellClass<HCellVerTestUtil_ExecuteTest>(),
        CellClass<HCellVerTestUtil_OpenLogFile>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}
