#include <cstdint>

#include "Scene/Modules/BUndo.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"
#include "_KTL_/Lang/Asrt.h"
#include "system/SysIO.h"

namespace {

// The host's undo keeps neither text.
constexpr const char* kStepName = "FEATURE DISABLED IN RELEASE!";

// The parent-pick states of "SetSuggest".
constexpr int kIdle = 0;
constexpr int kPickRequested = 1;
constexpr int kHeld = 2;
constexpr int kHeldPicking = 3;

// The answer while a requested parent pick holds the event.
constexpr int kPickHolds = 6;

// The auto-parent mode that takes the object under the cursor.
constexpr int kSuggestPicked = 2;

bool IsConstructionTool(const Choice& choice)
{
    return choice.IsTool() && choice.Tool().IsInherited<CsTool>();
}

} // namespace

int Scene::Mouse()
{
    BEvent& event = m_event.ObjM();
    const std::int32_t e = event.Kind();
    int result = 0;
    if (m_focus.IsObj()) {
        Focus& focus = m_focus.ObjM();
        const bool live = focus.m_choice.IsObj();
        if (e == 0 && live && !UndoM().IsActive()) {
            UndoM().UndoStarted(*this, kStepName, "Scene::Mouse():down");
            // What the press and the drag after it change of the object (its
            // handles, its parent state) is restored from its node as it
            // was before the press.
            Choice& pressed = focus.m_choice.ObjM();
            if (pressed.IsInherited<GObj>() && static_cast<GObj&>(pressed).WrapSL().IsObj())
                UndoM().WrapNodeWillBeModified(static_cast<GObj&>(pressed).WrapSLM().ObjM());
        }
        if (!live) {
            if (e == 3) {
                // The automatic work UCS follows the cursor until a tool works.
                m_hover_ucs.ResetObj();
                const SnapOpt& snap = g_opt->SnapData();
                if (snap.Hover().m_value != 0 && snap.IsModeAuto() && focus.m_template.IsObj() &&
                    IsConstructionTool(focus.m_template.Obj())) {
                    ASRT(m_hover_ucs.IsEmpty());
                    m_hover_ucs.MoveObj(new Ucs());
                    m_hover_ucs.ObjM().CalcFromEvent(event, *this, snap.Corner().Get());
                }
                focus.Refresh(0, SSlave<Choice>(), *this);
            }
        } else {
            constexpr std::int32_t err = -1;
            ASRT(e != err);
            Choice& choice = focus.m_choice.ObjM();
            const int before = choice.SetSuggest().Get();
            switch (before) {
            case kIdle:
                if (e == 0)
                    choice.SetSuggestDirt() = kHeld;
                break;
            case kPickRequested:
                if (e == 3) {
                    focus.SetSuggestedParent(kSuggestPicked, choice, *this);
                } else if (e == 0) {
                    if (choice.NeedsParent() && focus.m_suggest_parent.IsEmpty())
                        GetSysIO().MessageB(choice.ParentMissingMsg(), choice.ParentMissingHint());
                    choice.SetSuggestDirt() = kHeldPicking;
                }
                break;
            case kHeld:
            case kHeldPicking:
                if (e == 1) {
                    // The object goes under its parent before the tool sees
                    // the release.
                    if (choice.IsInherited<GObj>())
                        static_cast<GObj&>(choice).RefreshLinkToParent();
                    choice.SetSuggestDirt() = kIdle;
                }
                break;
            default:
                break;
            }
            const int now = choice.SetSuggest().Get();
            if (now == kIdle || now == kHeld)
                result = choice.Mouse(*this);
            else
                result = before == kPickRequested ? kPickHolds : 0;
        }
    }
    // Also without a focus: a focus dropped between press and release must
    // not leave the press's step open.
    if (e == 1 && UndoC().IsActive())
        UndoM().UndoEnded(*this, kStepName, "Scene::Mouse():up");
    return result;
}
