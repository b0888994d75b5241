// Bounding bubbles: the circular or spherical bound of an element as one kind
// of view sees it. An orthographic code (0 to 5) makes a circle in the view
// plane: the radius is measured over the two components the code spans
// (e_PAxis::IndexX/IndexY), the centre stays a 3D point. A perspective or
// parallel code makes a sphere; both are stored as 6, so a parallel view
// shares the perspective bubble. A new bubble is unset (default e_PAxis);
// reading an unset bubble, and mixing codes or kinds in a distance, are
// programming errors. Every setter stores the squared radius and the radius as
// its square root.
//
// Bubble2Pnt bounds the chord of one parameter interval [m_t0, m_t1] of a
// curve segment, from its start point m_p0 to its end point m_p1. Only the
// bound (code, centre, radii) is set from the points; the interval and the
// points belong to whoever splits or merges the bubbles.
//
// The distance tests are the first filter of every pick, snap and
// intersection, so their bodies stay inline; they are forced inline because
// clang's inliner otherwise calls the explicit instances, one call per bubble.
// Memory images: vptr, code, centre, radius, squared radius, then for
// Bubble2Pnt t0, t1, start, end. Instances: double and float.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

template <class T>
class BBubble
{
public:
    e_PAxis m_axis;
    Vec3<T> m_center;
    T m_radius{};
    T m_radius2{};

    BBubble() = default;
    BBubble(const BBubble&) = default;
    BBubble& operator=(const BBubble&) = default;
    virtual ~BBubble() {}

    e_PAxis PAxis() const { return m_axis; }

    const Vec3<T>& Center() const
    {
        ASRT(m_axis.Is());
        return m_center;
    }
    Vec3<T>& CenterM()
    {
        ASRT(m_axis.Is());
        return m_center;
    }
    T Radius() const
    {
        ASRT(m_axis.Is());
        return m_radius;
    }

    void SetBox(const BBox<T>& box, e_PAxis axis)
    {
        ASRT(box.IsActive()&&axis.Is());
        if (axis.IsOrtho())
            SetBoxORTHO(box, axis);
        else
            SetBoxPersp(box);
    }

    // The circle around the box's outline as the view sees it.
    void SetBoxORTHO(const BBox<T>& box, e_PAxis axis)
    {
        ASRT(box.IsActive()&&axis.IsOrtho());
        m_axis = axis;
        m_center = (box.m_min + box.m_max) * T(0.5);
        const int X = axis.IndexX();
        const int Y = axis.IndexY();
        const T dx = m_center[X] - box.m_min[X];
        const T dy = m_center[Y] - box.m_min[Y];
        m_radius2 = dx * dx + dy * dy;
        m_radius = T(std::sqrt(m_radius2));
    }

    // Half the box's diagonal around its centre. Component by component, as
    // the scene's snap makes one per wrap: the same sums as the vector forms.
    void SetBoxPersp(const BBox<T>& box)
    {
        ASRT(box.IsActive());
        m_axis = e_PAxis(6);
        m_center.x = (box.m_min.x + box.m_max.x) * T(0.5);
        m_center.y = (box.m_min.y + box.m_max.y) * T(0.5);
        m_center.z = (box.m_min.z + box.m_max.z) * T(0.5);
        const T dx = m_center.x - box.m_min.x;
        const T dy = m_center.y - box.m_min.y;
        const T dz = m_center.z - box.m_min.z;
        m_radius2 = dx * dx + dy * dy + dz * dz;
        m_radius = T(std::sqrt(m_radius2));
    }

    // Gaps between two bubbles of one code; 0 or less means they touch.
    [[gnu::always_inline]] T CalcDist(const BBubble& b) const
    {
        ASRT(m_axis==b.PAxis() && m_axis.IsPerspIso());
        return (m_center - b.m_center).Length() - m_radius - b.m_radius;
    }
    [[gnu::always_inline]] T CalcDistXY(const BBubble& b) const
    {
        ASRT(m_axis==b.PAxis() && m_axis.IsOrtho());
        const int X = m_axis.IndexX();
        const int Y = m_axis.IndexY();
        const T dx = m_center[X] - b.m_center[X];
        const T dy = m_center[Y] - b.m_center[Y];
        return T(std::sqrt(dx * dx + dy * dy)) - m_radius - b.m_radius;
    }

