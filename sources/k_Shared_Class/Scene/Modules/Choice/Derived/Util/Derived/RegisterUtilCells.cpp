#include "Scene/Modules/Choice/Derived/Util/Derived/RegisterUtilCells.h"

#include <initializer_list>

#include "Scene/Modules/Choice/Derived/Util/Derived/Building/AddToLibUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Debug/HCellVerTestUtil.h"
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
        CellClass<HCellVerTestUtil>(),
        CellClass<HCellVerTestUtil_ExecuteTest>(),
        CellClass<HCellVerTestUtil_OpenLogFile>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}
