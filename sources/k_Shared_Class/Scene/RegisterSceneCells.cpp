#include "Scene/RegisterSceneCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/CloneObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/ArrayCloneOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/LineCloneOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/PointCloneOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/RadialCloneOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/SurfaceCloneOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistSize1D.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/UnitsData.h"
#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"
#include "Scene/Modules/Lib/Lib.h"
#include "Scene/Modules/Lib/Modules/Derived/DirFile/LibDir.h"
#include "Scene/Modules/Lib/Modules/LibItem.h"
#include "Scene/Modules/Opt/Modules/GlobalOpt.h"
#include "Scene/Modules/Opt/Modules/ModifyOpt.h"
#include "Scene/Modules/Opt/Modules/SnapOpt.h"

void RegisterSceneCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<ArrayCloneOpt>(),
        CellClass<AutoParentOpt>(),
        CellClass<CloneCollOpt>(),
        CellClass<CloneRailOpt>(),
        CellClass<CloneRandOpt>(),
        CellClass<CloneSrcOpt>(),
        CellClass<DistCell>(),
        CellClass<DistSize1D>(),
        CellClass<GlobalOpt>(),
        CellClass<Lib>(),
        CellClass<LibDir>(),
        CellClass<LibItem>(),
        CellClass<LineCloneOpt>(),
        CellClass<PointCloneOpt>(),
        CellClass<PortAxisOpt>(),
        CellClass<RadialCloneOpt>(),
        CellClass<SnapOpt>(),
        CellClass<SurfaceCloneOpt>(),
        CellClass<UnitsData>(),
        AncestryClass<ModifyOpt>(),
        AncestryClass<VaultOpt>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 32);
}
