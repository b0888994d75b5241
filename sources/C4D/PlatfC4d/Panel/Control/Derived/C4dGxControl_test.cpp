#include "C4D/PlatfC4d/Panel/Control/Derived/C4dGxControl.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "Scene/Modules/Choice/Modules/LibView/Derived/LibTypeView.h"
#include "Scene/Modules/Lib/LibTypeTable.h"
#include "platform/host/sim/PanelRecords.h"
#include "system/WndGx/Soft_platf/SfWndGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "testing/HostModule.h"
#include "testing/PreviewLibTesting.h"
#include "testing/TestDialog.h"
#include "testing/ToolkitWindow.h"

namespace C4dGxControl_test {

namespace {

using orbak_host::DescriptionRec;
using orbak_testing::CallsSince;
using orbak_testing::H;
using orbak_testing::Module;
using orbak_testing::SetNames;

constexpr std::uint64_t kOwner = 0x7e57c00000067301;
// The item shows while "Shown" is on.
class IfShown : public ConditionBase {
public:
    explicit IfShown(orbak_testing::PreviewViewObj& obj) : m_obj(obj) {}
    ConditionBase* Clone() const override { return new IfShown(m_obj); }
    bool IsTrue(NumPanel&) const override { return m_obj.Shown().m_value; }
    orbak_testing::PreviewViewObj& m_obj;
};

struct Started {
    Started() { orbak_testing::RegisterPreviewViewObj(); }
};

// The fixture library, a view on type/dir/file and a panel with one preview
// (with the "Shown" condition when asked) bound to it.
struct Fixture : Started {
    explicit Fixture(bool condition = false) : templ(kOwner)
    {
        obj.Choose(2, "a", "f0.s3d");
        s_PanGenHelper h(templ);
        IfShown shown(obj);
        templ.AddGxControl(h, orbak_testing::PreviewViewPath(), "Preview", condition ? &shown : nullptr);
        templ.PreprocessIDs();
        panel.AddRootHCell(obj, 0);
        panel.IniPanel(templ);
    }
    C4dGxControl& C() { return static_cast<C4dGxControl&>(panel.ChildM(0)); }
    void Choose(std::int32_t type, const char* dir, const char* file) { obj.Choose(type, dir, file); }
    UiViewport& Viewport() { return C().m_data.GetM(0).viewport.ObjM(); }

    orbak_testing::PreviewLib lib;
    orbak_testing::PreviewViewObj obj;
    C4dNumPanel templ;
    C4dNumPanel panel;
};

Vec3<float> F(double x, double y, double z)
{
    return Vec3<float>(float(x), float(y), float(z));
}

void ExpectVecF(const Vec3<float>& got, const Vec3<float>& want, const std::string& what)
{
    EXPECT_NEAR(got.x, want.x, 1e-5) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5) << what;
}

} // namespace

// One to three items lay out as one viewport, two stacked, or one above two
// side by side; each viewport asks this control for its meshes; a second
// window is laid out anew and the items follow its viewports.
TEST(C4dGxControl, LaysOutOneViewportPerItem)
{
    (void)Module();
    for (int n = 1; n <= 3; n++) {
        C4dGxControl control(-1, TagPath(), "Preview", nullptr);
        while (control.m_data.Count() < n)
            control.m_data.AddNew(3);
        orbak_testing::ToolkitWindow first;
        orbak_testing::ToolkitWindow second;
        for (orbak_testing::ToolkitWindow* w : {&first, &second, &first}) {
            (void)control.Processing(w->Window());
            UiRoot& root = w->Root();
            ASSERT_EQ(root.ChildCount(), 1) << n;
            const UiBox& outer = static_cast<const UiBox&>(root.Child(0));
            EXPECT_EQ(outer.ChildLayoutType().m_value, 1);
            EXPECT_EQ(outer.Layout().m_value, 100.0f);
            std::vector<const HCell*> views;
            if (n == 3) {
                ASSERT_EQ(outer.ChildCount(), 2);
                views.push_back(&outer.Child(0));
                const UiBox& inner = static_cast<const UiBox&>(outer.Child(1));
                EXPECT_EQ(inner.ChildLayoutType().m_value, 0);
                ASSERT_EQ(inner.ChildCount(), 2);
                views.push_back(&inner.Child(0));
                views.push_back(&inner.Child(1));
            } else {
                ASSERT_EQ(outer.ChildCount(), n);
                for (int i = 0; i < n; i++)
                    views.push_back(&outer.Child(i));
            }
            for (int i = 0; i < n; i++) {
                ASSERT_EQ(views[i]->CellSKey(), UiViewport::CellSKeyStat());
                const UiViewport& vp = static_cast<const UiViewport&>(*views[i]);
                EXPECT_EQ(control.m_data.Get(i).viewport.ObjP(), &vp) << n << " " << i;
                EXPECT_EQ(vp.m_owner.ObjP(), static_cast<const Cell*>(&control));
                ASSERT_TRUE(vp.m_refresh_msg.IsObj());
                EXPECT_EQ(vp.m_refresh_msg->CellSKey(), CellKey::PanGxControl_RefreshMesh);
            }
        }
    }
}

