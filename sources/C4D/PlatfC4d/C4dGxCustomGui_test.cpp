#include "C4D/PlatfC4d/C4dGxCustomGui.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dGxControl.h"
#include "platform/host/sim/UserAreas.h"
#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Draw/MeshGx.h"
#include "system/WndGx/Soft_platf/SfWndGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "testing/HostModule.h"

namespace C4dGxCustomGui_test {

namespace {

using orbak_testing::CallsSince;
using orbak_testing::H;
using orbak_testing::Module;

constexpr UInt32 kRed = 0xff0000;
constexpr UInt32 kBlue = 0x0000ff;

// Paints the window blue, its bottom row (row 0 of the read-back) red.
class StripeBox : public UiBox {
public:
    StripeBox() : m_mesh(MeshGx::New()) {}
    void Draw() override
    {
        // The rasteriser draws edges only: one line a row.
        s_GxVert_PosCol v[240];
        for (int r = 0; r < 120; r++) {
            const std::uint32_t c = r == 0 ? 0xffff0000 : 0xff0000ff;
            v[2 * r] = {0, r + 0.5f, 0, c};
            v[2 * r + 1] = {120, r + 0.5f, 0, c};
        }
        m_mesh->SetEdges(v, 240);
        UiRootM().DrawList->AddToList(m_mesh.get(), 2);
    }
    std::unique_ptr<MeshGx> m_mesh;
};

std::unique_ptr<C4dGxUserArea> NewArea()
{
    (void)Module();
    return std::make_unique<C4dGxUserArea>();
}

// A custom GUI made by the host's factory for settings, freed with it.
struct Gui {
    explicit Gui(const BaseContainer& settings)
    {
        (void)Module();
        handle = data.Alloc(settings);
        gui = static_cast<C4dGxCustomGui*>(orbak_host::DialogOfHandle(handle));
        orbak_host::SetDialogId(handle, 4711);
    }
    ~Gui() { data.Free(handle, static_cast<GeDialog*>(gui)); }
    C4dGxCustomGuiData data;
    void* handle = nullptr;
    C4dGxCustomGui* gui = nullptr;
};

BaseContainer Settings(void* entry)
{
    BaseContainer bc;
    if (entry != nullptr)
        bc.SetVoid(101, entry);
    return bc;
}

} // namespace

// 120 x 120 for every area; the mouse is taken, a key is not, and neither
// reaches the window.
TEST(C4dGxUserArea, SizesAndTakesOnlyTheMouse)
{
    std::unique_ptr<C4dGxUserArea> area = NewArea();
    Int32 w = 0, h = 0;
    EXPECT_TRUE(area->GetMinSize(w, h));
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 120);
    const struct {
        Int32 device;
        bool taken;
    } cases[] = {{1836021107, true}, {1801812322, false}, {0, false}};
    for (const auto& c : cases) {
        BaseContainer msg;
        if (c.device != 0)
            msg.SetInt32(1768973430, c.device);
        EXPECT_EQ(area->InputEvent(msg), c.taken) << c.device;
    }
    EXPECT_EQ(area->WindowP()->m_events.Count(), 0);
    EXPECT_EQ(area->WindowP()->UiRootM().ChildCount(), 0);
}

// A draw request for a corner runs the window and blits the whole image at
// 0, 0, the read-back's row 0 as the bitmap's last row.
TEST(C4dGxUserArea, DrawCopiesTheWindowBottomUpAndBlitsItWhole)
{
    std::unique_ptr<C4dGxUserArea> area = NewArea();
    area->WindowP()->UiRootM().ConnectAdd(new StripeBox());
    const std::size_t mark = H().Calls().size();
    area->DrawMsg(100, 100, 119, 119, BaseContainer());
    const std::vector<std::string> calls = CallsSince(mark);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "GeUserArea::OffScreenOn()");
    EXPECT_EQ(calls[1], "GeUserArea::DrawBitmap(0, 0, 120, 120, 0, 0, 120, 120, 0)");
    BaseBitmap* bm = area->BitmapP();
    ASSERT_NE(bm, nullptr);
    for (Int32 x : {0, 60, 118}) {
        EXPECT_EQ(bm->GetPixel(x, 119), kRed) << x;
        EXPECT_EQ(bm->GetPixel(x, 118), kBlue) << x;
        EXPECT_EQ(bm->GetPixel(x, 1), kBlue) << x;
    }
    const orbak_host::UserAreaRec* rec = orbak_host::FindUserArea(area->AreaHandle());
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->w, 120);
    EXPECT_EQ(rec->image[119 * 120 + 5], kRed);
    EXPECT_EQ(rec->image[120 + 5], kBlue);

    // Without a host bitmap: the window still works, nothing is copied or
    // blitted.
    H().SetFault("allocation", 1, false);
    std::unique_ptr<C4dGxUserArea> bare = NewArea();
    H().SetFault("allocation", 0, false);
    EXPECT_EQ(bare->BitmapP(), nullptr);
    const std::size_t mark2 = H().Calls().size();
    bare->DrawMsg(0, 0, 119, 119, BaseContainer());
    EXPECT_EQ(CallsSince(mark2), (std::vector<std::string>{"GeUserArea::OffScreenOn()"}));
}

