// The system's one in-place array sort, a template instantiated once per element
// type with one fixed order on it.
//
// - SortNetwork / SortNetworkP sort a[left..right] (both inclusive) of 2 to 15
//   elements with one fixed compare-exchange network per size; a range of 16 or
//   more stops with an assertion, one of 1 or fewer returns at once. Records
//   of more than 32 bytes under a real key (SortOrderByKey) run the same network
//   on (key, slot) pairs and are then moved once each, to the same places.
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

#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
#include "_KTL_/Lang/Asrt.h"

// L(0) to L(45): L(0) = L(1) = 1, L(k) = L(k-1) + L(k-2) + 1. Shared, read-only.
extern const uint32_t LeonardoNumbers[46];

// Reads a pointer instance's order through the pointers.
template <class T>
struct SortOrderDeref {
    static bool Greater(T* const& x, T* const& y) { return SortOrderP<T>::Greater(*x, *y); }
    static bool GreaterEq(T* const& x, T* const& y) { return SortOrderP<T>::GreaterEq(*x, *y); }
};

#if defined(__SSE2__)
// One real in the low lane of a vector register, for the smoothsort's picks
// without branches. Larger(a, b) is a when a is greater than b, otherwise b, and
// GreaterMask(a, b) is all ones exactly when a is greater than b: the built-in
// test, so false for a NaN. Every value travels with its bits unchanged.
template <class T>
struct SortLanes;

template <>
struct SortLanes<double> {
    using V = __m128d;
    static V Load(const double* p) { return _mm_load_sd(p); }
    static V Make(double x) { return _mm_set_sd(x); }
    static void Store(double* p, V x) { _mm_store_sd(p, x); }
    static double Scalar(V x) { return _mm_cvtsd_f64(x); }
    static V Larger(V a, V b) { return _mm_max_sd(a, b); }
    static V GreaterMask(V a, V b) { return _mm_cmplt_sd(b, a); }
    static V Select(V mask, V a, V b) { return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b)); }
};

template <>
struct SortLanes<float> {
    using V = __m128;
    static V Load(const float* p) { return _mm_load_ss(p); }
    static V Make(float x) { return _mm_set_ss(x); }
    static void Store(float* p, V x) { _mm_store_ss(p, x); }
    static float Scalar(V x) { return _mm_cvtss_f32(x); }
    static V Larger(V a, V b) { return _mm_max_ss(a, b); }
    static V GreaterMask(V a, V b) { return _mm_cmplt_ss(b, a); }
    static V Select(V mask, V a, V b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }
};
#endif

// A record's key and its slot number, which the networks exchange in place of
// the record: a[i] of a row names key[i] and slot[i] together.
template <class K>
struct SortKeySlot {
    K& key;
    int& slot;
};

template <class K>
struct SortKeyRow {
    K* key;
    int* slot;
    SortKeySlot<K> operator[](int i) const { return {key[i], slot[i]}; }
};

