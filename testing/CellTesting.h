// Helpers shared by the cells' tests: the cell table set up as start-up sets
// it up, and a cell's stream image as plain bytes in both directions.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "_KTL_/Lang/MemBlock.h"

namespace orbak_testing {

using Bytes = std::vector<std::uint8_t>;

// Large enough that the images of the tests fit one block.
inline constexpr std::uint64_t kOneBlock = 1024;

// The cell table of a test binary, set up once before its first test as
// start-up sets it up: 64 buckets in the cell table, then in the gate table;
// the classes of every area that the binary's test files ask for, in the
// order of the class list; then each file's own classes and its own set-ups,
// file after file. Every test file of a binary shares the one table, so each
// names the areas it needs; call it at namespace scope:
//   const auto* const g_cells =
//       orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<Mine>()});
struct CellTableNeeds {
    std::vector<CellArea> areas;
    std::vector<CellRegistration> own;
    std::vector<void (*)()> setups;
};

inline CellTableNeeds& Needs()
{
    static CellTableNeeds needs;
    return needs;
}

class CellTableEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const CellTableNeeds& needs = Needs();
        s_cell_table.Alloc(64);
        s_gcelltable.Alloc(64);
        RegisterCellAreas(needs.areas.data(), static_cast<int>(needs.areas.size()));
        for (const CellRegistration& c : needs.own)
            c.m_register();
        for (void (*setup)() : needs.setups)
            setup();
    }
};

inline ::testing::Environment* UseRegisteredCells(std::initializer_list<CellArea> areas,
                                                  std::initializer_list<CellRegistration> own = {},
                                                  std::initializer_list<void (*)()> setups = {})
{
    static ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new CellTableEnvironment);
    CellTableNeeds& needs = Needs();
    for (CellArea area : areas)
        if (std::find(needs.areas.begin(), needs.areas.end(), area) == needs.areas.end())
            needs.areas.push_back(area);
    needs.own.insert(needs.own.end(), own.begin(), own.end());
    needs.setups.insert(needs.setups.end(), setups.begin(), setups.end());
    return environment;
}

// A new cell of a registered class key, checked to answer that key, its
// class name and its parent key; null (with a failure) when none was made.
inline std::unique_ptr<Cell> ExpectRegisteredClass(std::uint64_t key, const char* name, std::uint64_t parent)
{
    std::unique_ptr<Cell> cell(Cell::Create(key));
    EXPECT_NE(cell, nullptr) << name;
    if (cell == nullptr)
        return cell;
    EXPECT_EQ(cell->CellSKey(), key) << name;
    EXPECT_STREQ(cell->CellName(), name);
    EXPECT_EQ(cell->ParentSKey(), parent) << name;
    return cell;
}

// Every byte the block holds, in order.
inline Bytes Contents(const MemBlock& block)
{
    Bytes out;
    MemBlockReader reader(block);
    std::uint8_t byte = 0;
    while (reader.ReadNext(byte))
        out.push_back(byte);
    return out;
}

// What item (a cell, or anything with the same Export) writes, through
// blocks of block_size bytes.
template <class T>
Bytes Exported(const T& item, std::uint64_t block_size = kOneBlock)
{
    MemBlock block(block_size);
    MemBlockWriter writer(block);
    EXPECT_TRUE(item.Export(writer));
    return Contents(block);
}

// Imports cell from exactly bytes, held in blocks of block_size bytes;
// answers Import's answer and, through left, the bytes it left unread.
inline bool ImportFromBlocks(Cell& cell, const Bytes& bytes, std::uint64_t block_size,
                             double version = kCellStreamVersion, std::uint64_t* left = nullptr)
{
    MemBlock block(block_size);
    MemBlockWriter writer(block);
    if (!bytes.empty()) {
        EXPECT_TRUE(writer.WriteNextRaw(bytes.data(), bytes.size()));
    }
    MemBlockReader reader(block);
    const bool ok = cell.Import(reader, version);
    if (left != nullptr)
        *left = reader.RemainingSize();
    return ok;
}

inline bool ImportFrom(Cell& cell, const Bytes& bytes, double version = kCellStreamVersion)
{
    return ImportFromBlocks(cell, bytes, kOneBlock, version);
}

inline bool ImportFrom(Cell& cell, const Bytes& bytes, std::uint64_t* left)
{
    return ImportFromBlocks(cell, bytes, kOneBlock, kCellStreamVersion, left);
}

// The first n bytes of bytes.
inline Bytes Prefix(const Bytes& bytes, std::size_t n)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
}

// Every proper prefix of bytes, shortest first: the stream cut at each length.
inline std::vector<Bytes> EveryCut(const Bytes& bytes)
{
    std::vector<Bytes> cuts;
    for (std::size_t n = 0; n < bytes.size(); n++)
        cuts.push_back(Prefix(bytes, n));
    return cuts;
}

// A seed input of a fuzz target: its file name and bytes.
struct Seed {
    const char* name;
    Bytes bytes;
};

// Writes each seed as a file of its name into folder.
inline void WriteSeeds(const char* folder, const std::vector<Seed>& seeds)
{
    for (const Seed& seed : seeds) {
        std::ofstream out(std::string(folder) + "/" + seed.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
        ASSERT_TRUE(out.good()) << seed.name;
    }
}

} // namespace orbak_testing