// Camera per library type: the eye at the centre plus the type's offset,
// the up direction written as it is, both half-extents the half diagonal.
TEST(C4dGxControl, AimsTheCameraByLibraryTypeAndSubType)
{
    Fixture f;
    const struct {
        int type, sub;
        Vec3<float> eye, up;
    } cases[] = {
        {2, 0, {1, 0.75f, 1}, {0, 0, 1}},     {3, 0, {-0.2f, 0.2f, 1}, {0, 1, 0}},  {4, 1, {-0.2f, 0.2f, 1}, {0, 1, 0}},
        {5, 0, {-0.2f, 0.2f, 1}, {0, 1, 0}},  {6, 0, {-0.2f, 0.2f, 1}, {0, 1, 0}},  {7, 0, {1, -0.75f, 1}, {0, 0, 1}},
        {8, 0, {-0.6f, 0.4f, 1}, {0, 1, 0}},  {9, 1, {-0.3f, 0.5f, 0.8f}, {0, 1, 0}}, {9, 0, {0.3f, -0.8f, 0.5f}, {0, 0, 1}},
        {9, 2, {0, 0, 1}, {0, 1, 0}},
    };
    orbak_testing::ToolkitWindow window;
    (void)f.C().Processing(window.Window());
    for (const auto& c : cases) {
        const std::string name = "t" + std::to_string(c.type) + "s" + std::to_string(c.sub) + std::string(s_lib_type_table[c.type].m_extension);
        f.lib.lib.MakeDir(c.type, "d");
        ASSERT_TRUE(orbak_testing::WriteShape(f.lib.lib.Folder(c.type, "d") + "/" + name, c.type, c.sub, orbak_testing::BuildBox));
        f.Choose(c.type, "d", name.c_str());
        f.C().RefreshMesh();
        const CameraGx& cam = f.Viewport().m_camera.Obj();
        const std::string what = name;
        const Vec3<float> centre(0.5f, 0.5f, 0.5f);
        ExpectVecF(cam.m_target, centre, what);
        ExpectVecF(cam.m_eye, centre + c.eye, what);
        ExpectVecF(cam.m_up, c.up, what);
        EXPECT_NEAR(cam.m_width, std::sqrt(0.75f), 1e-5) << what;
        EXPECT_EQ(cam.m_height, cam.m_width) << what;
        EXPECT_TRUE(f.Viewport().m_content->HasEdges()) << what;
    }
    // The rows no 3D shape reaches.
    const struct {
        int type, sub;
        Vec3<double> eye, up;
    } rows[] = {{0, -1, {0, 0, 1}, {0, 1, 0}}, {1, 3, {0, 0, 1}, {0, 1, 0}}, {10, 0, {1, 0.75, 1}, {0, 0, 1}}, {-1, 0, {1, 0.75, 1}, {0, 0, 1}}};
    for (const auto& r : rows) {
        const s_PreviewCamera cam = PreviewCamera(r.type, r.sub);
        EXPECT_EQ(cam.eye.x, r.eye.x) << r.type;
        EXPECT_EQ(cam.eye.y, r.eye.y) << r.type;
        EXPECT_EQ(cam.eye.z, r.eye.z) << r.type;
        EXPECT_EQ(cam.up.y, r.up.y) << r.type;
        EXPECT_EQ(cam.up.z, r.up.z) << r.type;
    }
}

