#include "system/WndGx/Ui/Controls/UiRoot.h"

#include <ctime>

#include "_KTL_/Lang/Asrt.h"
#include "system/WndGx/Draw/Font/FontGxBold12.h"
#include "system/WndGx/Draw/Font/FontGxRegular10.h"
#include "system/WndGx/Draw/RenderTargetGx.h"
#include "system/WndGx/Draw/TextureGx.h"
#include "system/WndGx/WndGx.h"

namespace {

// The parent as the assertions name it.
struct ParentRef {
    const HCell& cell;
    bool IsObj() const { return !cell.IsRoot(); }
};

// The window above root, or none when root hangs under another cell.
WndGx* WindowOf(UiRoot& root)
{
    if (root.IsRoot() || !root.Parent().IsInherited<WndGx>())
        return nullptr;
    return &root.ParentCastM<WndGx>();
}

} // namespace

UiTimer::UiTimer() : m_last_clock(static_cast<std::int64_t>(std::clock())) {}

Cell* UiRoot::Create()
{
    UiRoot* root = new UiRoot();
    root->AllocGx();
    return root;
}

UiRoot::~UiRoot()
{
    OverlayList.ResetObj();
    DrawList.ResetObj();
    Viewport.ResetObj();
    Font10.ResetObj();
    Font12Bold.ResetObj();
    DefaultMaterial.ResetObj();
    m_white.ResetObj();
    while (m_timer.Count() > 0)
        m_timer.Disconnect(m_timer.Get(0));
    m_focus = nullptr;
}

void UiRoot::AllocGx()
{
    std::uint32_t white[16 * 16];
    for (std::uint32_t& p : white)
        p = 0xFFFFFFFF;
    m_white.MoveObj(TextureGx::New());
    m_white->Create(16, 16, white);
    DefaultMaterial.MoveObj(MaterialGx::New());
    DefaultMaterial->texture = &m_white.ObjM();
    Font10.MoveObj(FontGx::New());
    Font10->Load(FontGxRegular10, FontGxRegular10Size);
    Font12Bold.MoveObj(FontGx::New());
    Font12Bold->Load(FontGxBold12, FontGxBold12Size);
    Viewport.MoveObj(ViewportGx::New());
    DrawList.MoveObj(DrawGx::New());
    OverlayList.MoveObj(DrawGx::New());
}

void UiRoot::BeginDrag(const char* text)
{
    const ParentRef m_parent{*this};
    ASRT(m_parent.IsObj());
    if (WndGx* window = WindowOf(*this))
        window->SetCursorText(text, Font10.ObjM());
}

void UiRoot::Refresh()
{
    if (!IsDirt())
        return;
    const bool box_changed = BoxTag().IsDirt();
    for (int run = 0; run < 3 && IsDirt(); run++)
        UiBox::Refresh();
    if (box_changed) {
        const FltBox2& b = Box();
        ViewportGx& viewport = Viewport.ObjM();
        viewport.left = 0;
        viewport.bottom = 0;
        viewport.right = int(b.SizeX());
        viewport.top = int(b.SizeY());
    }
}

void UiRoot::Draw()
{
    DrawGx& list = DrawList.ObjM();
    list.SetMode3D(false);
    list.BeginTarget(SSlave<RenderTargetGx>());
    list.ClearTarget(true, true, 0);
    if (ChildCount() > 0 && Visibility().m_value != 0)
        DrawChildren();
    list.Render(&Viewport.ObjM(), nullptr);
    list.ClearList();
}

bool UiRoot::ProcessWndEvent(const WndEvent& ev)
{
    const DispatchScope scope(*this);
    if (ev.Kind == 12) {
        const ParentRef m_parent{*this};
        ASRT(m_parent.IsObj());
        if (WndGx* window = WindowOf(*this))
            window->SetCursorArrow();
    }
    return UiBox::ProcessWndEvent(ev);
}

UiRoot::DispatchScope::DispatchScope(UiRoot& root) : m_root(&root)
{
    root.m_dispatching++;
}

UiRoot::DispatchScope::~DispatchScope()
{
    UiRoot* root = m_root.ObjMP();
    if (root == nullptr)
        return;
    if (--root->m_dispatching == 0)
        root->RunChanges();
}

void UiRoot::DeleteLater(HCell& box)
{
    ReplaceLater(box, nullptr);
}

void UiRoot::ReplaceLater(HCell& box, HCell* replacement)
{
    if (!IsDispatching()) {
        ChangeNow(box, replacement);
        return;
    }
    s_Change& change = m_changes.AddNew(4);
    change.box = &box;
    change.replacement = replacement;
}

// A box that went with an earlier change is skipped. Changes asked for
// while these run are done at once: the dispatch is over.
void UiRoot::RunChanges()
{
    for (int i = 0; i < m_changes.Count(); i++) {
        s_Change& change = m_changes.GetM(i);
        HCell* replacement = change.replacement;
        change.replacement = nullptr;
        if (HCell* box = change.box.ObjMP())
            ChangeNow(*box, replacement);
        else
            delete replacement;
    }
    m_changes.DeleteItems();
}

void UiRoot::ChangeNow(HCell& box, HCell* replacement)
{
    if (box.IsRoot() || !box.Parent().IsInherited<HCell>()) {
        delete replacement;
        return;
    }
    HCell& parent = box.ParentCastM<HCell>();
    int index = -1;
    for (int i = 0; i < parent.ChildCount() && index < 0; i++)
        if (&parent.ChildM(i) == &box)
            index = i;
    if (index < 0) {
        box.DisconnectParent();
        delete replacement;
        return;
    }
    delete parent.ExcludeChild(index);
    if (replacement != nullptr) {
        parent.ConnectChild(replacement, index, 1);
        replacement->ConnectParent(SSlave<Cell>(&parent));
    }
    parent.SetDirt();
}
