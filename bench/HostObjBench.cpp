// The stand-in host's OBJ writer on a grid of 10^6 triangles (1000 × 500
// quads, each split in two), against formatting the same numbers with
// std::to_chars into a buffer written out with fwrite.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BenchDir.h"
#include "bench/SideBySide.h"
#include "platform/host/sim/io/ObjWriter.h"

namespace {

constexpr int kColumns = 1000;
constexpr int kRows = 500;

struct Grid {
    std::vector<double> points;
    std::vector<std::int32_t> polygons;

    Grid()
    {
        for (int y = 0; y <= kRows; y++)
            for (int x = 0; x <= kColumns; x++)
                points.insert(points.end(), {x * 0.0137, 0.25 * ((x * 7 + y * 3) % 11), y * -0.0213});
        auto at = [](int x, int y) { return static_cast<std::int32_t>(y * (kColumns + 1) + x); };
        for (int y = 0; y < kRows; y++)
            for (int x = 0; x < kColumns; x++) {
                polygons.insert(polygons.end(), {at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x + 1, y + 1)});
                polygons.insert(polygons.end(), {at(x, y), at(x + 1, y + 1), at(x, y + 1), at(x, y + 1)});
            }
    }
};

// The reference: the same lines, number by number, through stdio.
class PlainText {
public:
    explicit PlainText(std::FILE* file) : m_file(file) {}
    ~PlainText() { std::fwrite(m_buffer, 1, m_used, m_file); }
    void Room()
    {
        if (sizeof(m_buffer) - m_used < 256) {
            std::fwrite(m_buffer, 1, m_used, m_file);
            m_used = 0;
        }
    }
    void Put(std::string_view text)
    {
        std::memcpy(m_buffer + m_used, text.data(), text.size());
        m_used += text.size();
    }
    template <class T>
    void Number(T v)
    {
        m_used = static_cast<std::size_t>(std::to_chars(m_buffer + m_used, m_buffer + sizeof(m_buffer), v).ptr - m_buffer);
    }

private:
    std::FILE* m_file;
    char m_buffer[1 << 16];
    std::size_t m_used = 0;
};

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_HostObjWriter_vs_ToCharsFwrite(benchmark::State& state)
{
    orbak_bench::BenchDir dir;
    if (!dir.IsMade()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const Grid grid;
    orbak_host::ObjMesh mesh;
    mesh.name = "Grid";
    mesh.points = grid.points.data();
    mesh.point_count = static_cast<std::int32_t>(grid.points.size() / 3);
    mesh.polygons = grid.polygons.data();
    mesh.polygon_count = static_cast<std::int32_t>(grid.polygons.size() / 4);
    const std::string module_path = dir.File("module.obj");
    const std::string reference_path = dir.File("reference.obj");
    bool ok = true;
    orbak_bench::SideBySide<orbak_bench::WallClock>(
        state, 1.25, [&] { ok = orbak_host::WriteObj(module_path, mesh) && ok; },
        [&] {
            std::FILE* file = std::fopen(reference_path.c_str(), "wb");
            {
                PlainText out(file);
                out.Put("o Grid\n");
                for (std::size_t i = 0; i < grid.points.size(); i += 3) {
                    out.Room();
                    out.Put("v ");
                    out.Number(grid.points[i]);
                    out.Put(" ");
                    out.Number(grid.points[i + 1]);
                    out.Put(" ");
                    out.Number(-grid.points[i + 2] + 0.0);
                    out.Put("\n");
                }
                for (std::size_t j = 0; j < grid.polygons.size(); j += 4) {
                    out.Room();
                    out.Put("f ");
                    out.Number(std::int64_t(grid.polygons[j + 2]) + 1);
                    out.Put(" ");
                    out.Number(std::int64_t(grid.polygons[j + 1]) + 1);
                    out.Put(" ");
                    out.Number(std::int64_t(grid.polygons[j]) + 1);
                    out.Put("\n");
                }
            }
            ok = std::fclose(file) == 0 && ok;
        });
    if (!ok)
        state.SkipWithError("a write failed");
    else if (Contents(module_path) != Contents(reference_path))
        state.SkipWithError("the two sides wrote different text");
}
BENCHMARK(BM_HostObjWriter_vs_ToCharsFwrite)->Unit(benchmark::kMillisecond);

} // namespace
