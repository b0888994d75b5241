// The system's one in-place array sort, a template instantiated once per element
// type with one fixed order on it.
//
// - SortNetwork / SortNetworkP sort a[left..right] (both inclusive) of 2 to 15
//   elements with one fixed compare-exchange network per size; a range of 16 or
//   more stops with an assertion, one of 1 or fewer returns at once.
// - SmoothSort / SmoothSortP sort a range of any length with smoothsort over
//   Leonardo heaps; the shape of the heaps lives in one 64-bit word.
// - Every caller dispatches the same way: fewer than 2 elements no call, more
//   than 15 the smoothsort, otherwise the network.
//
// Neither algorithm is stable, and the order in which equal (or, under a
// tolerance, near-equal) elements and NaNs leave is part of the system's
// results. So the comparator lists, the smoothsort steps and the operand order of
// every test are fixed: change none of them. An element moves only on a strict
// difference, so an input of equal elements comes back as it was.
//
// Nothing is allocated, no state is kept, and no slot outside the range is read
// or written. The P forms move only the pointers, never the pointed-to objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "_KTL_/Lang/Asrt.h"

// L(0) to L(45): L(0) = L(1) = 1, L(k) = L(k-1) + L(k-2) + 1. Shared, read-only.
extern const uint32_t LeonardoNumbers[46];

// The order of a value instance, as the two tests the algorithms make, left
// operand first: Greater(x, y) is "x is greater than y" (y is less than x) and
// GreaterEq(x, y) is "x is greater than or equal to y". An element moves only
// where Greater holds or GreaterEq fails, so under the built-in comparisons of
// float and double a NaN never moves in a network but can move in the smoothsort.
// Specialise for a record type; the primary template serves the numbers.
template <class T>
struct SortOrder {
    static bool Greater(const T& x, const T& y) { return x > y; }
    static bool GreaterEq(const T& x, const T& y) { return x >= y; }
};

// The order of a pointer instance SortNetworkP<T> / SmoothSortP<T>, on the
// pointed-to objects, with the same two tests. Each instance specialises it.
template <class T>
struct SortOrderP;

// A record ascending by one key member, with the built-in comparisons of the
// key's type and no tolerance.
template <class T, auto Key>
struct SortOrderByKey {
    static bool Greater(const T& x, const T& y) { return x.*Key > y.*Key; }
    static bool GreaterEq(const T& x, const T& y) { return x.*Key >= y.*Key; }
};

// Reads a pointer instance's order through the pointers.
template <class T>
struct SortOrderDeref {
    static bool Greater(T* const& x, T* const& y) { return SortOrderP<T>::Greater(*x, *y); }
    static bool GreaterEq(T* const& x, T* const& y) { return SortOrderP<T>::GreaterEq(*x, *y); }
};

// The two algorithms on elements of type T under Order; slots count from a.
template <class T, class Order>
struct SortKernel {
    // Comparator (i, j), i before j: exchanges exactly when a[j] is less than a[i].
    // Reals under their built-in order take the lower and the higher of the two
    // with the min and max instructions, whose answer for a NaN or two zeros is
    // exactly that of the test (both stay); random keys would mispredict half
    // the branches.
    static void Cx(T& x, T& y)
    {
#if defined(__SSE2__)
        if constexpr (std::is_same_v<T, double> && std::is_same_v<Order, SortOrder<T> >) {
            const __m128d a = _mm_load_sd(&x);
            const __m128d b = _mm_load_sd(&y);
            _mm_store_sd(&x, _mm_min_sd(b, a));  // b < a ? b : a
            _mm_store_sd(&y, _mm_max_sd(a, b));  // a > b ? a : b
            return;
        } else if constexpr (std::is_same_v<T, float> && std::is_same_v<Order, SortOrder<T> >) {
            const __m128 a = _mm_load_ss(&x);
            const __m128 b = _mm_load_ss(&y);
            _mm_store_ss(&x, _mm_min_ss(b, a));
            _mm_store_ss(&y, _mm_max_ss(a, b));
            return;
        }
#endif
        if (Order::Greater(x, y)) {
            T t = x;
            x = y;
            y = t;
        }
    }

