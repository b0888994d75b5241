// The registrations of a run of start-stop.orbs, read back from
// registrations.txt and calls.log: every entry that registers does so in
// table order with its id, name, info, icon (loaded), help text, and an
// object plug-in with the description "" and level 0; nothing else beside
// the plug-in's own message plug-in, GUI and main choice tool registers.
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace RegistrationsOutputs_test {

namespace {

std::string g_out;

struct Row {
    std::string kind;
    long long id;
    std::string name, info, icon, help;
};

// The registrations of every entry, in table order.
const Row c_rows[] = {
    {"command", 1040103, "ORBAK Support 2018.31 c4d", "0x0", "orbak_support.png", "ORBAK Support web page"},
    {"command", 1040104, "ORBAK Forum 2018.31 c4d", "0x0", "orbak_forum.png", "ORBAK Forum web page"},
    {"tool", 1038824, "ORBAK Options 2018.31 c4d", "0x0", "orbak_options.png", "ORBAK Options Panel"},
    {"command", 1040105, "Reset Options 2018.31 c4d", "0x0", "orbak_reset_opt.png", "Reset ORBAK Options"},
    {"command", 1038168, "Convert to C4d mesh 2018.31 c4d", "0x0", "orbak_convert.png", "Convert to C4d mesh"},
    {"command", 1037975, "Convert to Orbak 2018.31 c4d", "0x0", "orbak_collapse.png", "Convert to Orbak mesh"},
    {"command", 1038463, "Automatic UCS 2018.31 c4d", "0x20000000", "orbak_auto_ucs.png", "Automatic UCS"},
    {"command", 1038464, "Fixed UCS 2018.31 c4d", "0x20000000", "orbak_fix_ucs.png", "Fixed UCS"},
    {"command", 1038465, "Grid 2018.31 c4d", "0x20000000", "orbak_grid.png", "Grid"},
    {"object", 1037406, "Box", "0x20000004", "orbak_box.png", ""},
    {"command", 1038892, "Box 2018.31 c4d", "0x0", "orbak_box.png", "Create Box object"},
    {"object", 1037407, "Cylinder", "0x20000004", "orbak_cylinder.png", ""},
    {"command", 1038893, "Cylinder 2018.31 c4d", "0x0", "orbak_cylinder.png", "Create Cylinder object"},
    {"object", 1037408, "Sphere", "0x20000004", "orbak_sphere.png", ""},
    {"command", 1038894, "Sphere 2018.31 c4d", "0x0", "orbak_sphere.png", "Create Sphere object"},
    {"object", 1037409, "Arc Section", "0x20000004", "orbak_arc_section.png", ""},
    {"command", 1038895, "Arc Section 2018.31 c4d", "0x0", "orbak_arc_section.png", "Create Arc Section object"},
    {"object", 1037410, "Pipe", "0x20000004", "orbak_pipe.png", ""},
    {"command", 1038896, "Pipe 2018.31 c4d", "0x0", "orbak_pipe.png", "Create Pipe object"},
    {"object", 1037411, "Wall", "0x20000004", "orbak_wall.png", ""},
    {"command", 1038897, "Wall 2018.31 c4d", "0x0", "orbak_wall.png", "Create Wall object"},
    {"object", 1037415, "Floor", "0x20000004", "orbak_floor.png", ""},
    {"command", 1038901, "Floor 2018.31 c4d", "0x0", "orbak_floor.png", "Generate Floor object"},
    {"object", 1040439, "Window", "0x20000004", "orbak_window.png", ""},
    {"command", 1040440, "Window 2018.31 c4d", "0x0", "orbak_window.png", "Create Window object"},
    {"object", 1037412, "WinDoor", "0x20000004", "orbak_windoor.png", ""},
    {"command", 1038898, "WinDoor 2018.31 c4d", "0x0", "orbak_windoor.png", "Create Window or Door object"},
    {"object", 1037414, "Element", "0x20000004", "orbak_element.png", ""},
    {"command", 1038900, "Element 2018.31 c4d", "0x0", "orbak_element.png", "Create Shape from library"},
    {"object", 1037417, "Rect Roof", "0x20000004", "orbak_rect_roof.png", ""},
    {"command", 1038904, "Rect Roof 2018.31 c4d", "0x0", "orbak_rect_roof.png", "Create Rectangle Roof object"},
    {"object", 1037418, "NGon Roof", "0x20000004", "orbak_ngon_roof.png", ""},
    {"command", 1038905, "NGon Roof 2018.31 c4d", "0x0", "orbak_ngon_roof.png", "Create regular NGon Roof object"},
    {"object", 1037416, "Line Roof", "0x20000004", "orbak_line_roof.png", ""},
    {"command", 1038903, "Line Roof 2018.31 c4d", "0x0", "orbak_line_roof.png", "Create Line Roof object"},
    {"object", 1039940, "Auto Roof", "0x20000004", "orbak_auto_roof.png", ""},
    {"command", 1039941, "Auto Roof 2018.31 c4d", "0x0", "orbak_auto_roof.png", "Create Automatic Roof object"},
    {"object", 1040089, "Extend Roof", "0x20000004", "orbak_extend_roof.png", ""},
    {"command", 1040090, "Extend Roof 2018.31 c4d", "0x0", "orbak_extend_roof.png", "Extend edges of Roof object"},
    {"object", 1038921, "Shingles", "0x20000004", "orbak_shingles.png", ""},
    {"command", 1038906, "Shingles 2018.31 c4d", "0x0", "orbak_shingles.png", "Generate Shingles object"},
    {"object", 1037420, "Rect Stair", "0x20000004", "orbak_rect_stair.png", ""},
    {"command", 1038908, "Rect Stair 2018.31 c4d", "0x0", "orbak_rect_stair.png", "Create Rectangle Stairs object"},
    {"object", 1037419, "Line Stair", "0x20000004", "orbak_line_stair.png", ""},
    {"command", 1038907, "Line Stair 2018.31 c4d", "0x0", "orbak_line_stair.png", "Create Line Stairs object"},
    {"object", 1037422, "Arc Stair", "0x20000004", "orbak_arc_stair.png", ""},
    {"command", 1038910, "Arc Stair 2018.31 c4d", "0x0", "orbak_arc_stair.png", "Create Arc Stairs object"},
    {"object", 1037421, "Spiral Stair", "0x20000004", "orbak_spiral_stair.png", ""},
    {"command", 1038909, "Spiral Stair 2018.31 c4d", "0x0", "orbak_spiral_stair.png", "Create Spiral Stairs object"},
    {"tool", 1039939, "Edg to Stair 2018.31 c4d", "0x20000000", "orbak_edg_stair.png", "Create Stairs from selected edges"},
    {"object", 1041069, "Line Rail", "0x20000004", "orbak_line_rail.png", ""},
    {"command", 1041070, "Line Rail 2018.31 c4d", "0x0", "orbak_line_rail.png", "Create Railing object"},
    {"object", 1041071, "Stair Rail", "0x20000004", "orbak_stair_rail.png", ""},
    {"command", 1041072, "Stair Rail 2018.31 c4d", "0x0", "orbak_stair_rail.png", "Create Railing object"},
    {"object", 1037413, "Fence", "0x20000004", "orbak_fence.png", ""},
    {"command", 1038899, "Fence 2018.31 c4d", "0x0", "orbak_fence.png", "Create Fence object"},
    {"tool", 1038200, "Add to Lib 2018.31 c4d", "0x0", "orbak_add_to_lib.png", "Add shape to library"},
    {"tool", 1038825, "Move 2018.31 c4d", "0x0", "orbak_move.png", "Move tool"},
    {"tool", 1038869, "Rotate 2018.31 c4d", "0x0", "orbak_rotate.png", "Rotate tool"},
    {"tool", 1038870, "Scale 2018.31 c4d", "0x0", "orbak_scale.png", "Scale tool"},
    {"tool", 1038871, "Mirror 2018.31 c4d", "0x0", "orbak_mirror.png", "Mirror tool"},
    {"tool", 1039573, "Knife 2018.31 c4d", "0x0", "orbak_knife.png", "Knife"},
    {"tool", 1039574, "Point Cut 2018.31 c4d", "0x20000000", "orbak_point_cut.png", "Point Cut"},
    {"tool", 1039590, "Line Cut 2018.31 c4d", "0x0", "orbak_line_cut.png", "Line Cut"},
    {"tool", 1039592, "Rect Cut 2018.31 c4d", "0x0", "orbak_rect_cut.png", "Rectangle Cut"},
    {"tool", 1039591, "Circle Cut 2018.31 c4d", "0x0", "orbak_circ_cut.png", "Circle Cut"},
    {"tool", 1039593, "Arc Cut 2018.31 c4d", "0x0", "orbak_arc_cut.png", "Arc Cut"},
    {"tool", 1039577, "Rect UV 2018.31 c4d", "0x0", "orbak_rect_uv.png", "Rectangle UV tool"},
    {"tool", 1039575, "Quad UV 2018.31 c4d", "0x0", "orbak_quad_uv.png", "Quad UV mapping"},
    {"tool", 1039576, "Random UV 2018.31 c4d", "0x0", "orbak_rand_uv.png", "Randomize UV maps"},
    {"tool", 1039598, "Join 2018.31 c4d", "0x20000000", "orbak_join.png", "Join"},
    {"tool", 1039599, "Explode 2018.31 c4d", "0x20000000", "orbak_explode.png", "Explode"},
    {"object", 1037423, "ORBAK Obj", "0x20000004", "orbak_logo.png", ""},
    {"command", 1038911, "ORBAK Obj 2018.31 c4d", "0x20000000", "orbak_logo.png", ""},
    {"tool", 1039669, "Debug Tools 2018.31 c4d", "0x20000000", "orbak_logo.png", ""},
};

// The words of a line, a double-quoted word keeping its blanks.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ') {
            i++;
            continue;
        }
        const bool quoted = line[i] == '"';
        const std::size_t end = quoted ? line.find('"', i + 1) : line.find(' ', i);
        words.push_back(line.substr(i + quoted, (end == std::string::npos ? line.size() : end) - i - quoted));
        i = end == std::string::npos ? line.size() : end + 1;
    }
    return words;
}

