// The row step of the elimination, in the widest vectors of the processor.
// Results must equal the plain loop's bit for bit, so a product and a
// difference are never fused into one multiply-add, which rounds once instead
// of twice: contraction is off for this file, and the vector code keeps the
// product and the difference apart as the plain loop does.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

#include "_KTL_/NumMethods/LinearEquationsLUD.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

template <class T>
void EliminatePlain(T* ai, const T* ak, T f, int count)
{
    for (int j = 0; j < count; j++) {
        const T product = f * ak[j];
        ai[j] = ai[j] - product;
    }
}

template <class T>
using EliminateFunc = void (*)(T*, const T*, T, int);

#if defined(__x86_64__)

// Whole vectors first, then the tail in one masked vector: lanes past the
// row are neither read nor written.
__attribute__((target("avx512f"))) void EliminateAvx512(double* ai, const double* ak, double f, int count)
{
    const __m512d vf = _mm512_set1_pd(f);
    int j = 0;
    for (; j + 8 <= count; j += 8) {
        const __m512d product = _mm512_mul_pd(vf, _mm512_loadu_pd(ak + j));
        _mm512_storeu_pd(ai + j, _mm512_sub_pd(_mm512_loadu_pd(ai + j), product));
    }
    if (j < count) {
        const __mmask8 lanes = static_cast<__mmask8>((1u << (count - j)) - 1);
        const __m512d product = _mm512_mul_pd(vf, _mm512_maskz_loadu_pd(lanes, ak + j));
        _mm512_mask_storeu_pd(ai + j, lanes, _mm512_sub_pd(_mm512_maskz_loadu_pd(lanes, ai + j), product));
    }
}

__attribute__((target("avx512f"))) void EliminateAvx512(float* ai, const float* ak, float f, int count)
{
    const __m512 vf = _mm512_set1_ps(f);
    int j = 0;
    for (; j + 16 <= count; j += 16) {
        const __m512 product = _mm512_mul_ps(vf, _mm512_loadu_ps(ak + j));
        _mm512_storeu_ps(ai + j, _mm512_sub_ps(_mm512_loadu_ps(ai + j), product));
    }
    if (j < count) {
        const __mmask16 lanes = static_cast<__mmask16>((1u << (count - j)) - 1);
        const __m512 product = _mm512_mul_ps(vf, _mm512_maskz_loadu_ps(lanes, ak + j));
        _mm512_mask_storeu_ps(ai + j, lanes, _mm512_sub_ps(_mm512_maskz_loadu_ps(lanes, ai + j), product));
    }
}

// AVX without FMA: the compiler has no fused instruction to reach for.
__attribute__((target("avx"))) void EliminateAvx(double* ai, const double* ak, double f, int count)
{
    const __m256d vf = _mm256_set1_pd(f);
    int j = 0;
    for (; j + 4 <= count; j += 4) {
        const __m256d product = _mm256_mul_pd(vf, _mm256_loadu_pd(ak + j));
        _mm256_storeu_pd(ai + j, _mm256_sub_pd(_mm256_loadu_pd(ai + j), product));
    }
    EliminatePlain(ai + j, ak + j, f, count - j);
}

__attribute__((target("avx"))) void EliminateAvx(float* ai, const float* ak, float f, int count)
{
    const __m256 vf = _mm256_set1_ps(f);
    int j = 0;
    for (; j + 8 <= count; j += 8) {
        const __m256 product = _mm256_mul_ps(vf, _mm256_loadu_ps(ak + j));
        _mm256_storeu_ps(ai + j, _mm256_sub_ps(_mm256_loadu_ps(ai + j), product));
    }
    EliminatePlain(ai + j, ak + j, f, count - j);
}

// SSE2 is part of every x86-64 processor.
void EliminateSse2(double* ai, const double* ak, double f, int count)
{
    const __m128d vf = _mm_set1_pd(f);
    int j = 0;
    for (; j + 2 <= count; j += 2) {
        const __m128d product = _mm_mul_pd(vf, _mm_loadu_pd(ak + j));
        _mm_storeu_pd(ai + j, _mm_sub_pd(_mm_loadu_pd(ai + j), product));
    }
    EliminatePlain(ai + j, ak + j, f, count - j);
}