    // The networks: comparators in their order of application. Where a pair
    // occurs twice in a list, both occurrences are comparators of their own.
    static void Network2(T* a)
    {
        Cx(a[0], a[1]);
    }
    static void Network3(T* a)
    {
        Cx(a[1], a[2]); Cx(a[0], a[2]); Cx(a[0], a[1]);
    }
    static void Network4(T* a)
    {
        Cx(a[0], a[1]); Cx(a[2], a[3]); Cx(a[0], a[2]); Cx(a[1], a[3]); Cx(a[1], a[2]);
    }
    static void Network5(T* a)
    {
        Cx(a[0], a[1]); Cx(a[3], a[4]); Cx(a[2], a[4]); Cx(a[2], a[3]); Cx(a[0], a[3]); Cx(a[0], a[2]);
        Cx(a[1], a[4]); Cx(a[1], a[3]); Cx(a[1], a[2]);
    }
    static void Network6(T* a)
    {
        Cx(a[1], a[2]); Cx(a[0], a[2]); Cx(a[0], a[1]); Cx(a[4], a[5]); Cx(a[3], a[5]); Cx(a[3], a[4]);
        Cx(a[0], a[3]); Cx(a[1], a[4]); Cx(a[2], a[5]); Cx(a[2], a[4]); Cx(a[1], a[3]); Cx(a[2], a[3]);
    }
    static void Network7(T* a)
    {
        Cx(a[1], a[2]); Cx(a[0], a[2]); Cx(a[0], a[1]); Cx(a[3], a[4]); Cx(a[5], a[6]); Cx(a[3], a[5]);
        Cx(a[4], a[6]); Cx(a[4], a[5]); Cx(a[0], a[4]); Cx(a[0], a[3]); Cx(a[1], a[5]); Cx(a[2], a[6]);
        Cx(a[2], a[5]); Cx(a[1], a[3]); Cx(a[2], a[4]); Cx(a[2], a[3]);
    }
    static void Network8(T* a)
    {
        Cx(a[0], a[1]); Cx(a[2], a[3]); Cx(a[0], a[2]); Cx(a[1], a[3]); Cx(a[1], a[2]); Cx(a[4], a[5]);
        Cx(a[6], a[7]); Cx(a[4], a[6]); Cx(a[5], a[7]); Cx(a[5], a[6]); Cx(a[0], a[4]); Cx(a[1], a[5]);
        Cx(a[1], a[4]); Cx(a[2], a[6]); Cx(a[3], a[7]); Cx(a[3], a[6]); Cx(a[2], a[4]); Cx(a[3], a[5]);
        Cx(a[3], a[4]);
    }
    static void Network9(T* a)
    {
        Cx(a[0], a[1]); Cx(a[3], a[4]); Cx(a[6], a[7]); Cx(a[1], a[2]); Cx(a[4], a[5]); Cx(a[7], a[8]);
        Cx(a[0], a[1]); Cx(a[3], a[4]); Cx(a[6], a[7]); Cx(a[0], a[3]); Cx(a[3], a[6]); Cx(a[0], a[3]);
        Cx(a[1], a[4]); Cx(a[4], a[7]); Cx(a[1], a[4]); Cx(a[2], a[5]); Cx(a[5], a[8]); Cx(a[2], a[5]);
        Cx(a[1], a[3]); Cx(a[5], a[7]); Cx(a[2], a[6]); Cx(a[4], a[6]); Cx(a[2], a[4]); Cx(a[2], a[3]);
        Cx(a[5], a[6]);
    }
    static void Network10(T* a)
    {
        Cx(a[4], a[9]); Cx(a[3], a[8]); Cx(a[2], a[7]); Cx(a[1], a[6]); Cx(a[0], a[5]); Cx(a[1], a[4]);
        Cx(a[6], a[9]); Cx(a[0], a[3]); Cx(a[5], a[8]); Cx(a[0], a[2]); Cx(a[3], a[6]); Cx(a[7], a[9]);
        Cx(a[0], a[1]); Cx(a[2], a[4]); Cx(a[5], a[7]); Cx(a[8], a[9]); Cx(a[1], a[2]); Cx(a[4], a[6]);
        Cx(a[7], a[8]); Cx(a[3], a[5]); Cx(a[2], a[5]); Cx(a[6], a[8]); Cx(a[1], a[3]); Cx(a[4], a[7]);
        Cx(a[2], a[3]); Cx(a[6], a[7]); Cx(a[3], a[4]); Cx(a[5], a[6]); Cx(a[4], a[5]);
    }
    static void Network11(T* a)
    {
        Cx(a[0], a[1]); Cx(a[2], a[3]); Cx(a[4], a[5]); Cx(a[6], a[7]); Cx(a[8], a[9]); Cx(a[1], a[3]);
        Cx(a[5], a[7]); Cx(a[0], a[2]); Cx(a[4], a[6]); Cx(a[8], a[10]); Cx(a[1], a[2]); Cx(a[5], a[6]);
        Cx(a[9], a[10]); Cx(a[1], a[5]); Cx(a[6], a[10]); Cx(a[5], a[9]); Cx(a[2], a[6]); Cx(a[1], a[5]);
        Cx(a[6], a[10]); Cx(a[0], a[4]); Cx(a[3], a[7]); Cx(a[4], a[8]); Cx(a[0], a[4]); Cx(a[1], a[4]);
        Cx(a[7], a[10]); Cx(a[3], a[8]); Cx(a[2], a[3]); Cx(a[8], a[9]); Cx(a[2], a[4]); Cx(a[7], a[9]);
        Cx(a[3], a[5]); Cx(a[6], a[8]); Cx(a[3], a[4]); Cx(a[5], a[6]); Cx(a[7], a[8]);
    }
    static void Network12(T* a)
    {
        Cx(a[0], a[1]); Cx(a[2], a[3]); Cx(a[4], a[5]); Cx(a[6], a[7]); Cx(a[8], a[9]); Cx(a[10], a[11]);
        Cx(a[1], a[3]); Cx(a[5], a[7]); Cx(a[9], a[11]); Cx(a[0], a[2]); Cx(a[4], a[6]); Cx(a[8], a[10]);
        Cx(a[1], a[2]); Cx(a[5], a[6]); Cx(a[9], a[10]); Cx(a[1], a[5]); Cx(a[6], a[10]); Cx(a[5], a[9]);
        Cx(a[2], a[6]); Cx(a[1], a[5]); Cx(a[6], a[10]); Cx(a[0], a[4]); Cx(a[7], a[11]); Cx(a[3], a[7]);
        Cx(a[4], a[8]); Cx(a[0], a[4]); Cx(a[7], a[11]); Cx(a[1], a[4]); Cx(a[7], a[10]); Cx(a[3], a[8]);
        Cx(a[2], a[3]); Cx(a[8], a[9]); Cx(a[2], a[4]); Cx(a[7], a[9]); Cx(a[3], a[5]); Cx(a[6], a[8]);
        Cx(a[3], a[4]); Cx(a[5], a[6]); Cx(a[7], a[8]);
    }
    static void Network13(T* a)
    {
        Cx(a[1], a[7]); Cx(a[9], a[11]); Cx(a[3], a[4]); Cx(a[5], a[8]); Cx(a[0], a[12]); Cx(a[2], a[6]);
        Cx(a[0], a[1]); Cx(a[2], a[3]); Cx(a[4], a[6]); Cx(a[8], a[11]); Cx(a[7], a[12]); Cx(a[5], a[9]);
        Cx(a[0], a[2]); Cx(a[3], a[7]); Cx(a[10], a[11]); Cx(a[1], a[4]); Cx(a[6], a[12]); Cx(a[7], a[8]);
        Cx(a[11], a[12]); Cx(a[4], a[9]); Cx(a[6], a[10]); Cx(a[3], a[4]); Cx(a[5], a[6]); Cx(a[8], a[9]);
        Cx(a[10], a[11]); Cx(a[1], a[7]); Cx(a[2], a[6]); Cx(a[9], a[11]); Cx(a[1], a[3]); Cx(a[4], a[7]);
        Cx(a[8], a[10]); Cx(a[0], a[5]); Cx(a[2], a[5]); Cx(a[6], a[8]); Cx(a[9], a[10]); Cx(a[1], a[2]);
        Cx(a[3], a[5]); Cx(a[7], a[8]); Cx(a[4], a[6]); Cx(a[2], a[3]); Cx(a[4], a[5]); Cx(a[6], a[7]);
        Cx(a[8], a[9]); Cx(a[3], a[4]); Cx(a[5], a[6]);
    }
    static void Network14(T* a)
    {
        Cx(a[0], a[1]); Cx(a[2], a[3]); Cx(a[4], a[5]); Cx(a[6], a[7]); Cx(a[8], a[9]); Cx(a[10], a[11]);
        Cx(a[12], a[13]); Cx(a[0], a[2]); Cx(a[4], a[6]); Cx(a[8], a[10]); Cx(a[1], a[3]); Cx(a[5], a[7]);
        Cx(a[9], a[11]); Cx(a[0], a[4]); Cx(a[8], a[12]); Cx(a[1], a[5]); Cx(a[9], a[13]); Cx(a[2], a[6]);
        Cx(a[3], a[7]); Cx(a[0], a[8]); Cx(a[1], a[9]); Cx(a[2], a[10]); Cx(a[3], a[11]); Cx(a[4], a[12]);
        Cx(a[5], a[13]); Cx(a[5], a[10]); Cx(a[6], a[9]); Cx(a[3], a[12]); Cx(a[7], a[11]); Cx(a[1], a[2]);
        Cx(a[4], a[8]); Cx(a[1], a[4]); Cx(a[7], a[13]); Cx(a[2], a[8]); Cx(a[2], a[4]); Cx(a[5], a[6]);
        Cx(a[9], a[10]); Cx(a[11], a[13]); Cx(a[3], a[8]); Cx(a[7], a[12]); Cx(a[6], a[8]); Cx(a[10], a[12]);
        Cx(a[3], a[5]); Cx(a[7], a[9]); Cx(a[3], a[4]); Cx(a[5], a[6]); Cx(a[7], a[8]); Cx(a[9], a[10]);
        Cx(a[11], a[12]); Cx(a[6], a[7]); Cx(a[8], a[9]);
    }
    static void Network15(T* a)
    {
        Cx(a[0], a[1]); Cx(a[2], a[3]); Cx(a[4], a[5]); Cx(a[6], a[7]); Cx(a[8], a[9]); Cx(a[10], a[11]);
        Cx(a[12], a[13]); Cx(a[0], a[2]); Cx(a[4], a[6]); Cx(a[8], a[10]); Cx(a[12], a[14]); Cx(a[1], a[3]);
        Cx(a[5], a[7]); Cx(a[9], a[11]); Cx(a[0], a[4]); Cx(a[8], a[12]); Cx(a[1], a[5]); Cx(a[9], a[13]);
        Cx(a[2], a[6]); Cx(a[10], a[14]); Cx(a[3], a[7]); Cx(a[0], a[8]); Cx(a[1], a[9]); Cx(a[2], a[10]);
        Cx(a[3], a[11]); Cx(a[4], a[12]); Cx(a[5], a[13]); Cx(a[6], a[14]); Cx(a[5], a[10]); Cx(a[6], a[9]);
        Cx(a[3], a[12]); Cx(a[13], a[14]); Cx(a[7], a[11]); Cx(a[1], a[2]); Cx(a[4], a[8]); Cx(a[1], a[4]);
        Cx(a[7], a[13]); Cx(a[2], a[8]); Cx(a[11], a[14]); Cx(a[2], a[4]); Cx(a[5], a[6]); Cx(a[9], a[10]);
        Cx(a[11], a[13]); Cx(a[3], a[8]); Cx(a[7], a[12]); Cx(a[6], a[8]); Cx(a[10], a[12]); Cx(a[3], a[5]);
        Cx(a[7], a[9]); Cx(a[3], a[4]); Cx(a[5], a[6]); Cx(a[7], a[8]); Cx(a[9], a[10]); Cx(a[11], a[12]);
        Cx(a[6], a[7]); Cx(a[8], a[9]);
    }

