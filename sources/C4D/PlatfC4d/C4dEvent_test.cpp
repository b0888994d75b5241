#include "C4D/PlatfC4d/C4dEvent.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dViewport.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sim/Views.h"
#include "platform/system/PlatformScript.h"
#include "testing/HostModule.h"

namespace C4dEvent_test {

namespace {

using orbak_host::Document;
using orbak_host::Node;
using orbak_host::Out;
using orbak_host::View;
using orbak_host::ViewCamera;
using orbak_testing::CallsSince;
using orbak_testing::H;

constexpr CGKeyCode kShiftKey = 56;
constexpr CGKeyCode kControlKey = 59;
constexpr CGKeyCode kOptionKey = 58;

// A document with a front view at 0.01 units a pixel and two objects.
struct Doc {
    explicit Doc(const char* name) : doc(H().NewDocument(name))
    {
        ViewCamera camera;
        orbak_host::AxisCamera(CAMERA_FRONT, camera);
        camera.scale = 0.01;
        camera.eye = {0, 0, -50};
        view.camera = camera;
        view.code = CAMERA_FRONT;
        view.is_default = false;
        H().InsertObject(doc, a, nullptr, nullptr);
        H().InsertObject(doc, b, nullptr, a);
    }
    BaseDocument* Bdoc() const { return Out<BaseDocument>(doc); }
    BaseDraw* Bd() { return reinterpret_cast<BaseDraw*>(&view); }

