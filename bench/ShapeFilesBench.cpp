// The 3D shape's ".s3d" file with a grid of 10^5 quads. Reading it (the whole
// file read, parsed, the mesh built and turned) against tinyobjloader reading
// the same mesh as an OBJ file; writing it (formatted into memory, then the
// replacing write: beside the target, synced, renamed) against the same file
// steps putting the same bytes on the disk with fwrite.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <tiny_obj_loader.h>

#include "testing/QuadElemTesting.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "bench/BenchDir.h"
#include "bench/SideBySide.h"
#include "system/OptionsIO_templates.h"
#include "system/TextFile.h"

namespace {

constexpr int kQuadsX = 400;
constexpr int kQuadsY = 250;

// The grid on a gently curved sheet, every point and quad of the shape.
void FillGrid(Shape3D& shape)
{
    Polys& mesh = shape.m_polys;
    for (int j = 0; j <= kQuadsY; j++)
        for (int i = 0; i <= kQuadsX; i++)
            mesh.m_pnts.AddPnt(Vec3<double>(i * 0.0025, j * 0.004, 0.05 * std::sin(i * 0.031) * std::cos(j * 0.017)));
    for (int j = 0; j < kQuadsY; j++) {
        for (int i = 0; i < kQuadsX; i++) {
            const int a = j * (kQuadsX + 1) + i;
            const int loop[] = {a, a + 1, a + kQuadsX + 2, a + kQuadsX + 1};
            mesh.AddPolFromIndexArray(loop, 4, kQuadsX * kQuadsY);
        }
    }
}

// The same mesh as OBJ text, the numbers as the ".s3d" writer prints them.
std::string ObjText(const Shape3D& shape)
{
    TextFile out;
    const auto& pnts = shape.m_polys.m_pnts.PntsArray();
    for (int i = 0; i < pnts.Count(); i++)
        FilePrintf(out, "v %lf %lf %lf\n", pnts.Get(i).m_pos.x, pnts.Get(i).m_pos.y, pnts.Get(i).m_pos.z);
    const Container<Pol>& pols = shape.m_polys.m_pols;
    for (int p = 0; p < pols.Count(); p++) {
        const Pol& pol = pols.Get(p);
        FilePrintf(out, "f %d %d %d %d\n", pol.PntI(0) + 1, pol.PntI(1) + 1, pol.PntI(2) + 1, pol.PntI(3) + 1);
    }
    return out.Written();
}

struct ShapeFiles {
    orbak_bench::BenchDir dir;
    orbak_testing::TestQuadElem sink;
    std::unique_ptr<Shape3D> shape;
    std::string s3d;
    std::string obj_path;

    ShapeFiles()
    {
        shape = std::make_unique<Shape3D>(&sink, e_LibType::shape3d);
        FillGrid(*shape);
        TextFile text;
        shape->WriteS3d(text);
        s3d = text.Written();
        std::filesystem::create_directories(dir.File("ShapeLib3D/bench"));
        TextFile obj;
        const std::string obj_text = ObjText(*shape);
        obj.PutText(obj_text.data(), obj_text.size());
        obj_path = dir.File("grid.obj");
        if (!shape->SaveFile(dir.File("ShapeLib3D/bench/grid.s3d").c_str()) || !obj.WriteTo(obj_path.c_str()))
            s3d.clear();
    }
};

void BM_S3dRead_vs_TinyObjLoader(benchmark::State& state)
{
    ShapeFiles files;
    if (!files.dir.IsMade() || files.s3d.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string root = files.dir.File("");
    bool module_ok = true;
    bool reference_ok = true;
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            Shape3D shape(&files.sink, e_LibType::shape3d);
            module_ok &= shape.LoadFile(root.c_str(), "bench", "grid.s3d") &&
                         shape.m_polys.m_pols.Count() == kQuadsX * kQuadsY;
        },
        [&] {
            tinyobj::ObjReader reader;
            reference_ok &= reader.ParseFromFile(files.obj_path, config) &&
                            reader.GetShapes().size() == 1 &&
                            reader.GetShapes()[0].mesh.num_face_vertices.size() == kQuadsX * kQuadsY;
        });
    if (!module_ok || !reference_ok)
        state.SkipWithError("a file did not read");
}
BENCHMARK(BM_S3dRead_vs_TinyObjLoader)->Unit(benchmark::kMillisecond);

void BM_S3dWrite_vs_Fwrite(benchmark::State& state)
{
    ShapeFiles files;
    if (!files.dir.IsMade() || files.s3d.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string module_path = files.dir.File("ShapeLib3D/bench/saved.s3d");
    const std::string reference_path = files.dir.File("ShapeLib3D/bench/bytes.s3d");
    bool module_ok = true;
    bool reference_ok = true;
    orbak_bench::SideBySide<orbak_bench::WallClock>(
        state, 3.0, [&] { module_ok &= files.shape->SaveFile(module_path.c_str()); },
        [&] {
            reference_ok &= WriteFileReplacing(reference_path.c_str(), files.s3d.data(), files.s3d.size()) ==
                            FileWrite::written;
        });
    if (!module_ok || !reference_ok)
        state.SkipWithError("a file was not written");
}
BENCHMARK(BM_S3dWrite_vs_Fwrite)->Unit(benchmark::kMillisecond);

} // namespace