// A record instance under a key order whose key is a real. Large records go
// through the network as (key, slot) pairs, then are put in place once: the
// exchanges depend on the keys alone, so the records end exactly where
// exchanging them whole would leave them, ties and NaNs included.
template <class T, class Order>
concept SortByKeySlot = requires { Order::kKey; } &&
                        (std::is_same_v<std::remove_cvref_t<decltype(std::declval<const T&>().*Order::kKey)>, double> ||
                         std::is_same_v<std::remove_cvref_t<decltype(std::declval<const T&>().*Order::kKey)>, float>) &&
                        std::is_trivially_destructible_v<T> && sizeof(T) > 32;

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

    // Comparator (i, j) on (key, slot) pairs: exchanges exactly when key j is
    // less than key i, as the record's Cx; the keys go through the reals' Cx and
    // the slots follow the same test by a mask, so no branch is taken on a key.
    template <class K>
    static void Cx(SortKeySlot<K> x, SortKeySlot<K> y)
    {
        const int swap = -static_cast<int>(x.key > y.key);
        SortKernel<K, SortOrder<K> >::Cx(x.key, y.key);
        const int d = (x.slot ^ y.slot) & swap;
        x.slot ^= d;
        y.slot ^= d;
    }

    // The networks: comparators in their order of application. Where a pair
    // occurs twice in a list, both occurrences are comparators of their own.
    template <class A>
    static void Network2(A a)
    {
        Cx(a[0], a[1]);
    }
    template <class A>
    static void Network3(A a)
    {
        Cx(a[1], a[2]); Cx(a[0], a[2]); Cx(a[0], a[1]);
    }
    template <class A>
    static void Network4(A a)
    {
        Cx(a[0], a[1]); Cx(a[2], a[3]); Cx(a[0], a[2]); Cx(a[1], a[3]); Cx(a[1], a[2]);
    }
    template <class A>
    static void Network5(A a)
    {
        Cx(a[0], a[1]); Cx(a[3], a[4]); Cx(a[2], a[4]); Cx(a[2], a[3]); Cx(a[0], a[3]); Cx(a[0], a[2]);
        Cx(a[1], a[4]); Cx(a[1], a[3]); Cx(a[1], a[2]);
    }
    template <class A>
    static void Network6(A a)
    {
        Cx(a[1], a[2]); Cx(a[0], a[2]); Cx(a[0], a[1]); Cx(a[4], a[5]); Cx(a[3], a[5]); Cx(a[3], a[4]);
        Cx(a[0], a[3]); Cx(a[1], a[4]); Cx(a[2], a[5]); Cx(a[2], a[4]); Cx(a[1], a[3]); Cx(a[2], a[3]);
    }
    template <class A>
    static void Network7(A a)
    {
        Cx(a[1], a[2]); Cx(a[0], a[2]); Cx(a[0], a[1]); Cx(a[3], a[4]); Cx(a[5], a[6]); Cx(a[3], a[5]);
        Cx(a[4], a[6]); Cx(a[4], a[5]); Cx(a[0], a[4]); Cx(a[0], a[3]); Cx(a[1], a[5]); Cx(a[2], a[6]);
        Cx(a[2], a[5]); Cx(a[1], a[3]); Cx(a[2], a[4]); Cx(a[2], a[3]);
    }
    template <class A>
    static void Network8(A a)
    {
        Cx(a[0], a[1]); Cx(a[2], a[3]); Cx(a[0], a[2]); Cx(a[1], a[3]); Cx(a[1], a[2]); Cx(a[4], a[5]);
        Cx(a[6], a[7]); Cx(a[4], a[6]); Cx(a[5], a[7]); Cx(a[5], a[6]); Cx(a[0], a[4]); Cx(a[1], a[5]);
        Cx(a[1], a[4]); Cx(a[2], a[6]); Cx(a[3], a[7]); Cx(a[3], a[6]); Cx(a[2], a[4]); Cx(a[3], a[5]);
        Cx(a[3], a[4]);
    }
    template <class A>
    static void Network9(A a)
    {
        Cx(a[0], a[1]); Cx(a[3], a[4]); Cx(a[6], a[7]); Cx(a[1], a[2]); Cx(a[4], a[5]); Cx(a[7], a[8]);
        Cx(a[0], a[1]); Cx(a[3], a[4]); Cx(a[6], a[7]); Cx(a[0], a[3]); Cx(a[3], a[6]); Cx(a[0], a[3]);
        Cx(a[1], a[4]); Cx(a[4], a[7]); Cx(a[1], a[4]); Cx(a[2], a[5]); Cx(a[5], a[8]); Cx(a[2], a[5]);
        Cx(a[1], a[3]); Cx(a[5], a[7]); Cx(a[2], a[6]); Cx(a[4], a[6]); Cx(a[2], a[4]); Cx(a[2], a[3]);
        Cx(a[5], a[6]);
    }
    template <class A>
    static void Network10(A a)
    {
        Cx(a[4], a[9]); Cx(a[3], a[8]); Cx(a[2], a[7]); Cx(a[1], a[6]); Cx(a[0], a[5]); Cx(a[1], a[4]);
        Cx(a[6], a[9]); Cx(a[0], a[3]); Cx(a[5], a[8]); Cx(a[0], a[2]); Cx(a[3], a[6]); Cx(a[7], a[9]);
        Cx(a[0], a[1]); Cx(a[2], a[4]); Cx(a[5], a[7]); Cx(a[8], a[9]); Cx(a[1], a[2]); Cx(a[4], a[6]);
        Cx(a[7], a[8]); Cx(a[3], a[5]); Cx(a[2], a[5]); Cx(a[6], a[8]); Cx(a[1], a[3]); Cx(a[4], a[7]);
        Cx(a[2], a[3]); Cx(a[6], a[7]); Cx(a[3], a[4]); Cx(a[5], a[6]); Cx(a[4], a[5]);
    }
    template <class A>
    static void Network11(A a)
    {
        Cx(a[0], a[1]); Cx(a[2], a[3]); Cx(a[4], a[5]); Cx(a[6], a[7]); Cx(a[8], a[9]); Cx(a[1], a[3]);
        Cx(a[5], a[7]); Cx(a[0], a[2]); Cx(a[4], a[6]); Cx(a[8], a[10]); Cx(a[1], a[2]); Cx(a[5], a[6]);
        Cx(a[9], a[10]); Cx(a[1], a[5]); Cx(a[6], a[10]); Cx(a[5], a[9]); Cx(a[2], a[6]); Cx(a[1], a[5]);
        Cx(a[6], a[10]); Cx(a[0], a[4]); Cx(a[3], a[7]); Cx(a[4], a[8]); Cx(a[0], a[4]); Cx(a[1], a[4]);
        Cx(a[7], a[10]); Cx(a[3], a[8]); Cx(a[2], a[3]); Cx(a[8], a[9]); Cx(a[2], a[4]); Cx(a[7], a[9]);
        Cx(a[3], a[5]); Cx(a[6], a[8]); Cx(a[3], a[4]); Cx(a[5], a[6]); Cx(a[7], a[8]);
    }
    template <class A>
    static void Network12(A a)
    {
        Cx(a[0], a[1]); Cx(a[2], a[3]); Cx(a[4], a[5]); Cx(a[6], a[7]); Cx(a[8], a[9]); Cx(a[10], a[11]);
        Cx(a[1], a[3]); Cx(a[5], a[7]); Cx(a[9], a[11]); Cx(a[0], a[2]); Cx(a[4], a[6]); Cx(a[8], a[10]);
        Cx(a[1], a[2]); Cx(a[5], a[6]); Cx(a[9], a[10]); Cx(a[1], a[5]); Cx(a[6], a[10]); Cx(a[5], a[9]);
        Cx(a[2], a[6]); Cx(a[1], a[5]); Cx(a[6], a[10]); Cx(a[0], a[4]); Cx(a[7], a[11]); Cx(a[3], a[7]);
        Cx(a[4], a[8]); Cx(a[0], a[4]); Cx(a[7], a[11]); Cx(a[1], a[4]); Cx(a[7], a[10]); Cx(a[3], a[8]);
        Cx(a[2], a[3]); Cx(a[8], a[9]); Cx(a[2], a[4]); Cx(a[7], a[9]); Cx(a[3], a[5]); Cx(a[6], a[8]);
        Cx(a[3], a[4]); Cx(a[5], a[6]); Cx(a[7], a[8]);
    }
    template <class A>
    static void Network13(A a)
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
    template <class A>
    static void Network14(A a)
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
    template <class A>
    static void Network15(A a)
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

    // The network for span + 1 elements (span 1 to 14); false for any other span.
    template <class A>
    static bool Network(A a, int span)
    {
        switch (span) {
        case 1: Network2(a); return true;
        case 2: Network3(a); return true;
        case 3: Network4(a); return true;
        case 4: Network5(a); return true;
        case 5: Network6(a); return true;
        case 6: Network7(a); return true;
        case 7: Network8(a); return true;
        case 8: Network9(a); return true;
        case 9: Network10(a); return true;
        case 10: Network11(a); return true;
        case 11: Network12(a); return true;
        case 12: Network13(a); return true;
        case 13: Network14(a); return true;
        case 14: Network15(a); return true;
        default: return false;
        }
    }

    // Network on the (key, slot) pairs of a[0..N-1], held in registers (the
    // whole network is inlined here, its slots constants), then each record
    // copied once to its place through a buffer on the stack.
    template <int N>
    [[gnu::flatten]] static void NetworkByKeySlot(T* a)
        requires SortByKeySlot<T, Order>
    {
        using K = std::remove_cvref_t<decltype(a->*Order::kKey)>;
        K key[N];
        int slot[N];
        [&]<int... I>(std::integer_sequence<int, I...>) {
            ((key[I] = a[I].*Order::kKey, slot[I] = I), ...);
        }(std::make_integer_sequence<int, N>());
        Network(SortKeyRow<K>{key, slot}, N - 1);
        alignas(T) unsigned char buffer[N * sizeof(T)];
        T* const held = reinterpret_cast<T*>(buffer);
        for (int i = 0; i < N; i++)
            new (held + i) T(a[i]);
        for (int i = 0; i < N; i++)
            a[i] = held[slot[i]];
    }

    // The same for span + 1 records (span 1 to 14); false for any other span.
    static bool NetworkByKeySlot(T* a, int span)
        requires SortByKeySlot<T, Order>
    {
        return [&]<int... I>(std::integer_sequence<int, I...>) {
            return ((span == I + 1 && (NetworkByKeySlot<I + 2>(a), true)) || ...);
        }(std::make_integer_sequence<int, 14>());
    }