    // In-view distance of the centre from the ray's line over the two seen
    // components. The direction is taken as it is: exact for a view ray along
    // the depth axis (its origin's distance) and for a unit direction in the
    // view plane, which is all its callers pass.
    [[gnu::always_inline]] T CalcDistXY(const BRay<T>& ray) const
    {
        ASRT(m_axis.IsOrtho());
        const int X = m_axis.IndexX();
        const int Y = m_axis.IndexY();
        const T wx = ray.m_pnt[X] - m_center[X];
        const T wy = ray.m_pnt[Y] - m_center[Y];
        const T dx = ray.m_norm[X];
        const T dy = ray.m_norm[Y];
        const T s = dx * wx + dy * wy;
        const T ex = wx - dx * s;
        const T ey = wy - dy * s;
        return T(std::sqrt(ex * ex + ey * ey));
    }

    // The least and greatest distance of the sphere's points from the ray's
    // line (the least is negative when the line runs through the sphere).
    [[gnu::always_inline]] void CalcDistMinMax(const BRay<T>& ray, T& min, T& max) const
    {
        const T inv_d2 = InvNorm2(ray);
        PrefetchAhead();
        if (!IsPerspIsoKind())
            ASRT(m_axis.IsPerspIso());
        const T d = LineDist(ray, inv_d2);
        min = d - m_radius;
        max = d + m_radius;
    }

    // The distance of the ray's line from the sphere, negative inside it.
    [[gnu::always_inline]] T CalcDist(const BRay<T>& ray) const
    {
        const T inv_d2 = InvNorm2(ray);
        if (!IsPerspIsoKind())
            ASRT(m_axis.IsPerspIso());
        return LineDist(ray, inv_d2) - m_radius;
    }

private:
    // A pick scans its bubbles in arrays, and each test has so much work
    // behind its record's read that the processor reaches few records ahead
    // and waits on memory: the record a page on is asked for now. A prefetch
    // only names an address, so one past the array's end is never read.
    static constexpr std::uintptr_t kPrefetchAhead = 4096;
    void PrefetchAhead() const
    {
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(this) + kPrefetchAhead));
    }
    // Kind 6 or 7 in one unsigned test, for the loops over many bubbles; any
    // other kind, the unset one included, goes on to the full check, which
    // reports what is wrong.
    bool IsPerspIsoKind() const { return static_cast<std::uint32_t>(m_axis.e) - 6u <= 1u; }
    // |(C - O) x d| / |d|, the centre's distance from the ray's line, as one
    // root of |(C - O) x d|^2 times 1 / |d|^2. The factor depends on the ray
    // alone and is taken before anything else, so that a loop over many
    // bubbles and one ray computes it once.
    static T InvNorm2(const BRay<T>& ray) { return T(1) / ray.m_norm.Dot(ray.m_norm); }
    [[gnu::always_inline]] T LineDist(const BRay<T>& ray, T inv_d2) const
    {
#if defined(__SSE2__)
        if constexpr (std::is_same_v<T, double>)
            return LineDistPairs(m_center, ray, inv_d2);
#endif
        const Vec3<T> n = (m_center - ray.m_pnt).Cross(ray.m_norm);
        return T(std::sqrt(n.Dot(n) * inv_d2));
    }
#if defined(__SSE2__)
    // The same products, differences and sums in the same order, two lanes
    // at a time where they pair up: the root's unit does not pipeline, so
    // every operation fewer beside it is time won in a scan of many bubbles.
    [[gnu::always_inline]] static double LineDistPairs(const Vec3<double>& c, const BRay<double>& ray, double inv_d2)
    {
        const Vec3<double>& o = ray.m_pnt;
        const Vec3<double>& d = ray.m_norm;
        const __m128d wxy = _mm_sub_pd(_mm_loadu_pd(&c.x), _mm_loadu_pd(&o.x));
        const __m128d wz = _mm_sub_sd(_mm_load_sd(&c.z), _mm_load_sd(&o.z));
        // (nx, ny) = (wy, wz) * (dz, dx) - (wz, wx) * (dy, dz)
        const __m128d wyz = _mm_shuffle_pd(wxy, wz, 1);
        const __m128d wzx = _mm_unpacklo_pd(wz, wxy);
        const __m128d nxy = _mm_sub_pd(_mm_mul_pd(wyz, _mm_set_pd(d.x, d.z)), _mm_mul_pd(wzx, _mm_set_pd(d.z, d.y)));
        // nz = wx * dy - wy * dx
        const __m128d pz = _mm_mul_pd(wxy, _mm_set_pd(d.x, d.y));
        const __m128d nz = _mm_sub_sd(pz, _mm_unpackhi_pd(pz, pz));
        // (nx * nx + ny * ny) + nz * nz
        const __m128d sq = _mm_mul_pd(nxy, nxy);
        const __m128d dot = _mm_add_sd(_mm_add_sd(sq, _mm_unpackhi_pd(sq, sq)), _mm_mul_sd(nz, nz));
        const __m128d scaled = _mm_mul_sd(dot, _mm_set_sd(inv_d2));
        return _mm_cvtsd_f64(_mm_sqrt_sd(scaled, scaled));
    }