    Document* doc;
    View& view = orbak_host::ViewOf(H(), doc);
    Node* a = H().NewObject(Onull, "a");
    Node* b = H().NewObject(Onull, "b");
};

std::vector<std::string> SnapCalls(std::size_t mark)
{
    std::vector<std::string> out;
    for (const std::string& call : CallsSince(mark))
        if (call.compare(0, 10, "SnapCore::") == 0)
            out.push_back(call.substr(0, call.find('(')));
    return out;
}

struct Keys {
    Keys(bool shift, bool ctrl, bool option = false)
    {
        orbak_platform::SetKeyDown(kShiftKey, shift);
        orbak_platform::SetKeyDown(kControlKey, ctrl);
        orbak_platform::SetKeyDown(kOptionKey, option);
    }
    ~Keys() { orbak_platform::ReleaseAllKeys(); }
};

TEST(C4dEvent, TheModifierFlagsAreTheKeysHeldWhateverTheQualifier)
{
    Doc d("keys");
    C4dViewport vp;
    vp.Setup(d.Bd(), Vec3<double>());
    C4dEvent event;
    event.SetFlags(4);
    const struct {
        bool shift, ctrl, option;
        int qualifier;
        std::int32_t flags;
    } cases[] = {{true, false, false, 0, 4 | 1}, {true, true, false, 0, 4 | 3}, {false, false, false, 3, 4}, {false, false, true, 0, 4},
                 {false, true, false, 1, 4 | 2}};
    for (const auto& c : cases) {
        Keys keys(c.shift, c.ctrl, c.option);
        event.Setup(Vec3<double>(320, 240, 0), c.qualifier, 0, nullptr, d.Bdoc(), d.Bd(), &vp);
        EXPECT_EQ(event.Flags(), c.flags) << c.shift << c.ctrl << c.option << c.qualifier;
    }
}

TEST(C4dEvent, TheRayRunsThroughTheCursorPixelAndFollowsTheViewport)
{
    Doc d("ray");
    C4dViewport vp;
    vp.Setup(d.Bd(), Vec3<double>());
    C4dEvent event;
    event.Setup(Vec3<double>(420, 140, 0), 0, 0, nullptr, d.Bdoc(), d.Bd(), &vp);
    EXPECT_EQ(&event.ViewportC(), &vp);
    // The front view: x right, y up, 0.01 a pixel; the ray along +Z, its
    // origin flattened onto the plane z = 0 by the axis view.
    EXPECT_NEAR((event.Ray().m_pnt - Vec3<double>(1, 1, 0)).Length(), 0, 1e-12);
    EXPECT_EQ(event.Ray().m_norm, Vec3<double>(0, 0, 1));
    EXPECT_EQ(event.Kind(), 0);
    const BRay<double> ray = event.Ray();
    event.Setup(Vec3<double>(420, 140, 7), 0, 2, nullptr, d.Bdoc(), d.Bd(), &vp);
    EXPECT_EQ(event.Ray().m_pnt, ray.m_pnt);
    EXPECT_EQ(event.Ray().m_norm, ray.m_norm);
    // A view that maps both depths to one point gives no direction.
    d.view.camera.forward = {0, 0, 0};
    event.Setup(Vec3<double>(420, 140, 0), 0, 3, nullptr, d.Bdoc(), d.Bd(), &vp);
    EXPECT_EQ(event.Ray().m_norm, Vec3<double>(0, 0, 0));
    // Another viewport is followed instead.
    C4dViewport other;
    d.view.camera.forward = {0, 0, 1};
    other.Setup(d.Bd(), Vec3<double>());
    event.Setup(Vec3<double>(0, 0, 0), 0, 1, nullptr, d.Bdoc(), d.Bd(), &other);
    EXPECT_EQ(&event.ViewportC(), &other);
}

TEST(C4dEvent, HostSnappingIsInitialisedOncePerDocumentViewAndObject)
{
    Doc first("snap 1"), second("snap 2");
    C4dViewport vp;
    vp.Setup(first.Bd(), Vec3<double>());
    C4dEvent event;
    BaseObject* a = Out<BaseObject>(first.a);
    BaseObject* b = Out<BaseObject>(first.b);
    std::size_t mark = H().Calls().size();
    event.Setup(Vec3<double>(1, 1, 0), 0, 3, nullptr, first.Bdoc(), first.Bd(), &vp);
    EXPECT_EQ(event.SnapCores().Count(), 1);
    EXPECT_EQ(SnapCalls(mark), (std::vector<std::string>{"SnapCore::Alloc"}));
    const struct {
        BaseObject* node;
        std::vector<std::string> calls;
    } steps[] = {
        {a, {"SnapCore::Init", "SnapCore::HostCall104", "SnapCore::Update"}},
        {a, {"SnapCore::Update"}},
        {nullptr, {}},
        {b, {"SnapCore::Init", "SnapCore::HostCall104", "SnapCore::Update"}},
        {a, {"SnapCore::Init", "SnapCore::HostCall104", "SnapCore::Update"}},
    };
    for (const auto& step : steps) {
        mark = H().Calls().size();
        event.Setup(Vec3<double>(1, 1, 0), 0, 0, step.node, first.Bdoc(), first.Bd(), &vp);
        EXPECT_EQ(SnapCalls(mark), step.calls);
    }
    // The object list holds the last object only.
    ASSERT_EQ(event.SnapCores().Get(0).m_objects->GetCount(), 1);
    EXPECT_EQ(event.SnapCores().Get(0).m_objects->GetIndex(0), a);
    // Another document gets its own record; the first keeps its own.
    mark = H().Calls().size();
    event.Setup(Vec3<double>(1, 1, 0), 0, 0, Out<BaseObject>(second.a), second.Bdoc(), second.Bd(), &vp);
    EXPECT_EQ(SnapCalls(mark), (std::vector<std::string>{"SnapCore::Alloc", "SnapCore::Init", "SnapCore::HostCall104", "SnapCore::Update"}));
    mark = H().Calls().size();
    event.Setup(Vec3<double>(1, 1, 0), 0, 0, a, first.Bdoc(), first.Bd(), &vp);
    EXPECT_EQ(SnapCalls(mark), (std::vector<std::string>{"SnapCore::Update"}));
    ASSERT_EQ(event.SnapCores().Count(), 2);
    EXPECT_EQ(event.SnapCores().Get(0).m_doc, first.Bdoc());
    EXPECT_EQ(event.SnapCores().Get(1).m_doc, second.Bdoc());
    // The same object in another view initialises again.
    mark = H().Calls().size();
    event.Setup(Vec3<double>(1, 1, 0), 0, 0, a, first.Bdoc(), second.Bd(), &vp);
    EXPECT_EQ(SnapCalls(mark), (std::vector<std::string>{"SnapCore::Init", "SnapCore::HostCall104", "SnapCore::Update"}));
    // The host's snapping finds nothing here: the ray origin answers.
    H().SetActive(first.doc);
    mark = H().Calls().size();
    EXPECT_EQ(event.HostPos(), event.Ray().m_pnt);
    EXPECT_EQ(SnapCalls(mark), (std::vector<std::string>{"SnapCore::Snap"}));
    // Destroying the event frees every record's host objects.
    {
        C4dEvent gone;
        gone.Setup(Vec3<double>(1, 1, 0), 0, 0, a, first.Bdoc(), first.Bd(), &vp);
        mark = H().Calls().size();
    }
    EXPECT_EQ(SnapCalls(mark), (std::vector<std::string>{"SnapCore::Free"}));
}

TEST(C4dEvent, ASceneMakesItsHostEventAndViewportUnsetUp)
{
    Doc d("scene");
    C4dScene& scene = C4dScene::FindOrCreate(d.Bdoc());
    EXPECT_NE(dynamic_cast<const C4dEvent*>(&scene.EventC()), nullptr);
    EXPECT_NE(dynamic_cast<const C4dViewport*>(&scene.ViewportC()), nullptr);
    EXPECT_EQ(scene.EventC().Kind(), -1);
    EXPECT_FALSE(scene.EventC().IsViewport());
    EXPECT_FALSE(scene.ViewportC().Proj().Is());
    EXPECT_EQ(static_cast<const C4dViewport&>(scene.ViewportC()).MatrixState(), C4dViewport::kMatrixUnknown);
}

} // namespace

} // namespace C4dEvent_test