// A false condition empties the view and still aims the camera; no file, an
// unreadable one or a shape without a mesh empty it and leave the camera.
TEST(C4dGxControl, EmptyViewsAndTheirCameras)
{
    Fixture f(true);
    orbak_testing::ToolkitWindow window;
    (void)f.C().Processing(window.Window());
    f.C().RefreshMesh();
    ASSERT_TRUE(f.Viewport().m_content->HasEdges());
    EXPECT_FALSE(f.Viewport().m_frame);

    f.obj.ShownM().m_value = false;
    f.Choose(2, "b", "g0.s3d");
    f.C().RefreshMesh();
    EXPECT_FALSE(f.Viewport().m_content->HasEdges());
    EXPECT_FALSE(f.Viewport().m_content->HasTriangles());
    const CameraGx& cam = f.Viewport().m_camera.Obj();
    // The pyramid's box centre is (0.5, 0.5, 0.5) too: its eye is aimed again.
    ExpectVecF(cam.m_eye, F(1.5, 1.25, 1.5), "condition");
    f.obj.ShownM().m_value = true;

    ASSERT_TRUE(orbak_testing::WriteShape(f.lib.lib.Folder(2, "b") + "/h0.s3d", 2, 0, [](Shape3D&) {}));
    ASSERT_TRUE(orbak_testing::WriteShape(f.lib.lib.Folder(2, "b") + "/k0.s3d", 2, 0, [](Shape3D& s) {
        orbak_testing::AddBox(s.m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
        s.m_dims = Vec3<double>(4, 4, 4);
    }));
    // An outline point far out moves the box's centre to x = 1000 (outside)
    // or 999 (inside).
    for (const double far : {2000.0, 1998.0}) {
        const std::string name = far == 2000.0 ? "m0.s3d" : "n0.s3d";
        ASSERT_TRUE(orbak_testing::WriteShape(f.lib.lib.Folder(2, "b") + "/" + name, 2, 0, [far](Shape3D& s) {
            orbak_testing::AddBox(s.m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
            s.m_outline.AddItemToArray(Vec3<double>(far, 0, 0), 1);
        }));
    }
    f.Choose(2, "b", "n0.s3d");
    f.C().RefreshMesh();
    EXPECT_TRUE(f.Viewport().m_content->HasEdges());
    EXPECT_NEAR(cam.m_target.x, 999.0f, 1e-3);
    const struct {
        const char* dir;
        const char* file;
    } empties[] = {{"a", "f4.s3d"}, {"b", "h0.s3d"}, {"b", "m0.s3d"}, {"a", ""}, {"", ""}};
    for (const auto& e : empties) {
        f.Choose(2, "b", "k0.s3d");
        f.C().RefreshMesh();
        ASSERT_TRUE(f.Viewport().m_content->HasEdges()) << e.file;
        const Vec3<float> eye = cam.m_eye;
        const float width = cam.m_width;
        f.Choose(2, e.dir, e.file);
        // The refresh falls back to the first file of a folder; names it
        // could not find are put back, as a stored selection would hold.
        SetNames(f.obj.ViewM().LOptM(), 2, e.dir, e.file);
        f.C().RefreshMesh();
        EXPECT_FALSE(f.Viewport().m_content->HasEdges()) << e.dir << "/" << e.file;
        ExpectVecF(cam.m_eye, eye, e.file);
        EXPECT_EQ(cam.m_width, width) << e.file;
    }
}

// The description element carries the control's token, never its address;
// a dialog gets a label cell and its own user area, whose window is laid
// out at once. A changed view marks the viewports.
TEST(C4dGxControl, DescribesItsTokenAndLaysOutItsDialogArea)
{
    Fixture f;
    DescriptionRec rec;
    f.C().CreateC4DWindowControl(nullptr, nullptr, rec.Handle());
    ASSERT_EQ(rec.elements.size(), 1u);
    EXPECT_EQ(rec.elements[0].id[0].id, f.C().m_id);
    EXPECT_EQ(rec.elements[0].id[0].dtype, 1035305);
    const BaseContainer& s = rec.elements[0].settings;
    EXPECT_EQ(s.GetVoid(101), f.C().Token());
    EXPECT_NE(s.GetVoid(101), static_cast<void*>(&f.C()));
    EXPECT_EQ(s.GetInt32(10, 9), 0);
    EXPECT_EQ(s.GetInt32(21), 1035304);
    EXPECT_EQ(C4dGxControl::FindByToken(f.C().Token()), &f.C());
    const DescID other(DescLevel(f.C().m_id + 1));
    DescriptionRec single;
    single.single = &other;
    f.C().CreateC4DWindowControl(nullptr, &other, single.Handle());
    EXPECT_TRUE(single.elements.empty());

    orbak_testing::TestDialog dlg;
    f.C().SetDlg(&dlg);
    const std::size_t mark = H().Calls().size();
    f.C().CreateDialogControl();
    const std::string id = std::to_string(f.C().m_id);
    EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{"GeDialog::AddStaticText(-1, 24, 0, 0, \"\", 0)",
                                                          "GeDialog::AddUserArea(" + id + ", 7, 120, 120)",
                                                          "GeDialog::AttachUserArea(" + id + ", 4)"}));
    ASSERT_TRUE(f.C().m_area.IsObj());
    EXPECT_EQ(f.C().m_area->WindowP()->UiRootM().ChildCount(), 1);
    UiViewport& vp = f.Viewport();
    f.C().m_area->DrawMsg(0, 0, 119, 119, BaseContainer());
    ASSERT_FALSE(vp.IsDirt());
    f.obj.Refresh();
    f.panel.Refresh();
    ASSERT_FALSE(f.obj.ViewTag().IsDirt());
    ASSERT_FALSE(f.C().IsDirt());
    f.obj.ViewTagM().SetDirt();
    EXPECT_TRUE(vp.IsDirt());
    f.C().SetDlg(nullptr);
}

