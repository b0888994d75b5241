// Renders the icon files of the plug-in's registrations: per entry of the
// description list a 32 × 32 picture of the entry's initials in white on a
// square coloured by its group, and the logo that the main choice tool and
// the entries without an icon of their own share. The build runs it; the
// files lie beside the module in the build tree, never committed.
//
//   orbak_icongen FACE.ttf OUT_DIR
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "C4D/PlatfC4d/PluginDescList.h"
#include "platform/host/sim/io/PngFile.h"

namespace {

constexpr int c_size = 32;

struct Entry {
    const char* group;
    const char* name;
    const char* icon;
};

const Entry c_entries[] = {
#define ORBAK_ICON_ENTRY(KIND, CLASS, ID, KEY, IN_LIST, GROUP, SUB_GROUP, NAME, INFO, ICON, ...) {GROUP, NAME, ICON},
    ORBAK_PLUGIN_DESC_LIST(ORBAK_ICON_ENTRY)
#undef ORBAK_ICON_ENTRY
};

struct Colour {
    const char* group;
    std::uint8_t r, g, b;
};

const Colour c_colours[] = {
    {"ORBAK", 0xd9, 0x73, 0x1a},   {"Commands", 0x55, 0x6b, 0x8c}, {"Create", 0x2e, 0x6c, 0xd0},
    {"Building", 0x9a, 0x5a, 0x2c}, {"Roofing", 0xb5, 0x33, 0x33},  {"Stair", 0x78, 0x4c, 0xb0},
    {"Railing", 0x1e, 0x88, 0x82},  {"Library", 0x3a, 0x96, 0x3a},  {"Modify", 0x1e, 0x6c, 0x98},
    {"Cut", 0xac, 0x38, 0x82},      {"UV", 0x86, 0x86, 0x1e},       {"Edit", 0x4e, 0x58, 0x62},
    {"Debug", 0x30, 0x30, 0x30},
};
const Colour c_logo = {"", 0x1c, 0x1c, 0x1c};
const char* const c_logo_file = "orbak_logo.png";

// The first letters of the name's capitalised words (digits count), at most
// two; a name without one gives its first letter.
std::string Initials(const std::string& name)
{
    std::string out;
    bool start = true;
    for (char c : name) {
        if (c == ' ') {
            start = true;
            continue;
        }
        if (start && (std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))) &&
            out.size() < 2)
            out += c;
        start = false;
    }
    return out.empty() ? name.substr(0, 1) : out;
}

bool Render(FT_Face face, const std::string& text, const Colour& colour, const std::string& path)
{
    std::vector<std::uint8_t> rgba(c_size * c_size * 4);
    for (int y = 0; y < c_size; y++)
        for (int x = 0; x < c_size; x++) {
            // A border one pixel wide, a little darker.
            const bool edge = x == 0 || y == 0 || x == c_size - 1 || y == c_size - 1;
            std::uint8_t* p = &rgba[(y * c_size + x) * 4];
            p[0] = edge ? colour.r * 3 / 4 : colour.r;
            p[1] = edge ? colour.g * 3 / 4 : colour.g;
            p[2] = edge ? colour.b * 3 / 4 : colour.b;
            p[3] = 255;
        }
    if (FT_Set_Pixel_Sizes(face, 0, text.size() > 1 ? 17 : 22) != 0)
        return false;
    // The ink's box over the whole text, from the pen at 0 on the baseline.
    int width = 0, top = -1000, bottom = 1000;
    for (char c : text) {
        if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER) != 0)
            return false;
        const FT_GlyphSlot g = face->glyph;
        top = std::max(top, g->bitmap_top);
        bottom = std::min(bottom, g->bitmap_top - static_cast<int>(g->bitmap.rows));
        width += static_cast<int>(g->advance.x >> 6);
    }
    int pen = (c_size - width) / 2;
    // The baseline's height above the bottom edge that centres the ink.
    const int baseline = (c_size - (top - bottom)) / 2 - bottom;
    for (char c : text) {
        FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER);
        const FT_GlyphSlot g = face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; row++)
            for (unsigned col = 0; col < g->bitmap.width; col++) {
                const int x = pen + g->bitmap_left + static_cast<int>(col);
                const int y = c_size - baseline - g->bitmap_top + static_cast<int>(row);
                if (x < 1 || y < 1 || x >= c_size - 1 || y >= c_size - 1)
                    continue;
                const int a = g->bitmap.buffer[row * g->bitmap.pitch + col];
                std::uint8_t* p = &rgba[(y * c_size + x) * 4];
                for (int k = 0; k < 3; k++)
                    p[k] = static_cast<std::uint8_t>((p[k] * (255 - a) + 255 * a) / 255);
            }
        pen += static_cast<int>(g->advance.x >> 6);
    }
    return orbak_host::PngFile::Write(path, c_size, c_size, rgba.data(), c_size * 4);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: orbak_icongen FACE.ttf OUT_DIR\n");
        return 2;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) {
        std::fprintf(stderr, "orbak_icongen: cannot open %s\n", argv[1]);
        return 1;
    }
    const std::string dir = argv[2];
    std::set<std::string> written;
    bool ok = Render(face, "O", c_logo, dir + "/" + c_logo_file);
    written.insert(c_logo_file);
    for (const Entry& entry : c_entries) {
        if (written.count(entry.icon) != 0)
            continue;
        const Colour* colour = nullptr;
        for (const Colour& c : c_colours)
            if (std::strcmp(c.group, entry.group) == 0)
                colour = &c;
        if (colour == nullptr) {
            std::fprintf(stderr, "orbak_icongen: group \"%s\" of \"%s\" has no colour\n", entry.group, entry.name);
            return 1;
        }
        ok = Render(face, Initials(entry.name), *colour, dir + "/" + entry.icon) && ok;
        written.insert(entry.icon);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!ok) {
        std::fprintf(stderr, "orbak_icongen: an icon could not be written into %s\n", dir.c_str());
        return 1;
    }
    // The stamp the build waits for.
    std::FILE* stamp = std::fopen((dir + "/icons.stamp").c_str(), "w");
    if (stamp == nullptr)
        return 1;
    std::fprintf(stamp, "%zu icons\n", written.size());
    std::fclose(stamp);
    return 0;
}