    // Sinks v from the root r of a tree of order k whose subtrees are heaps; slot r
    // is a hole and v is written once, at its final slot.
    static void Sift(T* m, const T& v, std::ptrdiff_t r, int k)
    {
        while (k >= 2) {
            const std::ptrdiff_t right_child = r - 1;
            const std::ptrdiff_t left_child = right_child - LeonardoNumbers[k - 2];
            // Whichever child wins, its own children come next; the far one of
            // each is a cache miss on large arrays unless fetched ahead.
            if (k >= 4) {
                __builtin_prefetch(&m[left_child - 1 - LeonardoNumbers[k - 3]]);
                __builtin_prefetch(&m[right_child - 1 - LeonardoNumbers[k - 4]]);
            }
            // Equal children: the right one, root of the smaller subtree.
            std::ptrdiff_t c;
            if (Order::Greater(m[left_child], m[right_child])) {
                c = left_child;
                k -= 1;
            } else {
                c = right_child;
                k -= 2;
            }
            if (Order::GreaterEq(v, m[c]))
                break;
            m[r] = m[c];
            r = c;
        }
        m[r] = v;
    }

    // Moves v, the root at slot r of a tree of order k, left across the roots of
    // the trees before it until the roots ascend, then sinks it. Bit 0 of t stands
    // for this tree, bit b for a tree of order k + b to its left.
    static void Trinkle(T* m, const T& v, std::ptrdiff_t r, int k, uint64_t t)
    {
        while (t != 1) {
            const T* largest = &v;
            if (k >= 2) {
                const T& left_child = m[r - 1 - LeonardoNumbers[k - 2]];
                const T& right_child = m[r - 1];
                if (Order::Greater(left_child, *largest))
                    largest = &left_child;
                if (Order::Greater(right_child, *largest))
                    largest = &right_child;
            }
            const std::ptrdiff_t stepson = r - static_cast<std::ptrdiff_t>(LeonardoNumbers[k]);
            if (Order::GreaterEq(*largest, m[stepson]))
                break;
            m[r] = m[stepson];
            r = stepson;
            do {
                t >>= 1;
                ++k;
            } while ((t & 1) == 0);
        }
        if (k >= 2)
            Sift(m, v, r, k);
        else
            m[r] = v;
    }

