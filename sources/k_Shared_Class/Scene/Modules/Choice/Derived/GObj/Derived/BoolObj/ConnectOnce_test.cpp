// The host reads a stored object into a node that its binding has already
// connected to the option tree: every object connects once, a second
// connection changes nothing.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/ElementObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FenceObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/LineRailingObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/StairRailingObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WinDoorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/BoxObj/BoxObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcsecObj/ArcsecObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CylObj/CylObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PipeObj/PipeObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/SphObj/SphObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ExtendRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/NGonRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RectRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ShinglesObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/ArcStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/SpiralStairObj.h"
#include "testing/HostModule.h"

namespace ConnectOnce_test {

using orbak_testing::Module;

template <class T>
std::unique_ptr<GObj> Make()
{
    return std::make_unique<T>();
}

TEST(ConnectOnce, ASecondConnectionChangesNothing)
{
    Module();
    const struct {
        const char* name;
        std::unique_ptr<GObj> (*make)();
    } classes[] = {
        {"BoxObj", &Make<BoxObj>}, {"SphObj", &Make<SphObj>}, {"ArcsecObj", &Make<ArcsecObj>}, {"PipeObj", &Make<PipeObj>},           {"CylObj", &Make<CylObj>},           {"WallObj", &Make<WallObj>},
        {"FloorObj", &Make<FloorObj>},       {"ElementObj", &Make<ElementObj>},   {"FenceObj", &Make<FenceObj>},
        {"RectRoofObj", &Make<RectRoofObj>}, {"NGonRoofObj", &Make<NGonRoofObj>}, {"LineRoofObj", &Make<LineRoofObj>},
        {"LineRailingObj", &Make<LineRailingObj>}, {"StairRailingObj", &Make<StairRailingObj>},
        {"WinDoorObj", &Make<WinDoorObj>},
        {"AutoRoofObj", &Make<AutoRoofObj>}, {"ExtendRoofObj", &Make<ExtendRoofObj>}, {"WindowObj", &Make<WindowObj>},
        {"ShinglesObj", &Make<ShinglesObj>},
        {"RectStairObj", &Make<RectStairObj>},
        {"ArcStairObj", &Make<ArcStairObj>}, {"SpiralStairObj", &Make<SpiralStairObj>},
        {"LineStairObj", &Make<LineStairObj>},
    };
    for (const auto& c : classes) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GObj> obj = c.make();
        obj->ConnectOpt();
        ASSERT_TRUE(obj->IsConnected());
        const int roots = obj->PanM().Roots().Count();
        obj->ConnectOpt();
        EXPECT_EQ(obj->PanM().Roots().Count(), roots);
    }
}

}  // namespace ConnectOnce_test
