#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/DrawStats.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"

namespace {

// The colours of the work UCS by what it is.
constexpr int kToolFixColour = Viewport::kRed;
constexpr int kToolAutoColour = Viewport::kGreen;
constexpr int kHoverColour = 0;

} // namespace

void Scene::Draw(Viewport& vp)
{
    if (m_focus.IsObj()) {
        const SnapOpt& snap = g_opt->SnapData();
        const BEvent& event = m_event.Obj();
        if (snap.IsModeAuto() || snap.IsModeFix()) {
            const Ucs* tool_ucs = nullptr;
            if (IsFocusChoice()) {
                Choice& choice = m_focus.ObjM().m_choice.ObjM();
                if (choice.IsTool() && choice.Tool().IsInherited<CsTool>())
                    tool_ucs = &static_cast<CsTool&>(choice.ToolM()).WorkUcs();
            }
            if (snap.IsModeFix()) {
                const Ucs* ucs = tool_ucs != nullptr ? tool_ucs : m_fix_ucs.IsObj() ? &m_fix_ucs.Obj() : nullptr;
                if (ucs != nullptr)
                    ucs->Draw(vp, event, kToolFixColour);
            } else if (tool_ucs != nullptr) {
                tool_ucs->Draw(vp, event, kToolAutoColour);
            } else if (m_hover_ucs.IsObj()) {
                m_hover_ucs->Draw(vp, event, kHoverColour);
            }
        }
        m_focus.ObjM().Draw(vp, *this);
        event.DrawSnap(vp);
    }
    DrawStats(m_stats, vp, *this);
}
