// The preset pop-ups' tests: a fresh option tree whose preset path is the
// user's folder <home>/Presets, and the check of a saved preset file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Scene/Modules/Opt/Modules/GlobalOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "system/Gates/ChunkList.h"
#include "system/Gates/HddGate.h"
#include "testing/CellTesting.h"
#include "testing/TempDir.h"

namespace orbak_testing {

// Installs the tree as g_opt (the caller resets it); answers the folder.
inline std::string UseFreshPresetTree(const TempHome& home)
{
    const std::string presets = home.Path() + "/Presets";
    g_opt.ResetObj();
    g_opt.MoveObj(new Opt());
    g_opt.ObjM().GlobalM().PresetPathTypeM().m_value = 1;
    g_opt.ObjM().GlobalM().PresetPathM().Set(DynamicString<char>(presets.c_str()));
    return presets;
}

// The file holds exactly one chunk: key, the program's version text, data.
inline void ExpectOnePresetChunk(const std::string& file, std::uint64_t key, const Bytes& data)
{
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    Container<Chunk> list;
    HddGate gate(Path<char>(file.c_str()));
    ASSERT_TRUE(ReadChunks(gate, list));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0).m_skey, key);
    EXPECT_STREQ(list.Get(0).m_version.String(), "2018.3100");
    EXPECT_EQ(Contents(list.Get(0).m_data), data);
}

} // namespace orbak_testing
