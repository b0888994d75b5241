#include "_KTL_/Geometry/Nurbs/Derived/SnapNurbs/SnapNurbs.h"

#include <cmath>
#include <utility>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/Thread.h"

namespace {

// The direction of a pick faces the camera when it turns more than a right
// angle from the view ray's; a pick without direction always does.
template <class T>
bool IsFacingCamera(const Vec3<T>& dir, const Vec3<double>& ray_dir)
{
    const Vec3<double> v(double(dir.x), double(dir.y), double(dir.z));
    if (v.x == 0 && v.y == 0 && v.z == 0)
        return true;
    // Caught before the angle: a quotient over a vanishing product would
    // make any angle.
    if (v.Length() * ray_dir.Length() == 0)
        return false;
    return v.Angle(ray_dir) > 1.5707963267948966;
}

} // namespace

template <class T>
void SnapNurbs<T>::EvalTR(Interval range)
{
    Container<GeomEventPick<T>>& out = g_trI == -1 ? m_picks : m_tr_picks.GetM(g_trI);
    for (int k = range.StartI(); k < range.EndNextI(); k++) {
        const int elemI = m_elemI.Get(k);
        m_nurbs->Elem(elemI).CalcEventPicks(out, *m_event, m_flags, elemI, T(m_rad));
    }
}

template <class T>
void SnapNurbs<T>::NearClipping(int mode, double tol)
{
    const int n = m_picks.Count();
    if (n == 0)
        return;
    const Vec3<double>& ray_dir = m_event->Ray().m_norm;
    int best = -1;
    for (int i = 0; i < n; i++) {
        const GeomEventPick<T>& pick = m_picks.Get(i);
        if (!IsFacingCamera(pick.m_dir, ray_dir))
            continue;
        if (best == -1 || pick.m_cam_dist < m_picks.Get(best).m_cam_dist)
            best = i;
    }
    if (best == -1) {
        m_picks.DeleteItems();
        return;
    }
    if (mode == 1) {
        std::swap(m_picks.m_array[0], m_picks.m_array[best]);
        const double cam_dist = m_picks.Get(0).m_cam_dist;
        int kept = 1;
        for (int i = 1; i < n; i++)
            if (std::fabs(m_picks.Get(i).m_cam_dist - cam_dist) <= tol)
                std::swap(m_picks.m_array[kept++], m_picks.m_array[i]);
        if (kept < n)
            DeleteContInterval(m_picks.m_array, m_picks.m_count, kept, n - 1);
    } else if (mode == 0) {
        if (n >= 2)
            DeleteContInterval(m_picks.m_array, m_picks.m_count, (best + 1) % n, (best + n - 1) % n);
    } else {
        ASRT(false);
    }
}

template class SnapNurbs<double>;
