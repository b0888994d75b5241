// Pair: a plain record of two members, first and second, copied by value.
#pragma once

template <class A, class B>
struct Pair {
    A m_first;
    B m_second;
};
