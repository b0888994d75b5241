#include "Scene/Modules/Focus.h"

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Scene.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// The auto-parent modes of ec_Suggest.
constexpr int kSuggestSelected = 1;
constexpr int kSuggestPicked = 2;

} // namespace

Focus::Focus(std::uint64_t key) : m_choice_skey(key)
{
    Cell* cell = Cell::Create(key);
    ASRT(cell == nullptr || cell->IsInherited<Choice>());
    m_template.MoveObj(static_cast<Choice*>(cell));
}

Focus::~Focus()
{
    m_suggest_parent.Release();
    m_choice.Release();
    m_template.ResetObj();
}

bool Focus::Refresh(int type, const SSlave<Choice>& choice, Scene& scene)
{
    m_choice = choice;
    m_type = type;
    if (type == 0) {
        if (Cell::IsInherited(m_choice_skey, GObj::CellSKeyStat())) {
            const Choice& tmpl = m_template.Obj();
            SetSuggestedParent(tmpl.AutoParentMode(), tmpl, scene);
        }
        return false;
    }
    if (type < 1 || type > 3)
        return false;
    ASRT(choice.IsObj() && choice->CellSKey()==m_choice_skey);
    const Choice& c = m_choice.Obj();
    if (type == 3)
        return scene.m_sel_wrap.Count() > 0;
    const GObj& obj = m_choice.ObjCast<GObj>();
    if (type == 1) {
        const int mode = c.AutoParentMode();
        if (mode == kSuggestSelected)
            SuggestFirstSelected(scene);
        else if (mode == kSuggestPicked)
            m_suggest_parent = FromEventPick(scene);
    } else {
        m_suggest_parent = obj.WrapSL()->ParentSL();
    }
    return ClimbToValidParent(c);
}

bool Focus::SetSuggestedParent(int mode, const Choice& choice, Scene& scene)
{
    if (mode == kSuggestSelected)
        SuggestFirstSelected(scene);
    else if (mode == kSuggestPicked)
        m_suggest_parent = FromEventPick(scene);
    return ClimbToValidParent(choice);
}

bool Focus::ClimbToValidParent(const Choice& choice)
{
    while (m_suggest_parent.IsObj() && !choice.IsValidParent(m_suggest_parent))
        m_suggest_parent = m_suggest_parent->ParentSL();
    return choice.IsValidParent(m_suggest_parent);
}

void Focus::SuggestFirstSelected(Scene& scene)
{
    PurgeInvalidSelectedWraps(scene);
    if (scene.m_sel_wrap.Count() > 0)
        m_suggest_parent = scene.m_sel_wrap.Get(0);
    else
        m_suggest_parent.Release();
}

// An entry whose wrap is gone counts as invalid: the scene lets selected
// slaves outlive their wraps until the next refresh.
void PurgeInvalidSelectedWraps(Scene& scene)
{
    Container<SSlave<Wrap> >& list = scene.m_sel_wrap;
    for (int i = list.Count() - 1; i >= 0; i--) {
        const SSlave<Wrap>* entry = list.m_array[i];
        if (entry == nullptr || !entry->IsObj() || !entry->Obj().IsValid())
            list.DeleteFast(i);
    }
}

namespace {

// The caption's height above the cursor, in pixels.
constexpr int kCaptionRise = 30;
// The caption's point on the cursor's: the middle of its lower edge.
constexpr int kCaptionAnchor = 4;
// The parent-pick state that asks for a pick.
constexpr int kPickRequested = 1;

// The cage of the wrap's node, labelled with prefix and the node's name,
// when the slave holds a wrap; a node without a box has no cage.
void DrawParentCage(Viewport& vp, const SSlave<Wrap>& wrap, const char* prefix, int colour)
{
    if (!wrap.IsObj())
        return;
    const Wrap& w = wrap.Obj();
    const BBox<double> box = w.CalcPlatfBox(nullptr);
    if (!box.IsActive())
        return;
    DynamicString<char> label(prefix);
    label.AddString(w.GetName());
    vp.DrawBoxCage(box, label.String(), colour);
}

} // namespace

void Focus::Draw(Viewport& vp, Scene& scene)
{
    Vec2<int> anchor = vp.ViewToPix(scene.EventC().PixPnt());
    anchor.y -= kCaptionRise;
    const char* caption = nullptr;
    const bool live = m_choice.IsObj();
    if (m_type != 0 && live) {
        const Choice& choice = m_choice.Obj();
        if (choice.SetSuggest().Get() == kPickRequested) {
            DrawParentCage(vp, m_suggest_parent, "", Viewport::kWhite);
            caption = "Pick Parent";
        } else if (choice.IsInherited<GObj>() && static_cast<const GObj&>(choice).WrapSL().IsObj()) {
            const SSlave<Wrap> parent = static_cast<const GObj&>(choice).WrapSL()->ParentSL();
            if (parent.IsObj())
                DrawParentCage(vp, parent, "Parent : ", Viewport::kRed);
            else
                DrawParentCage(vp, m_suggest_parent, "Suggested Parent : ", Viewport::kGreen);
        }
    } else if (m_type == 0) {
        DrawParentCage(vp, m_suggest_parent, "", Viewport::kWhite);
        if (m_template.IsObj())
            caption = m_template->CursorCaption();
    }
    if (live)
        m_choice.ObjM().Draw(vp, scene);
    if (caption != nullptr && caption[0] != 0)
        vp.DrawText2D(anchor, caption, Viewport::kWhite, kCaptionAnchor);
}