void EliminateSse2(float* ai, const float* ak, float f, int count)
{
    const __m128 vf = _mm_set1_ps(f);
    int j = 0;
    for (; j + 4 <= count; j += 4) {
        const __m128 product = _mm_mul_ps(vf, _mm_loadu_ps(ak + j));
        _mm_storeu_ps(ai + j, _mm_sub_ps(_mm_loadu_ps(ai + j), product));
    }
    EliminatePlain(ai + j, ak + j, f, count - j);
}

#endif

// Widest first; only the sets the processor runs are kept.
struct Sets {
    EliminateRowLUSet m_set[4];
    int m_count = 0;

    Sets()
    {
#if defined(__x86_64__)
        if (__builtin_cpu_supports("avx512f"))
            Add("avx512f", &EliminateAvx512, &EliminateAvx512);
        if (__builtin_cpu_supports("avx"))
            Add("avx", &EliminateAvx, &EliminateAvx);
        Add("sse2", &EliminateSse2, &EliminateSse2);
#endif
        Add("plain", &EliminatePlain<double>, &EliminatePlain<float>);
    }
    void Add(const char* name, EliminateFunc<double> d, EliminateFunc<float> f)
    {
        m_set[m_count++] = EliminateRowLUSet{name, d, f};
    }
};

const Sets& TheSets()
{
    static const Sets sets;
    return sets;
}

} // namespace

int EliminateRowLUSets(const EliminateRowLUSet*& sets)
{
    sets = TheSets().m_set;
    return TheSets().m_count;
}

void EliminateRowLU(double* ai, const double* ak, double f, int count)
{
    static const EliminateFunc<double> eliminate = TheSets().m_set[0].m_double;
    eliminate(ai, ak, f, count);
}

void EliminateRowLU(float* ai, const float* ak, float f, int count)
{
    static const EliminateFunc<float> eliminate = TheSets().m_set[0].m_float;
    eliminate(ai, ak, f, count);
}

namespace {

// A row of the band elimination: its values from column m_origin on, in a
// block of the work width; m_last is its last column that may not be 0. Its
// multipliers form a list in the pool, in the order of their pivot columns,
// and travel with the row as the multipliers of the full grid's L do.
template <class T>
struct BandRow {
    T* m_v;
    int m_origin;
    int m_last;
    int m_head;
    int m_tail;
};

template <class T>
struct BandMultiplier {
    T m_f;
    int m_col;
    int m_next;
};

template <class T>
T BandValue(const BandRow<T>& row, int col)
{
    return col >= row.m_origin && col <= row.m_last ? row.m_v[col - row.m_origin] : T(0);
}

} // namespace

