#include "Scene/Scene.h"

#include <cmath>
#include <utility>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/GObjSnaps.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Geometry/BBubble.h"
#include "_KTL_/Lang/Asrt.h"
#include "system/SysIO.h"

namespace {

// A focus change less than this long after the last one keeps the wraps:
// replacing one object class by another needs no new sync.
constexpr long long kResyncAfterMs = 100;
// Growth of the spare entries of the wrap slaves.
constexpr int kSpareStep = 256;
// How many wraps ahead a walk that drops all of them fetches their records
// (the wraps themselves twice as far, the slaves' entries four times).
constexpr int kFetchAhead = 4;

// Every cache line of a block of size bytes at p.
void PrefetchBlock(const void* p, std::size_t size)
{
    const char* c = static_cast<const char*>(p);
    for (std::size_t at = 0; at < size; at += 64)
        __builtin_prefetch(c + at);
}

void AppendSlave(Container<SSlave<Wrap> >& list, const SSlave<Wrap>& slave, int step)
{
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, new SSlave<Wrap>(slave), step);
}

// An entry of m_wrap following wrap: a spare one while there are any. A new
// wrap enters the snap index; one taken back keeps its entry, placed anew.
const SSlave<Wrap>& AppendWrapSlave(Scene& scene, Wrap* wrap, int step, bool taken_back = false)
{
    Container<SSlave<Wrap> >& list = scene.m_wrap;
    Container<SSlave<Wrap> >& spare = scene.m_spare_wrap;
    if (taken_back)
        scene.m_snap_index.SetPos(*wrap, list.m_count);
    else
        scene.m_snap_index.Add(*wrap, list.m_count);
    SSlave<Wrap>* entry;
    if (spare.m_count == 0) {
        entry = new SSlave<Wrap>(wrap);
    } else {
        entry = spare.m_array[--spare.m_count];
        *entry = wrap;
    }
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, entry, step);
    return *entry;
}

// A host-node wrap into the scene's lists; the entry of m_wrap following it.
const SSlave<Wrap>& AppendPlatfWrap(Scene& scene, Wrap* wrap, int step)
{
    Container<Wrap>& platf = scene.m_platf_wrap;
    platf.m_array = MoveItemToCont(platf.m_array, platf.m_count, platf.m_count_mem, wrap, step);
    return AppendWrapSlave(scene, wrap, step);
}

// Deletes the slave at i of the scene's list, the last one filling the hole,
// and tells the snap index where both went.
void DeleteWrapSlave(Scene& scene, int i)
{
    Container<SSlave<Wrap> >& list = scene.m_wrap;
    if (list.m_array[i] != nullptr && list.m_array[i]->IsObj())
        scene.m_snap_index.SetPos(list.m_array[i]->Obj(), -1);
    list.DeleteFast(i);
    if (i < list.m_count && list.m_array[i] != nullptr && list.m_array[i]->IsObj())
        scene.m_snap_index.SetPos(list.m_array[i]->Obj(), i);
}

// Whether the selected entry holds a wrap that is still valid.
bool IsLiveValid(const SSlave<Wrap>* entry)
{
    ASRT(entry != nullptr);
    return entry->IsObj() && entry->Obj().IsValid();
}

} // namespace

SSlave<Cell> Scene::Processing(const Cell&)
{
    return SSlave<Cell>();
}

// ---------------------------------------------------------------- wrap lists

SSlave<Wrap> Scene::MoveGObj(Wrap* wrap, int step)
{
    ASRT(wrap && wrap->Type().IsGObj());
    m_gobj_wrap.m_array = MoveItemToCont(m_gobj_wrap.m_array, m_gobj_wrap.m_count, m_gobj_wrap.m_count_mem, wrap, step);
    return AppendWrapSlave(*this, wrap, step);
}

SSlave<Wrap> Scene::MovePlatf(Wrap* wrap, int step)
{
    ASRT(wrap && wrap->Type().IsGObj()==false);
    return AppendPlatfWrap(*this, wrap, step);
}