// The layout: group 1000 with its spacing, area 2000 attached; the window is
// handed to the control of entry 101 only while that control lives.
TEST(C4dGxCustomGui, LaysOutItsAreaAndHandsTheWindowToALiveControl)
{
    const std::vector<std::string> layout = {
        "GeDialog::GroupBegin(1000, 59, 2, 1, \"\", 0, 0, 0)", "GeDialog::GroupSpace(0, 0)",
        "GeDialog::AddUserArea(2000, 8, 120, 120)",            "GeDialog::AttachUserArea(2000, 4)",
        "GeDialog::GroupEnd()",
    };
    (void)Module();
    auto control = std::make_unique<C4dGxControl>(-1, TagPath(), "Preview", nullptr);
    {
        Gui g(Settings(control->Token()));
        ASSERT_NE(g.gui, nullptr);
        EXPECT_TRUE(g.gui->HasControl());
        const std::size_t mark = H().Calls().size();
        EXPECT_TRUE(g.gui->CreateLayout());
        EXPECT_EQ(CallsSince(mark), layout);
        EXPECT_EQ(g.gui->Area().WindowP()->UiRootM().ChildCount(), 1);
        EXPECT_EQ(control->m_data.Get(0).viewport.ObjP() != nullptr, true);
    }
    // No entry, an unknown token, a control deleted before the layout.
    void* token = control->Token();
    Gui before(Settings(token));
    control.reset();
    EXPECT_EQ(C4dGxControl::FindByToken(token), nullptr);
    for (void* entry : {static_cast<void*>(nullptr), token, reinterpret_cast<void*>(std::uintptr_t(99999999))}) {
        Gui g(Settings(entry));
        EXPECT_FALSE(g.gui->HasControl());
        const std::size_t mark = H().Calls().size();
        EXPECT_TRUE(g.gui->CreateLayout());
        EXPECT_EQ(CallsSince(mark), layout);
        EXPECT_EQ(g.gui->Area().WindowP()->UiRootM().ChildCount(), 0);
        const TriState<GeData> data = g.gui->GetData();
        EXPECT_EQ(data.GetCount(), 1);
        EXPECT_EQ(data.GetValue().GetType(), 1035305);
    }
    EXPECT_FALSE(before.gui->HasControl());
    EXPECT_TRUE(before.gui->CreateLayout());
    EXPECT_EQ(before.gui->Area().WindowP()->UiRootM().ChildCount(), 0);
}

// Command 2000 sends the parent the action with the GUI's id and value and
// redraws; SetData redraws for the own type only; both answer true.
TEST(C4dGxCustomGui, ReportsActionsAndRedrawsForItsOwnData)
{
    Gui g(Settings(nullptr));
    const orbak_host::UserAreaRec* rec = orbak_host::FindUserArea(g.gui->Area().AreaHandle());
    ASSERT_NE(rec, nullptr);
    BaseContainer msg(7);
    msg.SetInt32(5, 6);
    std::size_t mark = H().Calls().size();
    EXPECT_TRUE(g.gui->Command(2000, msg));
    EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{"iCustomGui::SendParentMessage(4711, { 5=6 1835362660=4711 1835365985=type:1035305 })",
                                                          "GeUserArea::Redraw(false)"}));
    EXPECT_EQ(rec->redraws, 1);
    EXPECT_TRUE(g.gui->Command(3, msg));
    EXPECT_EQ(rec->redraws, 1);

    C4dGxCustomDataType data;
    const struct {
        GeData value;
        Int32 redraws;
    } cases[] = {{GeData(1035305, data), 2}, {GeData(static_cast<Int32>(4)), 2}, {GeData(1035304, data), 2}};
    for (const auto& c : cases) {
        TriState<GeData> t;
        t.Add(c.value);
        EXPECT_TRUE(g.gui->SetData(t));
        EXPECT_EQ(rec->redraws, c.redraws) << c.value.GetType();
    }
}

// The data type compares every two values equal and copies only between
// two values; the factory answers null when the host has no memory.
TEST(C4dGxCustomGui, DataTypeAndFactoryAnswers)
{
    (void)Module();
    C4dGxCustomDataTypeClass type;
    CustomDataType* a = type.AllocData();
    CustomDataType* b = type.AllocData();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(type.Compare(a, b), 0);
    EXPECT_TRUE(type.CopyData(a, b, nullptr));
    EXPECT_FALSE(type.CopyData(a, nullptr, nullptr));
    EXPECT_FALSE(type.CopyData(nullptr, b, nullptr));
    type.FreeData(a);
    type.FreeData(b);
    type.FreeData(nullptr);
    BaseContainer props;
    type.GetDefaultProperties(props);
    EXPECT_EQ(props.GetInt32(21), 1035304);
    EXPECT_EQ(props.GetInt32(10, 9), 0);

    C4dGxCustomGuiData factory;
    EXPECT_STREQ(factory.GetResourceSym(), "C4DGXCUSTOMGUI");
    EXPECT_STREQ(type.GetResourceSym(), "C4DGXCUSTOMDATA");
    Int32* table = nullptr;
    ASSERT_EQ(factory.GetResourceDataType(table), 1);
    EXPECT_EQ(table[0], 1035305);
    H().SetFault("allocation", 1, false);
    EXPECT_EQ(factory.Alloc(BaseContainer()), nullptr);
    H().SetFault("allocation", 0, false);
    factory.Free(nullptr, nullptr);
}

} // namespace C4dGxCustomGui_test
