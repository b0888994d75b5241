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
    for (int i = 0; i < m_ucs_buts.Count(); i++) {
        if (m_ucs_buts.IsObj(i))
            m_ucs_buts.Get(i).Draw(vp);
    }
    m_buttons.Draw(vp);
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

int BTool::ProcessHover(BEvent& event)
{
    return m_buttons.ProcessHover(event);
}

int BTool::ProcessDown(BEvent& event, Scene&)
{
    return m_buttons.ProcessDown(event);
}

int BTool::ProcessUp(BEvent&, Scene&)
{
    return m_buttons.ProcessUp();
}

int BTool::ProcessDrag(BEvent&, Scene&)
{
    return m_buttons.ProcessDrag();
}

SMaster<But>& BTool::AddTagBut(int row, int col, int size, int kind, int choice, const char* text, Tag* tag)
{
    ASRT(kind==0 || kind==3);
    ASRT(m_buttons.m_cur.IsObj());
    But* but = nullptr;
    if (kind == 0)
        but = new BoolBut(text, col, row, size, tag);
    else
        but = new ChoiceBut(text, col, row, size, choice, tag);
    m_buttons.m_cur->AddBut(but);
    return but->ThisSMM();
}

bool BTool::ToolCs(CSys<double>& cs) const
{
    cs.SetIdentity();
    return false;
}