const SSlave<Wrap>& Scene::AddPlatf(Wrap* wrap, int step)
{
    ASRT(wrap && wrap->Type().IsGObj()==false);
    return AppendPlatfWrap(*this, wrap, step);
}

SSlave<Wrap> Scene::MoveWrap(Wrap* wrap, int step)
{
    return wrap->Type().IsGObj() ? MoveGObj(wrap, step) : MovePlatf(wrap, step);
}

void Scene::SyncAll()
{
    BeginSync();
    EndSync();
}

void Scene::BeginSync()
{
    Container<Wrap>& aside = m_aside_wrap;
    ASRT(aside.IsEmpty());
    m_snap_index.MarkAllDirty();
    for (int i = m_gobj_wrap.Count() - 1; i >= 0; i--) {
        ASRT(m_gobj_wrap[i].Type().IsGObj());
        if (!m_gobj_wrap[i].IsValid())
            m_gobj_wrap.DeleteFast(i);
    }
    // The host-node wraps leave the list whole, in the order of the last
    // walk; the lists trade blocks, so both keep their room.
    std::swap(aside.m_array, m_platf_wrap.m_array);
    std::swap(aside.m_count, m_platf_wrap.m_count);
    std::swap(aside.m_count_mem, m_platf_wrap.m_count_mem);
    // In one pass, keeping the order of the slaves of live object wraps; the
    // other entries become spares. Thousands of entries and their records lie
    // cold in memory: they are fetched some steps ahead, the wraps behind
    // them once the records have arrived.
    int kept = 0;
    for (int i = 0; i < m_wrap.m_count; i++) {
        if (i + 4 * kFetchAhead < m_wrap.m_count)
            __builtin_prefetch(m_wrap.m_array[i + 4 * kFetchAhead]);
        if (i + 2 * kFetchAhead < m_wrap.m_count && m_wrap.m_array[i + 2 * kFetchAhead] != nullptr)
            m_wrap.m_array[i + 2 * kFetchAhead]->PrefetchRecord();
        if (i + kFetchAhead < m_wrap.m_count && m_wrap.m_array[i + kFetchAhead] != nullptr &&
            m_wrap.m_array[i + kFetchAhead]->IsObj())
            PrefetchBlock(m_wrap.m_array[i + kFetchAhead]->ObjP(), sizeof(Wrap));
        SSlave<Wrap>* slave = m_wrap.m_array[i];
        if (slave == nullptr)
            continue;
        if (slave->IsObj() && slave->Obj().Type().IsGObj()) {
            if (kept != i)
                m_snap_index.SetPos(slave->Obj(), kept);
            m_wrap.m_array[kept++] = slave;
            continue;
        }
        if (slave->IsObj())
            m_snap_index.SetPos(slave->Obj(), -1);
        slave->Release();
        m_spare_wrap.m_array = MoveItemToCont(m_spare_wrap.m_array, m_spare_wrap.m_count, m_spare_wrap.m_count_mem,
                                              slave, kSpareStep);
    }
    m_wrap.m_count = kept;
}

const SSlave<Wrap>& Scene::TakeBackPlatf(int i, int step)
{
    Container<Wrap>& aside = m_aside_wrap;
    ASRT(i>=0 && i<aside.Count());
    Wrap* wrap = aside.m_array[i];
    ASRT(wrap && wrap->Type().IsGObj()==false);
    aside.m_array[i] = nullptr;
    wrap->FreeBuff();
    m_platf_wrap.m_array = MoveItemToCont(m_platf_wrap.m_array, m_platf_wrap.m_count, m_platf_wrap.m_count_mem, wrap, step);
    return AppendWrapSlave(*this, wrap, step, true);
}

