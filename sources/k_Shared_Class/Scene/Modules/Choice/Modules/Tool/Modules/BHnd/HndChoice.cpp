#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/HndChoice.h"

#include <cmath>

#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

void CalcSnapToGrip(SSlave<Hnd>& active, Container<SSlave<Hnd>>& hnd, const BEvent& event, int view)
{
    // The report names the event's own test.
    if (!event.IsViewport())
        __assert_rtn(__func__, __FILE__, __LINE__, "IsViewport()");
    const Viewport& vp = event.ViewportC();
    const double r = vp.GripSize();
    if (hnd.IsEmpty()) {
        active = nullptr;
        return;
    }
    const e_PAxis kind = event.PAxis();
    const BRay<double>& ray = event.Ray();
    Hnd* best = nullptr;
    for (int n = 0; n < hnd.Count(); n++) {
        SSlave<Hnd>* ref = hnd.m_array[n];
        if (ref == nullptr || !ref->IsObj())
            continue;
        Hnd& h = ref->ObjM();
        if (h.IsPassive(view))
            continue;
        const Vec3<double>& p = h.Pos();
        bool gripped;
        if (kind.IsOrtho()) {
            const int ax = kind.IndexX(), ay = kind.IndexY();
            gripped = std::fabs(p[ax] - ray.m_pnt[ax]) <= r && std::fabs(p[ay] - ray.m_pnt[ay]) <= r;
            if (gripped)
                h.StartDrag();
        } else {
            const Vec3<double>& z = vp.ViewCs().m_k;
            const double t = z.Dot(p - ray.m_pnt) / z.Dot(ray.m_norm);
            gripped = (ray.m_pnt + ray.m_norm * t - p).Length() < r;
            h.StartDrag();
        }
        if (gripped && (best == nullptr || h.Priority() > best->Priority()))
            best = &h;
    }
    active = best;
}

void CalcSnapToNearest(SSlave<Hnd>& active, Container<SSlave<Hnd>>& hnd, const BEvent& event, const Ucs& ucs)
{
    if (active.IsObj() && !active->IsZeroDistPick())
        return;
    const CSys<double>& cs = ucs.CSysC();
    const int view = event.ViewportC().PlaneView(cs);
    const BRay<double>& ray = event.Ray();
    struct Pair {
        double d;
        int n;
    };
    DynamicArray<Pair> pairs;
    for (int i = 0; i < hnd.Count(); i++) {
        ASRT(hnd[i].IsObj());
        const Hnd& h = hnd[i].Obj();
        if (h.IsPassive(view) || h.IsSnapHnd(view))
            continue;
        const Vec3<double>& p = h.Pos();
        double d;
        if (view != 0 && h.IsZeroDistPick()) {
            Vec3<double> q;
            ProjectOnViewAxis(ucs, q, ray, event.PAxis());
            d = (q - p).Length();
        } else if (view != 0) {
            d = (p - ray.m_pnt).Cross(ray.m_norm).Length() / ray.m_norm.Length();
        } else {
            const double nn = cs.m_k.Dot(cs.m_k);
            d = nn == 0 ? 0 : std::fabs(cs.m_k.Dot(ray.m_pnt - p)) / nn;
        }
        pairs.AddItemToArray(Pair{d, i}, 16);
    }
    if (pairs.Count() == 0)
        return;
    int m = 0;
    for (int k = 1; k < pairs.Count(); k++)
        if (pairs[k].d < pairs[m].d)
            m = k;
    const double least = pairs[m].d;
    // The others go by swap-remove from the back, which may reorder the
    // equals: ties then go by the order left.
    int count = pairs.Count();
    for (int k = count - 1; k >= 0; k--) {
        if (pairs[k].d != least) {
            pairs[k] = pairs[count - 1];
            count--;
        }
    }
    int best = 0;
    for (int k = 1; k < count; k++)
        if (hnd[pairs[k].n]->Priority() > hnd[pairs[best].n]->Priority())
            best = k;
    active = hnd[pairs[best].n];
}
