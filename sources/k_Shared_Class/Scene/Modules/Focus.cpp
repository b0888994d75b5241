#include "Scene/Modules/Focus.h"

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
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

void Focus::Draw(Viewport&, Scene&)
{
}
