#include "Scene/Modules/Choice/Derived/Util/Derived/RegisterUtilCells.h"

#include <initializer_list>

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/ArcCutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CircCutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/KnifeUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/LineCutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/PointCutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/RectCutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/ExplodeUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/JoinUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/MirrorUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/OrbakOptUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/MoveUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/RotateUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ScaleUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Stair/EdgToStairUtil.h"

void RegisterUtilCells(DynamicArray<CellRegistration>& classes)
{
    const std::initializer_list<CellRegistration> mine = {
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
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}