    static void Smooth(T* m, std::ptrdiff_t n)
    {
        // Phase 1: grow a forest of Leonardo heaps with ascending roots over
        // slots 0 to n-1. Bit b of p: a tree of order s + b; bit 0 the rightmost.
        uint64_t p = 1;
        int s = 1;
        for (std::ptrdiff_t x = 1; x < n; ++x) {
            if (p & 2) {
                p >>= 2;
                s += 2;
            } else if (s == 1) {
                p <<= 1;
                s = 0;
            } else {
                p <<= s - 1;
                s = 1;
            }
            const uint64_t q = p;
            p |= 1;
            // A tree that will become a subtree later only needs to be a heap; one
            // that stays in the final forest must also take its place among the
            // ascending roots.
            if ((x + 1 < n && (q & 2)) || (s > 0 && LeonardoNumbers[s - 1] + x + 1 < n)) {
                if (s >= 2) {
                    const T v = m[x];
                    Sift(m, v, x, s);
                }
            } else {
                const T v = m[x];
                Trinkle(m, v, x, s, p);
            }
        }

        // Phase 2: take the forest apart from the right; each root is final.
        if (n - 1 < 2)
            return;
        std::ptrdiff_t e = n - 1;
        do {
            if (s >= 2) {
                --e;
                const std::ptrdiff_t left_root = e - LeonardoNumbers[s - 2];
                const uint64_t t = ((p << 1) & ~uint64_t(3)) | 1;
                const T left = m[left_root];
                if (t == 1)
                    Sift(m, left, left_root, s - 1);
                else
                    Trinkle(m, left, left_root, s - 1, t);
                const uint64_t t2 = (t << 1) | 1;
                const T right = m[e];
                Trinkle(m, right, e, s - 2, t2);
                p = t2;
                s -= 2;
            } else {
                do {
                    p >>= 1;
                    ++s;
                } while ((p & 1) == 0);
                --e;
            }
        } while (e > 1);
    }
};