template <class T>
void LinearEquationsBandSolverVec3(const BandGrid<T>& A, const DynamicArray<Vec3<T>>& B, DynamicArray<Vec3<T>>& X)
{
    const int n = B.Count();
    ASRT(A.CountU()==n);
    X.ReAllocArray(n);
    if (n == 0)
        return;
    int kl = 0;
    int ku = 0;
    for (int i = 0; i < n; i++) {
        const int first = A.First(i);
        ASRT(first>=0 && first<n);
        kl = std::max(kl, i - first);
        ku = std::max(ku, std::min(first + A.Width() - 1, n - 1) - i);
    }
    // Fill-in reaches kl + ku past the diagonal; a row whose block would end
    // before that is moved to start at the pivot column (what lies left of
    // it are residues nothing reads again).
    const int W = kl + ku + 1;
    DynamicArray<T> values;
    values.ReAllocArray(n * W);
    DynamicArray<BandRow<T>> rows;
    rows.ReAllocArray(n);
    // At most kl rows below each pivot are eliminated.
    DynamicArray<BandMultiplier<T>> pool;
    pool.ReAllocArray(std::max(1, n * kl));
    int pool_count = 0;
    BandRow<T>* R = rows.m_array;
    BandMultiplier<T>* M = pool.m_array;
    Vec3<T>* x = X.m_array;
    for (int i = 0; i < n; i++) {
        BandRow<T>& r = R[i];
        r.m_v = values.m_array + i * W;
        r.m_origin = A.First(i);
        r.m_last = std::min(r.m_origin + A.Width() - 1, n - 1);
        r.m_head = -1;
        r.m_tail = -1;
        const T* a = A[i];
        const int count = r.m_last - r.m_origin + 1;
        for (int j = 0; j < count; j++)
            r.m_v[j] = a[j];
        for (int j = count; j < W; j++)
            r.m_v[j] = T(0);
        x[i] = B.Get(i);
    }
    for (int k = 0; k < n; k++) {
        // Rows below k + kl are still as given and 0 in column k.
        const int last = std::min(n - 1, k + kl);
        int p = k;
        T m = std::abs(BandValue(R[k], k));
        for (int i = k + 1; i <= last; i++) {
            const T a = std::abs(BandValue(R[i], k));
            if (a > m)
                p = i;
            if (m < a)
                m = a;
        }
        if (p != k) {
            std::swap(R[k], R[p]);
            std::swap(x[k], x[p]);
        }
        // Row k is final now, and so are its multipliers: its forward
        // substitution, in the order of its columns.
        const BandRow<T>& rk = R[k];
        T sx = T(0), sy = T(0), sz = T(0);
        for (int e = rk.m_head; e >= 0; e = M[e].m_next) {
            const T f = M[e].m_f;
            const Vec3<T>& y = x[M[e].m_col];
            sx += f * y.x;
            sy += f * y.y;
            sz += f * y.z;
        }
        x[k] = Vec3<T>(x[k].x - sx, x[k].y - sy, x[k].z - sz);

        const T pivot = BandValue(rk, k);
        const int count = rk.m_last - k + 1;
        if (count <= 0)
            continue;
        const T* ak = rk.m_v + (k - rk.m_origin);
        for (int i = k + 1; i <= last; i++) {
            BandRow<T>& ri = R[i];
            T f = BandValue(ri, k);
            if (f == T(0))
                continue;
            f = f / pivot;
            if (rk.m_last > ri.m_origin + W - 1) {
                const int keep = ri.m_last - k + 1;
                std::memmove(ri.m_v, ri.m_v + (k - ri.m_origin), sizeof(T) * static_cast<std::size_t>(keep));
                for (int j = keep; j < W; j++)
                    ri.m_v[j] = T(0);
                ri.m_origin = k;
            }
            EliminateRowLU(ri.m_v + (k - ri.m_origin), ak, f, count);
            if (ri.m_last < rk.m_last)
                ri.m_last = rk.m_last;
            BandMultiplier<T>& e = M[pool_count];
            e.m_f = f;
            e.m_col = k;
            e.m_next = -1;
            if (ri.m_tail >= 0)
                M[ri.m_tail].m_next = pool_count;
            else
                ri.m_head = pool_count;
            ri.m_tail = pool_count;
            pool_count++;
        }
    }
    for (int i = n - 1; i >= 0; i--) {
        const BandRow<T>& ri = R[i];
        T sx = T(0), sy = T(0), sz = T(0);
        for (int c = i + 1; c <= ri.m_last; c++) {
            const T u = ri.m_v[c - ri.m_origin];
            sx += u * x[c].x;
            sy += u * x[c].y;
            sz += u * x[c].z;
        }
        const T d = BandValue(ri, i);
        x[i] = Vec3<T>((x[i].x - sx) / d, (x[i].y - sy) / d, (x[i].z - sz) / d);
    }
    values.ResetMemArray();
    rows.ResetMemArray();
    pool.ResetMemArray();
}

template void LinearEquationsBandSolverVec3<double>(const BandGrid<double>&, const DynamicArray<Vec3<double>>&,
                                                    DynamicArray<Vec3<double>>&);
template void LinearEquationsBandSolverVec3<float>(const BandGrid<float>&, const DynamicArray<Vec3<float>>&,
                                                   DynamicArray<Vec3<float>>&);

LINEAR_EQUATIONS_LUD_INSTANCES(template, double)
LINEAR_EQUATIONS_LUD_INSTANCES(template, float)
