#include "_KTL_/Geometry/Nurbs/Derived/SnapNurbs/Derived/BBSnapNurbs.h"

#include <algorithm>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/Thread.h"

namespace {

// A bubble made for another view, or none, would be a stale bound: the
// refresh comes before the pass, never inside it.
template <class T>
const BBubble<T>& PerspBubble(const BBubble<T>& m_bubble)
{
    ASRT(m_bubble.PAxis().IsPersp());
    return m_bubble;
}

// Every element lies on the heap by itself, so a pass that asked for each
// bound only when it reached it would spend most of its time waiting for
// memory. Bounds asked for this many elements ahead are on their way
// together. The element's layout keeps its box and its bubble each on one
// cache line.
constexpr int kAhead = 64;

template <class R>
void Prefetch(const R& record)
{
    __builtin_prefetch(&record);
}

} // namespace

template <class T>
void BBSnapNurbs<T>::EvalTR(Interval range)
{
    DynamicArray<int>& out = g_trI == -1 ? this->m_elemI : this->m_tr_elemI.GetM(g_trI);
    const Nurbs<T>& nurbs = *this->m_nurbs;
    const int countplus = nurbs.ElemCount();
    const BEvent& event = *SnapNurbs<T>::m_event;
    const double rad = this->m_rad;
    Element<T>* const* elems = nurbs.Elems().m_array;
    // The object's own table, when it is current for this view, is read
    // straight through; otherwise each element's own bounds.
    const ElemBounds<T>& bounds = nurbs.Bounds();
    ASRT(!bounds.IsBoxes() || bounds.Count()==countplus);
    const int end = range.EndNextI();
    if (event.PAxis().IsOrtho()) {
        // The range checked once; the view's axes chosen once, outside the loop.
        ASRT(range.StartI()>=0 && end<=countplus);
        const BEvent::BoxWalk walk(event);
        walk.WithAxes([&](auto x, auto y) {
            constexpr int X = decltype(x)::value;
            constexpr int Y = decltype(y)::value;
            if (bounds.IsBoxes()) {
                const BBox<double>* boxes = bounds.Boxes();
                for (int i = range.StartI(); i < end; i++)
                    if (walk.IsIntersect<X, Y>(boxes[i], rad))
                        out.AddItemToArray(i, countplus);
                return;
            }
            for (int i = range.StartI(); i < end; i++) {
                if (i + kAhead < end)
                    Prefetch(elems[i + kAhead]->Box());
                const BBox<double>& box = elems[i]->Box();
                ASRT(box.IsActive());
                if (walk.IsIntersect<X, Y>(box, rad))
                    out.AddItemToArray(i, countplus);
            }
        });
        return;
    }
    ASRT(SnapNurbs<T>::m_event->PAxis().IsPerspIso());
    // Runs of bubbles tested together, as the event's walk does best; the
    // answers are those of IsIntersectBubble one by one.
    constexpr int kRun = BEvent::BubbleWalk::kRun;
    const BEvent::BubbleWalk walk(event);
    const BBubble<double>* table = bounds.IsBubbles(event.PAxis()) ? bounds.Bubbles() : nullptr;
    BBubble<double> run[kRun];
    bool hit[kRun];
    for (int s = range.StartI(); s < end; s += kRun) {
        const int n = std::min(kRun, end - s);
        if (table != nullptr) {
            walk.IsIntersectRun(table + s, n, rad * rad, hit);
        } else {
            for (int m = 0; m < n; m++) {
                if (s + m + kAhead < end)
                    Prefetch(elems[s + m + kAhead]->Bubble());
                run[m] = PerspBubble(nurbs.Elem(s + m).Bubble());
            }
            walk.IsIntersectRun(run, n, rad * rad, hit);
        }
        for (int m = 0; m < n; m++)
            if (hit[m])
                out.AddItemToArray(s + m, countplus);
    }
}

template <class T>
void BBSnapNurbs<T>::RefreshBounds(Nurbs<T>& nurbs, e_PAxis axis)
{
    nurbs.RefreshBounds(axis);
}

template <class T>
void BBSnapNurbs<T>::CalcEventPicks(Container<GeomEventPick<T>>& picks, Nurbs<T>& nurbs, int flags,
                                    const BEvent& event, double rad)
{
    const e_PAxis axis = event.PAxis();
    RefreshBounds(nurbs, axis);
    BBSnapNurbs snap(nurbs, flags, event, rad);
    TrEvalClass<BBSnapNurbs>(&snap, -1);
    TrEvalClass<SnapNurbs<T>>(&snap, -1);
    if (axis.IsPerspIso())
        snap.NearClipping(1, 1e-10);
    MoveCont(picks, snap.m_picks);
}

template class BBSnapNurbs<double>;