void Scene::EndSync()
{
    Container<Wrap>& aside = m_aside_wrap;
    // Thousands of wraps may be left when the document is gone: each is
    // fetched some steps ahead of its deletion, its records once the wrap
    // has arrived.
    for (int i = 0; i < aside.m_count; i++) {
        if (i + 2 * kFetchAhead < aside.m_count && aside.m_array[i + 2 * kFetchAhead] != nullptr)
            PrefetchBlock(aside.m_array[i + 2 * kFetchAhead], sizeof(Wrap));
        if (i + kFetchAhead < aside.m_count && aside.m_array[i + kFetchAhead] != nullptr)
            aside.m_array[i + kFetchAhead]->PrefetchRecords();
        delete aside.m_array[i];
        aside.m_array[i] = nullptr;
    }
    aside.m_count = 0;
    // Every wrap left is valid: the object wraps were asked above, the
    // host-node wraps were met in the document or made anew.
    m_snap_index.TakeMayHaveDied();
    m_stats.m_sync_all++;
}

void Scene::RefreshWraps()
{
    m_sel_wrap.DeleteItems();
    m_stats.m_refresh_wraps++;
}

void Scene::SyncAndRefreshWraps()
{
    SyncAll();
    RefreshWraps();
}

// ---------------------------------------------------------------- focus

bool Scene::IsFocusChoice() const
{
    return m_focus.IsObj() && m_focus.Obj().m_choice.IsObj();
}

bool Scene::IsFocusChoiceInherited(std::uint64_t key) const
{
    return m_focus.IsObj() && Cell::IsInherited(m_focus.Obj().m_choice_skey, key);
}

void Scene::NewFocus(std::uint64_t key)
{
    if (m_focus.IsObj()) {
        if (IsFocusChoice())
            EndFocusChoice();
        m_focus.ResetObj();
        m_focus_time = GetTimeSec();
    }
    m_focus.MoveObj(new Focus(key));
    if (Cell::IsInherited(key, GObj::CellSKeyStat())) {
        // The clock counts whole milliseconds; comparing them keeps exactly
        // 0.1 s from counting as more.
        if (std::llround((GetTimeSec() - m_focus_time) * 1000) > kResyncAfterMs)
            SyncAll();
        RefreshWraps();
    } else if (Cell::IsInherited(key, Util::CellSKeyStat())) {
        SyncAll();
        RefreshWraps();
    }
}

void Scene::DropFocus()
{
    if (m_focus.IsObj()) {
        if (IsFocusChoice())
            EndFocusChoice();
        m_focus.ResetObj();
    }
    m_focus_time = GetTimeSec();
}

void Scene::EndFocusChoice()
{
    if (!m_focus.IsObj())
        return;
    Focus& focus = m_focus.ObjM();
    if (focus.m_choice.IsObj()) {
        Choice& choice = focus.m_choice.ObjM();
        if (Cell::IsInherited(focus.m_choice_skey, GObj::CellSKeyStat())) {
            if (choice.IsTool() && choice.Tool().IsInherited<CsTool>()) {
                const CsTool& tool = static_cast<const CsTool&>(choice.Tool());
                Ucs* ucs = new Ucs();
                ucs->Alloc(tool.WorkUcs());
                m_fix_ucs.ResetObj();
                m_fix_ucs.MoveObj(ucs);
            }
            GObj& obj = static_cast<GObj&>(choice);
            obj.WrapSLM()->BuffM().EndFocusEdit();
            // Left out of every snap while it was made, it may have moved
            // and grown since its entry was taken.
            obj.WrapSLM()->SnapBoxChanged();
            RefreshWraps();
        } else if (Cell::IsInherited(focus.m_choice_skey, Util::CellSKeyStat())) {
            choice.ResetTool();
            for (int i = 0; i < m_sel_wrap.Count(); i++) {
                SSlave<Wrap>* entry = m_sel_wrap.m_array[i];
                if (IsLiveValid(entry))
                    entry->ObjM().BuffM().FreeFocusEdit();
            }
            // The object under the work UCS that the utility edited is not
            // selected: nothing the focus kept on the side may outlive it,
            // or the next focus would start from a mesh before this one's.
            for (int i = 0; i < m_wrap.Count(); i++) {
                SSlave<Wrap>* entry = m_wrap.m_array[i];
                if (entry != nullptr && entry->IsObj())
                    if (WrapBuff* buff = entry->ObjM().BuffP())
                        buff->FreeFocusEdit();
            }
        }
        focus.m_choice.Release();
    }
    focus.m_type = 0;
    focus.m_suggest_parent.Release();
}

