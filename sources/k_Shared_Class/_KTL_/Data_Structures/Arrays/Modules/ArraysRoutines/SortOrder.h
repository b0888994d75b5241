// The orders the system's sort sorts by, and the sort's four templates
// declared. A record type specialises its order here and declares its
// instances extern without pulling in the kernels (SortNetwork.h), which only
// the files that instantiate or call on other types include.
#pragma once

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
    static constexpr auto kKey = Key;
    static bool Greater(const T& x, const T& y) { return x.*Key > y.*Key; }
    static bool GreaterEq(const T& x, const T& y) { return x.*Key >= y.*Key; }
};

template <class T>
void SortNetwork(T* a, int left, int right);
template <class T>
void SmoothSort(T* a, int left, int right);
template <class T>
void SortNetworkP(T** a, int left, int right);
template <class T>
void SmoothSortP(T** a, int left, int right);

// The number instances live in SortNetwork.cpp.
extern template void SortNetwork<int>(int*, int, int);
extern template void SortNetwork<float>(float*, int, int);
extern template void SortNetwork<double>(double*, int, int);
extern template void SmoothSort<int>(int*, int, int);
extern template void SmoothSort<float>(float*, int, int);
extern template void SmoothSort<double>(double*, int, int);
