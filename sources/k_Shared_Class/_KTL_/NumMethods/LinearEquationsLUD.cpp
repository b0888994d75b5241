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

LINEAR_EQUATIONS_LUD_INSTANCES(template, double)
LINEAR_EQUATIONS_LUD_INSTANCES(template, float)