bool Scene::SetFocusChoice(int type, const SSlave<Choice>& choice)
{
    GetSysIO().m_message_shown = false;
    if (!m_focus.IsObj())
        return false;
    const std::uint64_t key = m_focus.Obj().m_choice_skey;
    if (Cell::IsInherited(key, GObj::CellSKeyStat())) {
        // Objects bring their own wraps.
    } else if (Cell::IsInherited(key, Util::CellSKeyStat())) {
        SyncAll();
        RefreshWraps();
        for (int i = 0; i < m_sel_wrap.Count(); i++) {
            SSlave<Wrap>* entry = m_sel_wrap.m_array[i];
            if (IsLiveValid(entry)) {
                Wrap& wrap = entry->ObjM();
                wrap.BuffM().SetSnapCSys(wrap.GetPlatfObjCSys());
            }
        }
    } else {
        return false;
    }
    Focus& focus = m_focus.ObjM();
    focus.Refresh(type, choice, *this);
    if (focus.m_choice.IsObj() && focus.m_choice->NeedsParent() && focus.m_suggest_parent.IsEmpty())
        focus.m_choice.ObjM().SetSuggestDirt() = 2;
    return true;
}

void Scene::Modify()
{
    if (!IsFocusChoice())
        return;
    ASRT(IsFocusChoiceInherited(0xd1edf351e03028f6));
    static_cast<Util&>(m_focus.ObjM().m_choice.ObjM()).Modify();
}

// ---------------------------------------------------------------- snapping

void Scene::CollectSnapWraps(Container<SSlave<Wrap> >& out, double radius)
{
    if (m_wrap.IsEmpty())
        return;
    const double radius2 = radius * radius;
    const Choice* focus_obj = IsFocusChoice() ? m_focus.Obj().m_choice.ObjP() : nullptr;
    const BEvent& event = m_event.Obj();
    const e_PAxis paxis = event.PAxis();
    const bool bubble_test = paxis.IsPerspIso();
    const bool box_test = paxis.IsOrtho();
    // The bubbles of a run of wraps are gathered first, then tested together
    // (see BubbleWalk::IsIntersectRun), so that their roots and divisions
    // overlap; out keeps the order of the walk.
    constexpr int kRun = BEvent::BubbleWalk::kRun;
    SSlave<Wrap>* run_ref[kRun];
    BBubble<double> run_bubble[kRun];
    bool run_hit[kRun];
    int run = 0;
    const BEvent::BubbleWalk walk(event);
    auto test_run = [&] {
        if (run == 0)
            return;
        walk.IsIntersectRun(run_bubble, run, radius2, run_hit);
        for (int n = 0; n < run; n++)
            if (run_hit[n])
                AppendSlave(out, *run_ref[n], 64);
        run = 0;
    };
    const std::uint32_t stamp = m_snap_index.Query(event, radius);
    // The host is asked whether a wrap's node still stands only where one
    // may have gone since the last whole walk, or where the wrap is near.
    // Without a death since, the index names the positions of the wraps
    // near in the list, and the walk visits only those, from the last on,
    // as the whole walk would meet them.
    const bool whole = m_snap_index.TakeMayHaveDied();
    const auto visit = [&](int i) {
        SSlave<Wrap>* ref = m_wrap.m_array[i];
        Wrap& wrap = ref->ObjM();
        if (!whole && !wrap.IsValid()) {
            DeleteWrapSlave(*this, i);
            return;
        }
        const e_Wrap type = wrap.Type();
        if (type.IsGObj() && focus_obj != nullptr && wrap.GObjP() == focus_obj)
            return;
        if (!type.IsSnapObj())
            return;
        if (bubble_test) {
            run_ref[run] = ref;
            run_bubble[run].SetBoxPersp(wrap.WorldBox());
            if (++run == kRun)
                test_run();
        } else if (box_test && event.IsIntersectBox(wrap.WorldBox(), radius)) {
            AppendSlave(out, *ref, 64);
        }
    };
    if (!whole && !m_snap_index.MarkedAll()) {
        std::vector<int> marked;
        if (m_snap_index.MarkedPositions(m_wrap, marked)) {
            for (int i : marked)
                visit(i);
            test_run();
            return;
        }
    }
    m_snap_index.ForgetPositions();
    for (int i = m_wrap.Count() - 1; i >= 0; i--) {
        SSlave<Wrap>* ref = m_wrap.m_array[i];
        if (ref == nullptr || !ref->IsObj() || (whole && !ref->Obj().IsValid())) {
            DeleteWrapSlave(*this, i);
            continue;
        }
        Wrap& wrap = ref->ObjM();
        m_snap_index.SetPos(wrap, i);
        if (m_snap_index.IsMarked(wrap, stamp))
            visit(i);
    }
    test_run();
}

