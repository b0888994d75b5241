#include "Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapGenerator.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapTable.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace ParamMapGenerator_test {

namespace {

// The owner lines of the table as the earlier versions left them: per
// version the lowest first id, the highest id used and the row count.
struct VersionRange {
    std::uint32_t low, high;
    int rows;
};
struct OwnerLine {
    const char* name;
    std::uint64_t key;
    VersionRange range[3];
    int retired;
};
const OwnerLine c_owner_lines[] = {
    {"NGonRoofObj", 0xdbb55dcb169c7f01, {{2003, 2067, 31}, {4324, 4339, 16}, {5591, 5615, 19}}, 0},
    {"ArcsecObj", 0xa57520ea283fe008, {{2003, 2065, 32}, {4067, 4087, 19}, {5414, 5422, 9}}, 0},
    {"HCellVerTestUtil", 0xf3731c44d43fbc12, {{0, 0, 0}, {5333, 5333, 1}, {0, 0, 0}}, 0},
    {"BoxObj", 0xbcdf0cb64ec15917, {{2003, 2065, 30}, {4002, 4025, 22}, {5381, 5404, 17}}, 15},
    {"FenceObj", 0x3d8f45c36a4d401b, {{2003, 2063, 30}, {4255, 4304, 50}, {6110, 6116, 7}}, 0},
    {"WindowObj", 0xf6bc73e67997e71d, {{0, 0, 0}, {0, 0, 0}, {5450, 5545, 82}}, 0},
    {"LineStairObj", 0x96d55c701af44720, {{2003, 2076, 40}, {4511, 4582, 55}, {5718, 5771, 49}}, 0},
    {"G_C4dChoiceTool", 0x9fbe7208e5b44f25, {{0, 0, 0}, {5334, 5359, 19}, {0, 0, 0}}, 0},
    {"WinDoorObj", 0x486a9a4767c48227, {{2003, 2085, 37}, {4171, 4225, 55}, {5546, 5556, 11}}, 0},
    {"MirrorUtil", 0x4c087007481eee28, {{2002, 2039, 19}, {4805, 4820, 16}, {6132, 6134, 3}}, 0},
    {"RotateUtil", 0xf2d8312d6657283d, {{2002, 2044, 22}, {4778, 4791, 14}, {6124, 6127, 4}}, 0},
    {"SpiralStairObj", 0xb1c1c72269112a3f, {{2003, 2062, 36}, {4633, 4682, 39}, {5826, 5878, 48}}, 0},
    {"OrbakOptUtil", 0xe91429d091a56840, {{2000, 2014, 9}, {4000, 4001, 2}, {5360, 5380, 10}}, 0},
    {"WallObj", 0x5c1ed0408b2e4e42, {{2003, 2068, 32}, {4129, 4161, 31}, {5431, 5448, 15}}, 0},
    {"RectRoofObj", 0x135fcf577089354b, {{2003, 2070, 34}, {4305, 4323, 19}, {5560, 5590, 25}}, 0},
    {"StairRailingObj", 0x54e372f4a072884b, {{0, 0, 0}, {0, 0, 0}, {6047, 6109, 45}}, 0},
    {"CylObj", 0x908ea25129880c54, {{2003, 2069, 32}, {4026, 4045, 18}, {5405, 5408, 4}}, 0},
    {"FloorObj", 0x272215b8bb8cfe5c, {{2004, 2014, 7}, {4162, 4170, 9}, {5449, 5449, 1}}, 0},
    {"ExtendRoofObj", 0x0642ae32b0008a5c, {{0, 0, 0}, {4378, 4388, 11}, {5649, 5652, 4}}, 0},
    {"LineRoofObj", 0x6e369526d033835e, {{2003, 2076, 36}, {4340, 4367, 28}, {5616, 5635, 17}}, 0},
    {"PointCutUtil", 0xf127c6655a641d67, {{0, 0, 0}, {4869, 4901, 21}, {6141, 6141, 1}}, 0},
    {"ExplodeUtil", 0x74f68345fb5b226b, {{0, 0, 0}, {5286, 5325, 33}, {6189, 6191, 3}}, 0},
    {"AddToLibUtil", 0x41737ae689841b6d, {{2002, 2049, 20}, {4715, 4764, 50}, {6117, 6119, 3}}, 0},
    {"MoveUtil", 0xb49342ffdde0766e, {{2002, 2044, 22}, {4765, 4777, 13}, {6120, 6123, 4}}, 0},
    {"RectUVUtil", 0x9a1649294ec9b37a, {{0, 0, 0}, {5135, 5195, 48}, {6173, 6181, 9}}, 0},
    {"ArcStairObj", 0x1345dc7006da498f, {{2003, 2064, 37}, {4583, 4632, 39}, {5772, 5825, 49}}, 0},
    {"LineRailingObj", 0x977692e437319392, {{0, 0, 0}, {0, 0, 0}, {5927, 6046, 92}}, 0},
    {"SphObj", 0x95664c097e842c9c, {{2003, 2060, 26}, {4046, 4066, 21}, {5409, 5413, 5}}, 0},
    {"EdgToStairUtil", 0x9e11eb1a2853dda1, {{0, 0, 0}, {4683, 4714, 23}, {5879, 5926, 43}}, 0},
    {"OrbakObj", 0x41c9f63780a4fbac, {{2001, 2006, 4}, {5326, 5332, 7}, {0, 0, 0}}, 0},
    {"AutoRoofObj", 0xb161a9c9f02138b4, {{0, 0, 0}, {4368, 4377, 10}, {5636, 5648, 13}}, 0},
    {"ArcCutUtil", 0xf08ceca5ceb5f2b6, {{0, 0, 0}, {5081, 5134, 37}, {6167, 6172, 6}}, 0},
    {"RectCutUtil", 0x6cc253a3af0c1dc5, {{0, 0, 0}, {4969, 5026, 41}, {6149, 6161, 13}}, 0},
    {"KnifeUtil", 0x0c035c668a4b0dc7, {{0, 0, 0}, {4821, 4868, 36}, {6135, 6140, 6}}, 0},
    {"RectStairObj", 0x1668ede14021fecc, {{2003, 2067, 36}, {4456, 4510, 44}, {5654, 5717, 57}}, 0},
    {"RandUVUtil", 0x0aac1305bc1c11cd, {{0, 0, 0}, {5232, 5245, 12}, {0, 0, 0}}, 0},
    {"LineCutUtil", 0x11ab09d20fb6abd0, {{0, 0, 0}, {4902, 4968, 53}, {6142, 6148, 7}}, 0},
    {"JoinUtil", 0x20a45bac619fb1d4, {{0, 0, 0}, {5246, 5285, 33}, {6186, 6188, 3}}, 0},
    {"PipeObj", 0xf8bb1ef28d616edf, {{2003, 2080, 35}, {4088, 4128, 39}, {5423, 5430, 8}}, 0},
    {"ElementObj", 0x0cc6284d50edcee2, {{2003, 2041, 18}, {4226, 4254, 29}, {5557, 5559, 3}}, 0},
    {"CircCutUtil", 0xd364f99d76bc90e8, {{0, 0, 0}, {5027, 5080, 36}, {6162, 6166, 5}}, 0},
    {"QuadUVUtil", 0xfebc8bd0609a42ec, {{0, 0, 0}, {5196, 5231, 34}, {6182, 6185, 4}}, 0},
    {"C4dPlatfChoiceToolHCell", 0xfe595f2671bc0bee, {{0, 0, 0}, {0, 0, 0}, {6192, 6218, 20}}, 0},
    {"ScaleUtil", 0x2a36bf1ba22db5f1, {{2002, 2045, 22}, {4792, 4804, 13}, {6128, 6131, 4}}, 0},
    {"ShinglesObj", 0xd80d4c2c85d0f1fa, {{2004, 2076, 45}, {4389, 4455, 67}, {5653, 5653, 1}}, 0},
};

const double c_versions[3] = {5.2036, 5.2507, 2018.1};

constexpr std::uint64_t c_box = 0xbcdf0cb64ec15917;
constexpr std::uint64_t c_floor = 0x272215b8bb8cfe5c;
constexpr std::uint64_t c_shingles = 0xd80d4c2c85d0f1fa;
constexpr std::uint64_t c_ngon_roof = 0xdbb55dcb169c7f01;
constexpr std::uint64_t c_orbak_obj = 0x41c9f63780a4fbac;
constexpr std::uint64_t c_choice_tool = 0xfe595f2671bc0bee;
// No class of the table has this key.
constexpr std::uint64_t c_unknown_owner = 0x7e57c0000006301;

const char* const c_angle_path = "Opt(b6b7589b51233f08)->SnapData(42620945e1f9e88c)->AngleVal(9af290b1c96b460c)";

int VersionIndex(double version)
{
    for (int v = 0; v < 3; v++)
        if (version == c_versions[v])
            return v;
    return -1;
}

// Runs body in a fresh run of the test binary (the death test's "threadsafe"
// style starts it again for this test alone): the map loads once per
// process and never forgets, so the body sees it as every run of the module
// does, whatever other tests asked of it, and what it asks stays there.
template <class Body>
void InFreshProcess(Body body)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            body();
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

int Id(std::uint64_t owner, const char* path, int count, int code, int sub_index = 0)
{
    return ParamMapGenerator::GetParamId(owner, count, ec_ParamMapItemType(code), sub_index, TagPath(path));
}

int RecordCount(std::uint64_t owner)
{
    SSlave<ParamMapGenerator> generator = ParamMapGenerator::FindByOwnerKey(owner);
    return generator.IsObj() ? generator.Obj().m_records.Count() : -1;
}

TEST(ParamMapItemType, HoldsOneCodeStreamedAsFourRawBytes)
{
    ec_ParamMapItemType type;
    EXPECT_EQ(type.CellSKey(), 0x848d2e4e14b2e58cull);
    EXPECT_EQ(type.ParentSKey(), 0x002531b29ce02fc7ull);
    EXPECT_EQ(type.m_value, -1);
    const ec_ParamMapItemType button(32);
    type.Copy(button);
    EXPECT_EQ(type.m_value, 32);
    EXPECT_EQ(orbak_testing::Exported(button), (orbak_testing::Bytes{32, 0, 0, 0}));
    ec_ParamMapItemType read;
    ASSERT_TRUE(orbak_testing::ImportFromBlocks(read, {29, 0, 0, 0}, 1024));
    EXPECT_EQ(read.m_value, 29);
}

TEST(ParamMapGenerator, LoadsEveryRowOnFirstUseAsTheOwnerLinesSay)
{
    InFreshProcess([] {
        // MaxId and ShutDown load nothing.
        EXPECT_EQ(ParamMapGenerator::MaxId(), 0);
        EXPECT_TRUE(ParamMapGenerator::ShutDown());
        EXPECT_EQ(ParamMapGenerator::GeneratorMap().m_array.Count(), 0);
        // The terminator is never loaded.
        EXPECT_TRUE(ParamMapGenerator::FindByOwnerKey(0).IsEmpty());
        EXPECT_EQ(ParamMapGenerator::MaxId(), 6219);

        const HashContainer<ParamMapOwnerPair>& map = ParamMapGenerator::GeneratorMap();
        EXPECT_EQ(map.m_array.Count(), 256);
        EXPECT_EQ(map.m_item_count, 45);
        // The owners stand in the table's order of slots.
        std::vector<std::uint64_t> slot_order;
        int records = 0, retired = 0, per_version[3] = {0, 0, 0};
        std::vector<bool> shared_ids(6219, false);
        for (int slot = 0; slot < map.m_array.Count(); slot++) {
            const ParamMapOwnerPair* pair = map.m_array.m_array[slot];
            if (pair == nullptr)
                continue;
            const ParamMapGenerator& generator = pair->m_second;
            EXPECT_EQ(generator.m_owner_key, pair->m_first.m_key);
            slot_order.push_back(generator.m_owner_key);
            for (int i = 0; i < generator.m_records.Count(); i++) {
                const ParamMapItemRecord& record = generator.m_records[i];
                records++;
                retired += record.m_retired;
                EXPECT_EQ(record.m_used, 0);
                EXPECT_EQ(record.m_sub_index, 0);
                EXPECT_EQ(record.m_path.Count(), 0);
                const int v = VersionIndex(record.m_version);
                ASSERT_GE(v, 0);
                per_version[v]++;
                if (v == 0)
                    continue;
                for (int id = static_cast<int>(record.m_id); id < static_cast<int>(record.m_id) + record.m_count; id++) {
                    ASSERT_TRUE(id >= 4000 && id <= 6218) << id;
                    EXPECT_FALSE(shared_ids[id]) << "id " << id << " twice";
                    shared_ids[id] = true;
                    EXPECT_EQ(id <= 5359, v == 1) << id;
                }
            }
        }
        EXPECT_EQ(records, 2584);
        EXPECT_EQ(retired, 15);
        EXPECT_EQ(per_version[0], 692);
        EXPECT_EQ(per_version[1], 1163);
        EXPECT_EQ(per_version[2], 729);
        EXPECT_EQ(std::count(shared_ids.begin() + 4000, shared_ids.end(), true), 6219 - 4000);

        std::vector<std::uint64_t> line_order;
        for (const OwnerLine& line : c_owner_lines)
            line_order.push_back(line.key);
        EXPECT_EQ(slot_order, line_order);
        for (const OwnerLine& line : c_owner_lines) {
            SSlave<ParamMapGenerator> generator = ParamMapGenerator::FindByOwnerKey(line.key);
            ASSERT_TRUE(generator.IsObj()) << line.name;
            VersionRange seen[3] = {{0xffffffffu, 0, 0}, {0xffffffffu, 0, 0}, {0xffffffffu, 0, 0}};
            int owner_retired = 0;
            for (int i = 0; i < generator.Obj().m_records.Count(); i++) {
                const ParamMapItemRecord& record = generator.Obj().m_records[i];
                VersionRange& range = seen[VersionIndex(record.m_version)];
                range.low = std::min(range.low, record.m_id);
                range.high = std::max(range.high, record.m_id + static_cast<std::uint32_t>(record.m_count) - 1);
                range.rows++;
                owner_retired += record.m_retired;
            }
            for (int v = 0; v < 3; v++) {
                if (line.range[v].rows == 0) {
                    EXPECT_EQ(seen[v].rows, 0) << line.name << " " << c_versions[v];
                    continue;
                }
                EXPECT_EQ(seen[v].low, line.range[v].low) << line.name << " " << c_versions[v];
                EXPECT_EQ(seen[v].high, line.range[v].high) << line.name << " " << c_versions[v];
                EXPECT_EQ(seen[v].rows, line.range[v].rows) << line.name << " " << c_versions[v];
            }
            EXPECT_EQ(owner_retired, line.retired) << line.name;
        }
    });
}

TEST(ParamMapGenerator, TableRowsOfTheEarlierVersions)
{
    // The first and the last row of the table, before the terminator.
    ASSERT_EQ(s_param_map_row_count, 2584);
    const s_ParamMapRow& first = s_param_map_table[0];
    EXPECT_EQ(first.m_owner_key, c_ngon_roof);
    EXPECT_EQ(first.m_id, 2048u);
    EXPECT_STREQ(first.m_path, "AutoParentOpt(60d3f20fce943fab)->Mode(bddab4ec934467d9)");
    const s_ParamMapRow& last = s_param_map_table[2583];
    EXPECT_EQ(last.m_owner_key, c_shingles);
    EXPECT_EQ(last.m_id, 5653u);
    EXPECT_EQ(last.m_version, 2018.1);
    const s_ParamMapRow& end = s_param_map_table[2584];
    EXPECT_EQ(end.m_owner_key, 0u);
    EXPECT_EQ(end.m_id, 0xffffffffu);
    EXPECT_EQ(end.m_count, 0);
    EXPECT_STREQ(end.m_path, "");

    // The histograms of codes and id counts hold once every row is known.
    int reserved = 0;
    std::map<int, int> codes, counts;
    for (int i = 0; i < s_param_map_row_count; i++) {
        reserved += std::string(s_param_map_table[i].m_path) == "#";
        codes[s_param_map_table[i].m_type]++;
        counts[s_param_map_table[i].m_count]++;
    }
    if (reserved > 0)
        GTEST_SKIP() << reserved << " rows still reserved: the histograms wait for every owner's rows";
    EXPECT_EQ(codes, (std::map<int, int>{{1, 640}, {2, 1173}, {4, 111}, {5, 483}, {6, 66}, {7, 4}, {8, 57},
                                          {10, 18}, {12, 1}, {25, 1}, {27, 2}, {29, 28}}));
    EXPECT_EQ(counts, (std::map<int, int>{{1, 2348}, {3, 64}, {4, 107}, {5, 59}, {6, 5}, {7, 1}}));
}

TEST(ParamMapGenerator, AnswersTheTableIdOfEveryLiveRowAndDynamicIdsOtherwise)
{
    InFreshProcess([] {
        const int dynamic = -1;
        struct Case {
            std::uint64_t owner;
            const char* path;
            int count, code, sub_index;
            int id; // dynamic: above the table
        };
        const Case cases[] = {
            {c_floor, "FloorObj(272215b8bb8cfe5c)->Floor(2d367f4d828be8c3)->Mode(ac21933b443f24e3)", 3, 2, 0, 2005},
            {c_floor, "AutoParentOpt(60d3f20fce943fab)->Mode(bddab4ec934467d9)", 1, 2, 0, 2004},
            {c_shingles, "ShinglesObj(d80d4c2c85d0f1fa)->RightEnabled(17d0ca2cda205bee)", 1, 1, 0, 2024},
            {c_shingles, "ShinglesObj(d80d4c2c85d0f1fa)->LeftEnabled(17d0ca2cda205bee)", 1, 1, 0, 2024},
            {c_ngon_roof, "AutoParentOpt(60d3f20fce943fab)->Mode(bddab4ec934467d9)", 1, 2, 0, 2048},
            {c_orbak_obj, "OrbakObj(41c9f63780a4fbac)->Points(8b586ac0ff02cff2)", 1, 25, 0, 2001},
            {c_orbak_obj, "OrbakObj(41c9f63780a4fbac)->UV(9024a2d9309f72af)->SizeU(c192119123276a27)", 1, 5, 0, 5330},
            {c_choice_tool, c_angle_path, 1, 6, 0, 6201},
            {c_choice_tool, c_angle_path, 5, 2, 0, 6202},
            // Retired rows keep their ids but never answer them.
            {c_box, "BoxObj(bcdf0cb64ec15917)->Prim(d9861f4b628dd5af)", 3, 2, 0, dynamic},
            {c_box, "BoxObj(bcdf0cb64ec15917)->FreezeErr(c192119123276a27)", 1, 5, 0, dynamic},
            // The right text under another count, code or sub-index.
            {c_floor, "FloorObj(272215b8bb8cfe5c)->Floor(2d367f4d828be8c3)->Mode(ac21933b443f24e3)", 1, 2, 0, dynamic},
            {c_floor, "FloorObj(272215b8bb8cfe5c)->Floor(2d367f4d828be8c3)->Mode(ac21933b443f24e3)", 3, 1, 0, dynamic},
            {c_floor, "FloorObj(272215b8bb8cfe5c)->Floor(2d367f4d828be8c3)->Mode(ac21933b443f24e3)", 3, 2, 1, dynamic},
            // Another owner's row, and a text that differs in one letter.
            {c_box, "FloorObj(272215b8bb8cfe5c)->Floor(2d367f4d828be8c3)->Mode(ac21933b443f24e3)", 3, 2, 0, dynamic},
            {c_floor, "FloorObj(272215b8bb8cfe5c)->Floor(2d367f4d828be8c3)->Mode(ac21933b443f24e3 )", 3, 2, 0, dynamic},
            // An empty text matches no table row.
            {c_floor, "", 1, 2, 0, dynamic},
        };
        for (const Case& c : cases) {
            const int id = Id(c.owner, c.path, c.count, c.code, c.sub_index);
            if (c.id == dynamic) {
                EXPECT_GE(id, 6219) << c.path;
            } else {
                EXPECT_EQ(id, c.id) << c.path;
            }
        }
        // An answered table record is marked used, nothing else of it changes.
        SSlave<ParamMapItemRecord> points = ParamMapGenerator::FindRecord(
            c_orbak_obj, 1, ec_ParamMapItemType(25), 0, TagPath("OrbakObj(41c9f63780a4fbac)->Points(8b586ac0ff02cff2)"));
        ASSERT_TRUE(points.IsObj());
        EXPECT_EQ(points.Obj().m_used, 1);
        EXPECT_EQ(points.Obj().m_retired, 0);
        EXPECT_EQ(points.Obj().m_version, 5.2036);
        // The path's items are not compared: a control's full path finds the
        // record that holds only its text.
        TagPath full("OrbakObj(41c9f63780a4fbac)->Points(8b586ac0ff02cff2)");
        full.AddItem(c_orbak_obj, 3, 0x8b586ac0ff02cff2, "Points", 4);
        EXPECT_EQ(ParamMapGenerator::GetParamId(c_orbak_obj, 1, ec_ParamMapItemType(25), 0, full), 2001);
        // A retired record's key answers the dynamic record made after it, the
        // same id again.
        const int prim = Id(c_box, "BoxObj(bcdf0cb64ec15917)->Prim(d9861f4b628dd5af)", 3, 2);
        EXPECT_EQ(Id(c_box, "BoxObj(bcdf0cb64ec15917)->Prim(d9861f4b628dd5af)", 3, 2), prim);
        // Of several records with one key the first live one in record order
        // answers.
        const char* const twice = "FloorObj(272215b8bb8cfe5c)->Twice(df95f7aa8d070204)";
        ParamMapGenerator::AddRecord(c_floor, new ParamMapItemRecord(7001, 1, 2, 0, 0, 2018.31, twice), 64);
        ParamMapGenerator::AddRecord(c_floor, new ParamMapItemRecord(7002, 1, 2, 0, 0, 2018.31, twice), 64);
        SSlave<ParamMapItemRecord> first =
            ParamMapGenerator::FindRecord(c_floor, 1, ec_ParamMapItemType(2), 0, TagPath(twice));
        ASSERT_TRUE(first.IsObj());
        EXPECT_EQ(first.Obj().m_id, 7001u);
        first.ObjM().m_retired = 1;
        EXPECT_EQ(Id(c_floor, twice, 1, 2), 7002);
        // The empty text now finds the record it made, and only that one.
        const int empty = Id(c_floor, "", 1, 2);
        EXPECT_GE(empty, 6219);
        EXPECT_EQ(Id(c_floor, "", 1, 2), empty);
    });
}

TEST(ParamMapGenerator, DynamicIdsFollowTheRequestsOfTheRun)
{
    InFreshProcess([] {
        EXPECT_TRUE(ParamMapGenerator::FindByOwnerKey(c_unknown_owner).IsEmpty());
        const TagPath first("Unknown(7e57c0000006301)->A(df95f7aa8d070204)");
        TagPath second("Unknown(7e57c0000006301)->B(df95f7aa8d070204)");
        second.AddItem(c_unknown_owner, 1, 0xdf95f7aa8d070204, "B", 4);
        EXPECT_EQ(ParamMapGenerator::GetParamId(c_unknown_owner, 3, ec_ParamMapItemType(2), 0, first), 6219);
        EXPECT_EQ(ParamMapGenerator::GetParamId(c_box, 1, ec_ParamMapItemType(1), 0, second), 6222);
        EXPECT_EQ(ParamMapGenerator::MaxId(), 6223);
        // The unknown owner has its generator now; the same key asked again
        // answers the same id from the one record.
        EXPECT_EQ(RecordCount(c_unknown_owner), 1);
        const int box_records = RecordCount(c_box);
        EXPECT_EQ(ParamMapGenerator::GetParamId(c_box, 1, ec_ParamMapItemType(1), 0, second), 6222);
        EXPECT_EQ(RecordCount(c_box), box_records);
        EXPECT_EQ(ParamMapGenerator::MaxId(), 6223);
        // A dynamic record holds a copy of the requesting path, items and text.
        SSlave<ParamMapItemRecord> record = ParamMapGenerator::FindRecord(c_box, 1, ec_ParamMapItemType(1), 0, second);
        ASSERT_TRUE(record.IsObj());
        EXPECT_EQ(record.Obj().m_version, 2018.31);
        EXPECT_EQ(record.Obj().m_used, 1);
        EXPECT_EQ(record.Obj().m_path.Count(), 1);
        EXPECT_STREQ(record.Obj().m_path.Text().String(), second.Text().String());
    });
}

TEST(ParamMapGenerator, MarkUnusedItemsRetiresExactlyTheUnclaimedRecords)
{
    InFreshProcess([] {
        const char* const mode = "FloorObj(272215b8bb8cfe5c)->Floor(2d367f4d828be8c3)->Mode(ac21933b443f24e3)";
        const char* const thickness = "FloorObj(272215b8bb8cfe5c)->Floor(2d367f4d828be8c3)->Thickness(c192119123276a27)";
        const char* const reduce = "FloorObj(272215b8bb8cfe5c)->Floor(2d367f4d828be8c3)->Reduce(df95f7aa8d070204)";
        EXPECT_EQ(Id(c_floor, mode, 3, 2), 2005);
        const int dynamic = Id(c_floor, "FloorObj(272215b8bb8cfe5c)->New(df95f7aa8d070204)", 1, 2);
        SSlave<ParamMapGenerator> floor = ParamMapGenerator::FindByOwnerKey(c_floor);
        ASSERT_TRUE(floor.IsObj());
        floor.ObjM().MarkUnusedItems();
        int retired = 0;
        for (int i = 0; i < floor.Obj().m_records.Count(); i++)
            retired += floor.Obj().m_records[i].m_retired;
        EXPECT_EQ(retired, 17 - 1);
        EXPECT_EQ(Id(c_floor, mode, 3, 2), 2005);
        EXPECT_EQ(Id(c_floor, "FloorObj(272215b8bb8cfe5c)->New(df95f7aa8d070204)", 1, 2), dynamic);
        EXPECT_GT(Id(c_floor, thickness, 1, 5), 6218);
        // Other owners keep their records live.
        EXPECT_EQ(Id(c_shingles, "ShinglesObj(d80d4c2c85d0f1fa)->RightEnabled(17d0ca2cda205bee)", 1, 1), 2024);
        // A record claimed later stays claimed through the next marking; the
        // retired ones stay retired.
        floor.ObjM().MarkUnusedItems();
        EXPECT_GT(Id(c_floor, reduce, 1, 1), 6218);
    });
}

TEST(ParamMapGenerator, ANullRecordOrAStepOfZeroStops)
{
    EXPECT_ASRT(ParamMapGenerator::AddRecord(c_floor, nullptr, 64), "GetM",
                "index>=0 && index<Count() && m_array[index]!=nullptr");
    EXPECT_ASRT(ParamMapGenerator::AddRecord(c_floor, new ParamMapItemRecord(7000, 1, 2, 0, 0, 2018.31, "F(1)"), 0),
                "MoveItemToCont", "countplus>0");
}

TEST(ParamMapGenerator, ReferencesEmptyWhenTheOwnerTableGoes)
{
    SSlave<ParamMapItemRecord> record;
    SSlave<ParamMapGenerator> generator;
    {
        HashContainer<ParamMapOwnerPair> table;
        table.Alloc(64);
        ParamMapOwnerPair* pair = new ParamMapOwnerPair{ParamMapOwnerKey{c_floor}, {}};
        ASSERT_TRUE(table.Move(pair, 64));
        ParamMapItemRecord* added = new ParamMapItemRecord(2005, 3, 2, 0, 0, 5.2036, "Floor(272215b8bb8cfe5c)");
        Container<ParamMapItemRecord>& records = pair->m_second.m_records;
        records.m_array = MoveItemToCont(records.m_array, records.m_count, records.m_count_mem, added, 64);
        record = added;
        generator = &pair->m_second;
        EXPECT_EQ(record.Obj().m_id, 2005u);
        EXPECT_EQ(&generator.Obj().m_records[0], added);
    }
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_TRUE(generator.IsEmpty());
}

} // namespace

} // namespace ParamMapGenerator_test
