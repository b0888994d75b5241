// The bubbles of double and float, the chord bubble setters and the split, and
// the pointer sorts of bubble rows.
#include "_KTL_/Geometry/BBubble.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"
#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"

template <class T>
Bubble2Pnt<T>::Bubble2Pnt(Bubble2Pnt& bubble, const Vec3<T>& M, T tm, T& min_radius)
    : BBubble<T>(), m_t0(tm), m_t1(bubble.m_t1), m_p0(M.x, M.y, M.z), m_p1(bubble.m_p1.x, bubble.m_p1.y, bubble.m_p1.z)
{
    // Points by components: M and the bubble's end are distinct from the
    // new points, and the split is the step of every subdivision.
    // The chords are read from the points given, not from the copies just
    // stored, which the processor could not forward to wider reads.
    const e_PAxis axis = bubble.m_axis;
    Set2Pnt(M, bubble.m_p1, axis);
    bubble.m_t1 = tm;
    bubble.m_p1.x = M.x;
    bubble.m_p1.y = M.y;
    bubble.m_p1.z = M.z;
    bubble.Set2PntLike(*this, bubble.m_p0, M);
    const T r_low = bubble.Radius();
    const T r_high = this->Radius();
    if (r_low < min_radius)
        min_radius = r_low;
    if (r_high < min_radius)
        min_radius = r_high;
}

template <class T>
void Bubble2Pnt<T>::Set2Pnt(const Vec3<T>& A, const Vec3<T>& B, e_PAxis axis)
{
    ASRT(axis.Is());
    if (!axis.IsPerspIso()) {
        Set2PntAxis(A, B, axis);
        return;
    }
    this->m_axis = e_PAxis(6);
    this->m_center = (A + B) * T(0.5);
    const Vec3<T> d = this->m_center - A;
    this->m_radius2 = d.Dot(d);
    this->m_radius = T(std::sqrt(this->m_radius2));
}

template <class T>
void Bubble2Pnt<T>::Set2PntLike(const Bubble2Pnt& like, const Vec3<T>& A, const Vec3<T>& B)
{
    const e_PAxis axis = like.m_axis;
    this->m_axis = axis;
    this->m_center.x = (A.x + B.x) * T(0.5);
    this->m_center.y = (A.y + B.y) * T(0.5);
    this->m_center.z = (A.z + B.z) * T(0.5);
    if (axis.e == 6) {
        const T dx = this->m_center.x - A.x;
        const T dy = this->m_center.y - A.y;
        const T dz = this->m_center.z - A.z;
        this->m_radius2 = dx * dx + dy * dy + dz * dz;
    } else {
        const int X = axis.IndexX();
        const int Y = axis.IndexY();
        const T dx = X == 0 ? A.x - B.x : A.y - B.y;
        const T dy = Y == 1 ? A.y - B.y : A.z - B.z;
        this->m_radius2 = T(0.25) * (dx * dx + dy * dy);
    }
    this->m_radius = T(std::sqrt(this->m_radius2));
}

template <class T>
void Bubble2Pnt<T>::Set2PntAxis(const Vec3<T>& A, const Vec3<T>& B, e_PAxis axis)
{
    ASRT(axis.IsOrtho());
    this->m_axis = axis;
    this->m_center.x = (A.x + B.x) * T(0.5);
    this->m_center.y = (A.y + B.y) * T(0.5);
    this->m_center.z = (A.z + B.z) * T(0.5);
    // The view plane's first component is x or y, its second y or z.
    const int X = axis.IndexX();
    const int Y = axis.IndexY();
    const T dx = X == 0 ? A.x - B.x : A.y - B.y;
    const T dy = Y == 1 ? A.y - B.y : A.z - B.z;
    // A quarter of the squared chord: its root is half the chord exactly.
    this->m_radius2 = T(0.25) * (dx * dx + dy * dy);
    this->m_radius = T(std::sqrt(this->m_radius2));
}

namespace {

constexpr int kMaxCachedBlocks = 4096;

} // namespace

template <class T>
void* Bubble2Pnt<T>::operator new(std::size_t size)
{
    return BlockCache<sizeof(Bubble2Pnt), kMaxCachedBlocks>::Take(size);
}

template <class T>
void Bubble2Pnt<T>::operator delete(void* p, std::size_t size) noexcept
{
    BlockCache<sizeof(Bubble2Pnt), kMaxCachedBlocks>::Give(p, size);
}

template class BBubble<double>;
template class BBubble<float>;
template class Bubble2Pnt<double>;
template class Bubble2Pnt<float>;

template void SortNetworkP<Bubble2Pnt<double> >(Bubble2Pnt<double>**, int, int);
template void SmoothSortP<Bubble2Pnt<double> >(Bubble2Pnt<double>**, int, int);
template void SortNetworkP<Bubble2Pnt<float> >(Bubble2Pnt<float>**, int, int);
template void SmoothSortP<Bubble2Pnt<float> >(Bubble2Pnt<float>**, int, int);
