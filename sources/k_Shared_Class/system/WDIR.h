// WDIR and WFILE: one sub-folder or one file found by a folder scan
// (SysIO::ScanDirectories, SysIO::ScanFiles), held in a Container that owns
// them. Both fields are NUL-terminated: path is the scanned folder, a "/" and
// the name (at most 260 characters), name the entry's own name (at most 256).
//
// The pointer sorts order a list by the whole full path with strcmp: bytes as
// unsigned values, no case folding, a prefix first. Within one listing every
// path starts with the same folder text, so this is the order of the names.
// Only the pointers move; the records are neither copied nor written.
#pragma once

#include <cstddef>
#include <cstring>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"

struct WDIR {
    char path[261];
    char name[257];
};

struct WFILE {
    char path[261];
    char name[257];
};

static_assert(sizeof(WDIR) == 518 && offsetof(WDIR, name) == 261);
static_assert(sizeof(WFILE) == 518 && offsetof(WFILE, name) == 261);

// Greater(x, y) is strcmp(y, x) negative and GreaterEq(x, y) is strcmp(y, x)
// not positive: each test calls strcmp with its operands in the order the
// sort's steps name them.
template <>
struct SortOrderP<WDIR> {
    static bool Greater(const WDIR& x, const WDIR& y) { return std::strcmp(y.path, x.path) < 0; }
    static bool GreaterEq(const WDIR& x, const WDIR& y) { return std::strcmp(y.path, x.path) <= 0; }
};

template <>
struct SortOrderP<WFILE> {
    static bool Greater(const WFILE& x, const WFILE& y) { return std::strcmp(y.path, x.path) < 0; }
    static bool GreaterEq(const WFILE& x, const WFILE& y) { return std::strcmp(y.path, x.path) <= 0; }
};

// The instances live in WDIR.cpp.
extern template void SortNetworkP<WDIR>(WDIR**, int, int);
extern template void SmoothSortP<WDIR>(WDIR**, int, int);
extern template void SortNetworkP<WFILE>(WFILE**, int, int);
extern template void SmoothSortP<WFILE>(WFILE**, int, int);
