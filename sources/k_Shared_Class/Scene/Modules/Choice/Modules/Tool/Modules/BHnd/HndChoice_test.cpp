#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/HndChoice.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/FakeCamera.h"
#include "testing/OptTesting.h"
#include "testing/RecordingViewport.h"

namespace HndChoice_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

// A handle the nearest-handle choice takes (the base one it leaves out).
class NearHnd : public Hnd {
public:
    NearHnd(const Vec3<double>& p, int priority) : Hnd(p) { SetPriority(priority); }
    bool IsSnapHnd(int) const override { return false; }
};

// A front view (or a perspective one) of pixel size 0.01 looking down -z, the
// cursor over the origin; the work plane z = 0.
class HndChoiceTest : public ::testing::Test {
protected:
    void View(int kind)
    {
        vp.SetProj(e_PAxis(kind));
        vp.SetPixSize(0.01);
        vp.SetCameraRay(BRay<double>(Vec3<double>(0, 0, 10), Vec3<double>(0, 0, -1)));
        ev.AimAt(Vec3<double>());
        ucs.SetActive(false);
        ucs.Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>()));
    }
    Hnd& Add(const Vec3<double>& p, int priority)
    {
        own.push_back(std::make_unique<NearHnd>(p, priority));
        list.AddNew(16) = own.back().get();
        return *own.back();
    }
    const Hnd* Grip(int view = 1)
    {
        CalcSnapToGrip(active, list, ev, view);
        return active.ObjP();
    }
    const Hnd* Nearest()
    {
        CalcSnapToNearest(active, list, ev, ucs);
        return active.ObjP();
    }

    LiveOpt opt;
    RecordingViewport vp;
    FakeCameraEvent ev{&vp, Vec3<double>(0, 0, 10)};
    Ucs ucs;
    std::vector<std::unique_ptr<Hnd>> own;
    Container<SSlave<Hnd>> list;
    SSlave<Hnd> active;
};

} // namespace

// Among gripped handles the highest priority wins whatever the order; equal
// priorities go to the first.
TEST_F(HndChoiceTest, GripTakesTheHighestPriorityThenTheFirst)
{
    View(2);
    struct Case {
        int first, second, winner;
    } const cases[] = {{0, 3, 1}, {3, 0, 0}, {2, 2, 0}};
    for (const Case& c : cases) {
        own.clear();
        list.DeleteItems();
        const Hnd* h[2] = {&Add(Vec3<double>(0.01, 0, 0), c.first), &Add(Vec3<double>(0.01, 0, 0), c.second)};
        EXPECT_EQ(Grip(), h[c.winner]);
    }
    // An empty list clears the active handle.
    own.clear();
    list.DeleteItems();
    EXPECT_EQ(Grip(), nullptr);
}

// Axis views grip within a square, its edge included; perspective within a
// circle, its edge left out; a passive handle never.
TEST_F(HndChoiceTest, GripRadiusBySquareOrCircle)
{
    const double r = 0.01 * 20;
    struct Case {
        const char* what;
        int kind;
        Vec3<double> at;
        bool active, gripped;
    } const cases[] = {
        {"axis view, the square's corner", 2, {r, r, 3}, true, true},
        {"axis view, beyond it", 2, {r * 1.0001, 0, 0}, true, false},
        {"perspective, on the circle", 6, {r, 0, 0}, true, false},
        {"perspective, inside", 6, {0.9 * r, 0, 0}, true, true},
        {"passive", 2, {0, 0, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        own.clear();
        list.DeleteItems();
        View(c.kind);
        ASSERT_EQ(vp.GripSize(), r);
        Hnd& h = Add(c.at, 0);
        h.SetActive(c.active);
        EXPECT_EQ(Grip() != nullptr, c.gripped);
    }
    own.clear();
    list.DeleteItems();
    Add(Vec3<double>(), 0);
    FakeCameraEvent blind(nullptr, Vec3<double>(0, 0, 10));
    EXPECT_ASRT(CalcSnapToGrip(active, list, blind, 1), "CalcSnapToGrip", "IsViewport()");
}

// The nearest handle to the cursor ray; among equals the highest priority,
// then the first in the order the swap-removal leaves; passive handles and
// those that choose not to be near are left out.
TEST_F(HndChoiceTest, NearestByDistanceThenPriority)
{
    View(2);
    const Hnd& far = Add(Vec3<double>(3, 0, 0), 9);
    const Hnd& b = Add(Vec3<double>(1, 0, 0), 0);
    const Hnd& c = Add(Vec3<double>(0, 1, 0), 0);
    // The far pair is overwritten by c: c now comes before b.
    EXPECT_EQ(Nearest(), &c);
    EXPECT_NE(Nearest(), &far);
    active = nullptr;
    own[1]->SetPriority(1);
    EXPECT_EQ(Nearest(), &b);
    active = nullptr;
    own[1]->Deactivate();
    own[2]->Deactivate();
    EXPECT_EQ(Nearest(), &far);
    // An active handle that measures depth stays.
    active = own[1].get();
    EXPECT_EQ(Nearest(), own[1].get());
    // The base handle is never near.
    active = nullptr;
    own.clear();
    list.DeleteItems();
    auto plain = std::make_unique<Hnd>(Vec3<double>());
    list.AddNew(16) = plain.get();
    EXPECT_EQ(Nearest(), nullptr);
    list.DeleteItems();
    list.AddNew(16);
    EXPECT_ASRT(Nearest(), "CalcSnapToNearest", "hnd[i].IsObj()");
}

} // namespace HndChoice_test