std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(Registrations, EveryEntryInTableOrderWithItsIdsNamesAndLoadedIcons)
{
    const std::vector<std::string> lines = Lines(g_out + "/registrations.txt");
    ASSERT_GE(lines.size(), 5u);
    // The message plug-in, the data type, its library and GUI, the main choice tool.
    const char* const own[] = {"message 1039000", "datatype 1035305", "library 1035304", "customgui 1035304",
                               "tool 1037972 \"ORBAK 2018.31 c4d\" 0x20001000 \"orbak_logo.png\" bitmap \"ORBAK\""};
    for (std::size_t i = 0; i < 5; i++)
        EXPECT_EQ(lines[i].rfind(own[i], 0), 0u) << lines[i];
    const std::vector<std::string> calls = Lines(g_out + "/calls.log");
    std::size_t next_row = 0;
    int objects = 0;
    for (std::size_t i = 5; i < lines.size(); i++) {
        const std::vector<std::string> w = Words(lines[i]);
        ASSERT_EQ(w.size(), 7u) << lines[i];
        while (next_row < std::size(c_rows) && c_rows[next_row].id != std::stoll(w[1]))
            next_row++;
        ASSERT_LT(next_row, std::size(c_rows)) << "not in table order, or no entry's: " << lines[i];
        const Row& row = c_rows[next_row++];
        EXPECT_EQ(w[0], row.kind) << lines[i];
        EXPECT_EQ(w[2], row.name) << lines[i];
        EXPECT_EQ(w[3], row.info) << lines[i];
        EXPECT_EQ(w[4], row.icon) << lines[i];
        EXPECT_EQ(w[5], "bitmap") << lines[i];
        EXPECT_EQ(w[6], row.help) << lines[i];
        if (row.kind != "object")
            continue;
        // Its creation command follows at once.
        objects++;
        ASSERT_LT(i + 1, lines.size()) << row.name;
        EXPECT_EQ(Words(lines[i + 1])[1], std::to_string(c_rows[next_row].id)) << row.name;
        const std::string call = "RegisterObjectPlugin(" + std::to_string(row.id) + ", \"" + row.name + "\", " + row.info +
                                 ", \"\", \"" + row.icon + "\", 0) = true";
        bool found = false;
        for (const std::string& c : calls)
            found = found || c.find(call) != std::string::npos;
        EXPECT_TRUE(found) << call;
    }
    // The own mesh object is always among them.
    EXPECT_GE(objects, 1);
}

} // namespace

} // namespace RegistrationsOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    RegistrationsOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