#endif
};

template <class T>
class Bubble2Pnt : public BBubble<T>
{
public:
    T m_t0{};
    T m_t1{};
    Vec3<T> m_p0;
    Vec3<T> m_p1;

    Bubble2Pnt() = default;
    Bubble2Pnt(const Bubble2Pnt&) = default;
    Bubble2Pnt& operator=(const Bubble2Pnt&) = default;
    ~Bubble2Pnt() override {}

    // The split: this new bubble takes [tm, bubble.t1] from M to bubble's end
    // point, bubble keeps [bubble.t0, tm] and ends at M; both are set for
    // bubble's code, and min_radius is lowered to the smaller new radius.
    Bubble2Pnt(Bubble2Pnt& bubble, const Vec3<T>& M, T tm, T& min_radius);

    // The chord bubble of A and B for a code; the interval and the end points
    // are left as they are.
    void Set2Pnt(const Vec3<T>& A, const Vec3<T>& B, e_PAxis axis);
    void Set2PntAxis(const Vec3<T>& A, const Vec3<T>& B, e_PAxis axis);

    // Splits at t with the segment's point P there; the caller owns the
    // answered upper half.
    Bubble2Pnt* Split(T t, const Vec3<T>& P, T& min_radius) { return new Bubble2Pnt(*this, P, t, min_radius); }

    // The subdivision of a curve intersection makes and drops thousands of
    // bubbles per call, so freed blocks of this size wait for reuse in a
    // list per thread (up to 4096 of them). Under the address sanitizer
    // every block goes to the global allocator, which then sees each one.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

private:
    // Set2Pnt for the code that like already holds from Set2Pnt: the split
    // sets its lower half this way, its code checked once.
    void Set2PntLike(const Bubble2Pnt& like, const Vec3<T>& A, const Vec3<T>& B);
};

// Bubble rows are sorted as pointers by start parameter, with the ordered
// comparisons of T: a NaN key is never less or greater, -0 equals +0.
template <>
struct SortOrderP<Bubble2Pnt<double> > : SortOrderByKey<Bubble2Pnt<double>, &Bubble2Pnt<double>::m_t0> {};
template <>
struct SortOrderP<Bubble2Pnt<float> > : SortOrderByKey<Bubble2Pnt<float>, &Bubble2Pnt<float>::m_t0> {};

// The images of the records; offsetof on these polymorphic records is what
// both compilers give for the single-inheritance layout.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(BBubble<double>) == 56 && offsetof(BBubble<double>, m_axis) == 8 &&
              offsetof(BBubble<double>, m_center) == 16 && offsetof(BBubble<double>, m_radius) == 40 &&
              offsetof(BBubble<double>, m_radius2) == 48);
static_assert(sizeof(BBubble<float>) == 32 && offsetof(BBubble<float>, m_axis) == 8 &&
              offsetof(BBubble<float>, m_center) == 12 && offsetof(BBubble<float>, m_radius) == 24 &&
              offsetof(BBubble<float>, m_radius2) == 28);
static_assert(sizeof(Bubble2Pnt<double>) == 120 && offsetof(Bubble2Pnt<double>, m_t0) == 56 &&
              offsetof(Bubble2Pnt<double>, m_t1) == 64 && offsetof(Bubble2Pnt<double>, m_p0) == 72 &&
              offsetof(Bubble2Pnt<double>, m_p1) == 96);
static_assert(sizeof(Bubble2Pnt<float>) == 64 && offsetof(Bubble2Pnt<float>, m_t0) == 32 &&
              offsetof(Bubble2Pnt<float>, m_t1) == 36 && offsetof(Bubble2Pnt<float>, m_p0) == 40 &&
              offsetof(Bubble2Pnt<float>, m_p1) == 52);
#pragma GCC diagnostic pop

// The instances live in BBubble.cpp.
extern template class BBubble<double>;
extern template class BBubble<float>;
extern template class Bubble2Pnt<double>;
extern template class Bubble2Pnt<float>;
extern template void SortNetworkP<Bubble2Pnt<double> >(Bubble2Pnt<double>**, int, int);
extern template void SmoothSortP<Bubble2Pnt<double> >(Bubble2Pnt<double>**, int, int);
extern template void SortNetworkP<Bubble2Pnt<float> >(Bubble2Pnt<float>**, int, int);
extern template void SmoothSortP<Bubble2Pnt<float> >(Bubble2Pnt<float>**, int, int);
