// Xx<T>: registered classes without data, one per real type (registered as
// "XXD" and "XXF"). Everything but their identity is Cell's: no bytes in a
// stream, equal exactly when the class keys are. Nothing creates them except
// by their key.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Cell.h"

template <class T>
struct XxIdentity;

template <>
struct XxIdentity<double> {
    static constexpr std::uint64_t key = CellKey::XXD;
    static constexpr const char* name = "XXD";
};

template <>
struct XxIdentity<float> {
    static constexpr std::uint64_t key = CellKey::XXF;
    static constexpr const char* name = "XXF";
};

template <class T>
class Xx : public Cell {
    CELL_HEAD_IDENTITY(XxIdentity<T>::key, Cell::CellSKeyStat(), XxIdentity<T>::name)
    static Cell* Create() { return new Xx(); }
};