#if defined(__SSE2__)
    // The reals under their built-in order sink a value without a branch on Test
    // A, which on random keys is a coin toss (SiftLanes).
    static constexpr bool kLanes = (std::is_same_v<T, double> || std::is_same_v<T, float>) &&
                                   std::is_same_v<Order, SortOrder<T> >;
#else
    static constexpr bool kLanes = false;
#endif

    // How Trinkle holds the value it moves: a number in a register, out of reach
    // of the writes into the array; a record by reference, never copied.
    using Held = std::conditional_t<std::is_arithmetic_v<T>, T, const T&>;

    // Sinks v from the root r of a tree of order k whose subtrees are heaps; slot r
    // is a hole and v is written once, at its final slot.
    static void Sift(T* m, const T& v, std::ptrdiff_t r, int k)
    {
#if defined(__SSE2__)
        if constexpr (kLanes) {
            // Mostly the value stays where it is (ordered input, new trees of
            // phase 1): settle that at the first Test B, here.
            if (k >= 2) {
                using S = SortLanes<T>;
                const typename S::V left = S::Load(&m[r - 1 - LeonardoNumbers[k - 2]]);
                const typename S::V right = S::Load(&m[r - 1]);
                const bool take_left = Order::Greater(S::Scalar(left), S::Scalar(right));
                if (!Order::GreaterEq(v, S::Scalar(S::Larger(left, right)))) {
                    SiftLanes(m, v, r, k, left, right, take_left);
                    return;
                }
            }
            m[r] = v;
            return;
        }
#endif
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

#if defined(__SSE2__)
    // Sift for the reals, from a node r of order k >= 2 whose children left and
    // right have had Test A (take_left) and Test B (the child moves up). The same
    // tests on the same elements as Sift, level by level, but the children's
    // children are read before Test A, and the next pair is chosen by a select
    // instead of loaded after the pick. Larger and GreaterMask answer exactly as
    // Test A. A child without children (order 0 or 1) stands in for its own,
    // never used.
    template <class V>
    static void SiftLanes(T* m, const T v, std::ptrdiff_t r, int k, V left, V right, bool take_left)
    {
        using S = SortLanes<T>;
        // A subtree of this order or below is at most 109 slots; once the
        // sinking enters one, all of it is fetched at once: its nodes are the
        // cache misses of a large array, and the path through them is not known.
        constexpr int kFetchOrder = 9;
        // L(k-1) and L(k-2) of the node at r in registers, as the order drops;
        // L(k-3) = L(k-1) - L(k-2) - 1, and so on below L(0) = 1 to L(-1) = -1,
        // L(-2) = 1.
        std::ptrdiff_t lk1 = LeonardoNumbers[k - 1];
        std::ptrdiff_t lk2 = LeonardoNumbers[k - 2];
        for (;;) {
            const std::ptrdiff_t right_child = r - 1;
            const std::ptrdiff_t left_child = right_child - lk2;
            const std::ptrdiff_t lk3 = lk1 - lk2 - 1;
            const std::ptrdiff_t lk4 = lk2 - lk3 - 1;
            // The left child (order k-1) has children from k = 3 on, the right
            // child (order k-2) from k = 4 on.
            const std::ptrdiff_t left_has = -static_cast<std::ptrdiff_t>(k >= 3);
            const std::ptrdiff_t right_has = -static_cast<std::ptrdiff_t>(k >= 4);
            if (k > kFetchOrder) {
                // Above the fetched subtrees: the pair after next, the far
                // children of the four grandchildren.
                const std::ptrdiff_t lk5 = lk3 - lk4 - 1;
                const std::ptrdiff_t lk6 = lk4 - lk5 - 1;
                __builtin_prefetch(&m[left_child - 2 - lk3 - lk4]);
                __builtin_prefetch(&m[left_child - 2 - lk5]);
                __builtin_prefetch(&m[right_child - 2 - lk4 - lk5]);
                __builtin_prefetch(&m[right_child - 2 - lk6]);
            }
            const V left_far = S::Load(&m[left_child - ((1 + lk3) & left_has)]);
            const V left_near = S::Load(&m[left_child - (1 & left_has)]);
            const V right_far = S::Load(&m[right_child - ((1 + lk4) & right_has)]);
            const V right_near = S::Load(&m[right_child - (1 & right_has)]);
            // The child moves up; equal children gave the right one, root of the
            // smaller subtree.
            S::Store(&m[r], S::Larger(left, right));
            const V take = S::GreaterMask(left, right);
            left = S::Select(take, left_far, right_far);
            right = S::Select(take, left_near, right_near);
            // The left child: order k-1, L(k-2), L(k-3); the right child: order
            // k-2, L(k-3), L(k-4).
            const std::ptrdiff_t left_mask = -static_cast<std::ptrdiff_t>(take_left);
            r = right_child - (lk2 & left_mask);
            lk1 = lk3 ^ ((lk2 ^ lk3) & left_mask);
            lk2 = lk4 ^ ((lk3 ^ lk4) & left_mask);
            const int from = k;
            k -= 2 - static_cast<int>(take_left);
            if (k < 2)
                break;
            if (from > kFetchOrder && k <= kFetchOrder) {
                for (std::ptrdiff_t q = r - (lk1 + lk2); q < r; q += 64 / sizeof(T))
                    __builtin_prefetch(&m[q]);
            }
            take_left = Order::Greater(S::Scalar(left), S::Scalar(right));
            if (Order::GreaterEq(v, S::Scalar(S::Larger(left, right))))
                break;
        }
        m[r] = v;
    }
#endif

    // Test C: the largest of value and, where k is 2 or more, the roots of the
    // two children of r, the left child tested first.
    static Held Largest(const T* m, Held value, std::ptrdiff_t r, int k)
    {
        if (k < 2)
            return value;
        const T& left_child = m[r - 1 - LeonardoNumbers[k - 2]];
        const T& right_child = m[r - 1];
#if defined(__SSE2__)
        if constexpr (kLanes) {
            using S = SortLanes<T>;
            return S::Scalar(S::Larger(S::Load(&right_child), S::Larger(S::Load(&left_child), S::Make(value))));
        }
#endif
        const T* largest = &value;
        if (Order::Greater(left_child, *largest))
            largest = &left_child;
        if (Order::Greater(right_child, *largest))
            largest = &right_child;
        return *largest;
    }

    // Moves v, the root at slot r of a tree of order k, left across the roots of
    // the trees before it until the roots ascend, then sinks it. Bit 0 of t stands
    // for this tree, bit b for a tree of order k + b to its left.
    static void Trinkle(T* m, const T& v, std::ptrdiff_t r, int k, uint64_t t)
    {
        Held value = v;
        while (t != 1) {
            const std::ptrdiff_t stepson = r - static_cast<std::ptrdiff_t>(LeonardoNumbers[k]);
            if (Order::GreaterEq(Largest(m, value, r, k), m[stepson]))
                break;
            m[r] = m[stepson];
            r = stepson;
            // On to the tree to the left: the next set bit of t.
            t >>= 1;
            const int gap = std::countr_zero(t);
            t >>= gap;
            k += 1 + gap;
        }
        Sift(m, value, r, k);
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
                p >>= 1;
                const int gap = std::countr_zero(p);
                p >>= gap;
                s += 1 + gap;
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
    bool sorted;
    if constexpr (SortByKeySlot<T, SortOrder<T> >)
        sorted = K::NetworkByKeySlot(a + left, right-left);
    else
        sorted = K::Network(a + left, right-left);
    if (!sorted)
        ASRT((right-left) < 1);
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
    if (!SortKernel<T*, SortOrderDeref<T> >::Network(a + left, right-left))
        ASRT((right-left) < 1);
}

// Sorts the pointers a[left..right], any number of them, by SortOrderP<T>.
template <class T>
void SmoothSortP(T** a, int left, int right)
{
    if (right-left <= 0)
        return;
    SortKernel<T*, SortOrderDeref<T> >::Smooth(a + left, static_cast<std::ptrdiff_t>(right) - left + 1);
}