// The fixture box drawn through the dialog's user area: every lit pixel lies
// within a pixel of one of the box's edges as GLM projects them, the middle
// of every edge is lit, and no frame is drawn.
TEST(C4dGxControl, ThePictureShowsTheBoxsProjectedEdges)
{
    Fixture f;
    orbak_testing::TestDialog dlg;
    f.C().SetDlg(&dlg);
    f.C().CreateDialogControl();
    C4dGxUserArea& area = f.C().m_area.ObjM();
    area.DrawMsg(0, 0, 119, 119, BaseContainer());
    const CameraGx& cam = f.Viewport().m_camera.Obj();
    ASSERT_NEAR(cam.m_width, std::sqrt(0.75f), 1e-5);
    const FltBox2 b = f.Viewport().Box();

    // The same frame of an empty view: its pixels are the background.
    std::vector<UInt32> shown(120 * 120);
    for (int y = 0; y < 120; y++)
        for (int x = 0; x < 120; x++)
            shown[size_t(y) * 120 + size_t(x)] = area.BitmapP()->GetPixel(x, y);
    f.Choose(2, "a", "f4.s3d");
    SetNames(f.obj.ViewM().LOptM(), 2, "a", "f4.s3d");
    f.C().SetDirt();
    area.DrawMsg(0, 0, 119, 119, BaseContainer());
    std::vector<UInt32> empty(120 * 120);
    for (int y = 0; y < 120; y++)
        for (int x = 0; x < 120; x++)
            empty[size_t(y) * 120 + size_t(x)] = area.BitmapP()->GetPixel(x, y);

    const glm::vec3 c(0.5f, 0.5f, 0.5f);
    const glm::mat4 view = glm::lookAt(c + glm::vec3(1, 0.75f, 1), c, glm::vec3(0, 0, 1));
    const float r = std::sqrt(0.75f);
    const glm::mat4 proj = glm::ortho(-r, r, -r, r, cam.m_near, cam.m_far);
    // Window pixels, y downwards as the bitmap's rows run.
    const auto pix = [&](const glm::vec3& p) {
        const glm::vec4 n = proj * view * glm::vec4(p, 1);
        const float wx = b.min.x + (n.x + 1) * 0.5f * (b.max.x - b.min.x);
        const float wy = b.min.y + (n.y + 1) * 0.5f * (b.max.y - b.min.y);
        return glm::vec2(wx, 120 - wy);
    };
    std::vector<std::pair<glm::vec2, glm::vec2>> segs;
    for (int i = 0; i < 8; i++)
        for (int k = 0; k < 3; k++)
            if (!(i & (1 << k))) {
                const int j = i | (1 << k);
                const auto corner = [](int m) { return glm::vec3(m & 1 ? 1.f : 0.f, m & 2 ? 1.f : 0.f, m & 4 ? 1.f : 0.f); };
                segs.emplace_back(pix(corner(i)), pix(corner(j)));
            }
    ASSERT_EQ(segs.size(), 12u);
    const auto dist = [](glm::vec2 p, glm::vec2 a, glm::vec2 q) {
        const glm::vec2 d = q - a;
        const float t = glm::clamp(glm::dot(p - a, d) / glm::dot(d, d), 0.f, 1.f);
        return glm::length(p - (a + t * d));
    };
    int lit = 0;
    for (int y = 0; y < 120; y++)
        for (int x = 0; x < 120; x++) {
            if (shown[size_t(y) * 120 + size_t(x)] == empty[size_t(y) * 120 + size_t(x)])
                continue;
            lit++;
            float best = 1e9f;
            for (const auto& s : segs)
                best = std::min(best, dist(glm::vec2(x + 0.5f, y + 0.5f), s.first, s.second));
            // Within one pixel of the pixel's square.
            EXPECT_LE(best, 1.0f + 0.7072f) << x << " " << y;
        }
    EXPECT_GT(lit, 100);
    for (const auto& s : segs) {
        const glm::vec2 m = (s.first + s.second) * 0.5f;
        bool found = false;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                const int x = int(m.x) + dx, y = int(m.y) + dy;
                if (x >= 0 && y >= 0 && x < 120 && y < 120)
                    found = found || shown[size_t(y) * 120 + size_t(x)] != empty[size_t(y) * 120 + size_t(x)];
            }
        EXPECT_TRUE(found) << m.x << " " << m.y;
    }
    EXPECT_FALSE(f.Viewport().m_frame);
    f.C().SetDlg(nullptr);
}

} // namespace C4dGxControl_test
