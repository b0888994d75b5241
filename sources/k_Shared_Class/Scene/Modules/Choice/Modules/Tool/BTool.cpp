#include "Scene/Modules/Choice/Modules/Tool/BTool.h"

#include "Scene/Modules/Choice/Choice.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

BTool::~BTool() = default;

void BTool::Reset()
{
    DropDeadHnds();
    ASRT(active_hnd.IsEmpty() && m_hnd.IsEmpty());
}

void BTool::DropDeadHnds()
{
    int kept = 0;
    for (int i = 0; i < m_hnd.Count(); i++) {
        SSlave<Hnd>* link = m_hnd.GetMP(i);
        if (link != nullptr && link->IsObj())
            m_hnd.m_array[kept++] = link;
        else
            delete link;
    }
    m_hnd.m_count = kept;
}

bool BTool::IsPhase() const
{
    return false;
}

bool BTool::CalcViewBox(BBox2D<double>&, const Viewport&) const
{
    return false;
}

void BTool::Draw(Viewport& vp, bool draw_handles)
{
    if (!IsPhase() || !draw_handles)
        return;
    for (int i = 0; i < m_hnd.Count(); i++) {
        const SSlave<Hnd>* link = m_hnd.GetP(i);
        if (link != nullptr && link->IsObj())
            link->Obj().Draw(vp);
    }
    if (active_hnd.IsObj() && active_hnd->IsActive() && active_hnd->IsCsHnd())
        vp.DrawPnt2D(vp.WorldToPix(active_hnd->Pos()), 3, Viewport::kRed);
}

const Choice& BTool::Choice() const
{
    const Tag* tag = dynamic_cast<const Tag*>(&Parent());
    ASRT(tag != nullptr);
    const HCell* owner = tag->Owner();
    ASRT(owner != nullptr && Cell::IsInherited(owner->CellSKey(), ::Choice::CellSKeyStat()));
    return static_cast<const ::Choice&>(*owner);
}

Choice& BTool::ChoiceM()
{
    return const_cast<::Choice&>(Choice());
}

int BTool::ProcessHover(BEvent&)
{
    return 0;
}

int BTool::ProcessDown(BEvent&, Scene&)
{
    return 0;
}

int BTool::ProcessUp(BEvent&, Scene&)
{
    return 0;
}

int BTool::ProcessDrag(BEvent&, Scene&)
{
    return 0;
}

bool BTool::ToolCs(CSys<double>& cs) const
{
    cs.SetIdentity();
    return false;
}