// Sorts a[left..right] of 2 to 15 values or records ascending by SortOrder<T>.
template <class T>
void SortNetwork(T* a, int left, int right)
{
    using K = SortKernel<T, SortOrder<T> >;
    switch (right-left) {
    case 1: K::Network2(a + left); break;
    case 2: K::Network3(a + left); break;
    case 3: K::Network4(a + left); break;
    case 4: K::Network5(a + left); break;
    case 5: K::Network6(a + left); break;
    case 6: K::Network7(a + left); break;
    case 7: K::Network8(a + left); break;
    case 8: K::Network9(a + left); break;
    case 9: K::Network10(a + left); break;
    case 10: K::Network11(a + left); break;
    case 11: K::Network12(a + left); break;
    case 12: K::Network13(a + left); break;
    case 13: K::Network14(a + left); break;
    case 14: K::Network15(a + left); break;
    default: ASRT((right-left) < 1);
    }
}

// Sorts a[left..right] of any length ascending by SortOrder<T>.
template <class T>
void SmoothSort(T* a, int left, int right)
{
    if (right-left <= 0)
        return;
    SortKernel<T, SortOrder<T> >::Smooth(a + left, static_cast<std::ptrdiff_t>(right) - left + 1);
}

// Sorts the pointers a[left..right], 2 to 15 of them, by SortOrderP<T> on the
// objects they point to.
template <class T>
void SortNetworkP(T** a, int left, int right)
{
    using K = SortKernel<T*, SortOrderDeref<T> >;
    switch (right-left) {
    case 1: K::Network2(a + left); break;
    case 2: K::Network3(a + left); break;
    case 3: K::Network4(a + left); break;
    case 4: K::Network5(a + left); break;
    case 5: K::Network6(a + left); break;
    case 6: K::Network7(a + left); break;
    case 7: K::Network8(a + left); break;
    case 8: K::Network9(a + left); break;
    case 9: K::Network10(a + left); break;
    case 10: K::Network11(a + left); break;
    case 11: K::Network12(a + left); break;
    case 12: K::Network13(a + left); break;
    case 13: K::Network14(a + left); break;
    case 14: K::Network15(a + left); break;
    default: ASRT((right-left) < 1);
    }
}

// Sorts the pointers a[left..right], any number of them, by SortOrderP<T>.
template <class T>
void SmoothSortP(T** a, int left, int right)
{
    if (right-left <= 0)
        return;
    SortKernel<T*, SortOrderDeref<T> >::Smooth(a + left, static_cast<std::ptrdiff_t>(right) - left + 1);
}

// The number instances live in SortNetwork.cpp.
extern template void SortNetwork<int>(int*, int, int);
extern template void SortNetwork<float>(float*, int, int);
extern template void SortNetwork<double>(double*, int, int);
extern template void SmoothSort<int>(int*, int, int);
extern template void SmoothSort<float>(float*, int, int);
extern template void SmoothSort<double>(double*, int, int);