namespace {

// Each candidate wrap's object adds its candidates of the kinds to the event.
void CollectObjSnaps(BEvent& event, Container<SSlave<Wrap> >& wraps, const SSlave<Hnd>& hnd, std::uint32_t kinds)
{
    for (int n = 0; n < wraps.Count(); n++) {
        SSlave<Wrap>& ref = *wraps.m_array[n];
        ASRT(ref.IsObj());
        const SSlave<GObj> obj = ref.ObjM().BuffM().PickObj();
        if (obj.IsEmpty())
            continue;
        const SSlave<Wrap> wrap(ref);
        obj.Obj().CollectSnaps(event, hnd, wrap, kinds);
    }
}

} // namespace

void Scene::SnapPoint(Ucs& ucs, const SSlave<Hnd>& hnd)
{
    BEvent& event = m_event.ObjM();
    const SnapOpt& snap = g_opt->SnapData();
    event.ClearPicks();
    event.CalcUcsPick(hnd, ucs);
    if (event.IsViewport()) {
        Container<SSlave<Wrap> > wraps;
        CollectSnapWraps(wraps, snap.SnapPix(event.PixSize()));
        const int first = event.Picks().Count();
        CollectObjSnaps(event, wraps, hnd, snap.ObjSnapKinds());
        // Every view ranks hidden geometry as it ranks what is seen (axis
        // views measure no depth at all), so what the objects' faces hide
        // goes before anything is derived from it.
        event.DropHiddenPicks(first, wraps);
    }
    event.CalcGeomPicks(hnd, ucs);
    event.SnapToGrid(hnd, ucs);
    event.SetChosenPick();
}

bool Scene::PickWrapAtEvent(SObject<WrapEventPick>& out,
                            bool (*drop)(const EventPick<double>& pick, const BEvent& event),
                            bool (*yield)(const EventPick<double>& pick, const BEvent& event))
{
    BEvent& event = m_event.ObjM();
    if (event.IsViewport()) {
        Container<SSlave<Wrap> > wraps;
        CollectSnapWraps(wraps, 1e-10);
        CollectObjSnaps(event, wraps, SSlave<Hnd>(), SnapOpt::kSurfKind);
    }
    if (drop != nullptr)
        event.DropPicks(drop);
    if (yield != nullptr)
        event.YieldPicks(yield);
    const EventPick<double>* best = event.ChoosePick();
    if (best != nullptr && best->HasPick())
        out.MoveObj(static_cast<WrapEventPick*>(best->Clone()));
    event.ClearPicks();
    return out.IsObj();
}

SSlave<Wrap> FromEventPick(Scene& scene)
{
    SObject<WrapEventPick> pick;
    scene.PickWrapAtEvent(pick);
    if (pick.IsEmpty() || !pick->HasPick())
        return SSlave<Wrap>();
    return pick->Wrap().WrapSL();
}
