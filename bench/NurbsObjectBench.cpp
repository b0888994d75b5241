// Export and then import of a NURBS object of 10,000 mixed curves (a line; a
// cubic Bezier segment and a line; a rational quadratic NURBS segment and a
// line) against writing the same values one by one with MemBlockWriter and
// reading them back with MemBlockReader into a buffer. The module's side
// includes making every element and segment and linking them to the store;
// taking the imported object apart is outside both sides' time.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "_KTL_/Lang/MemBlock.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kCurves = 10000;

void Knots(BKnot<double>& U, int p, std::initializer_list<double> knots)
{
    U.Reset();
    U.m_p = p;
    for (double v : knots)
        U.AddItemToArray(v, 8);
}

// The object, and the sizes of its stream's values in stream order.
void Build(Nurbs<double>& obj, std::vector<std::uint8_t>& sizes)
{
    Points<double>& store = obj.PntsM();
    const auto value = [&sizes](int size, int count) { sizes.insert(sizes.end(), count, std::uint8_t(size)); };
    for (int c = 0; c < kCurves; c++) {
        const double x = c;
        const int a = store.AddPnt(Vec3<double>(x, 0, 0));
        const int b = store.AddPnt(Vec3<double>(x, 1, 0));
        const int d = store.AddPnt(Vec3<double>(x + 1, 1, 0));
        const int e = store.AddPnt(Vec3<double>(x + 1, 0, 0));
        NurbsCurve<double>* cur = new NurbsCurve<double>(store);
        if (c % 3 == 0) {
            LineSegment<double>* l = new LineSegment<double>();
            l->AllocLine(store, a, e);
            cur->AddSeg(l, 2);
        } else {
            BaseSegment<double>* s = nullptr;
            if (c % 3 == 1) {
                BezierSegment<double>* z = new BezierSegment<double>();
                z->AllocP(4);
                const int idx[4] = {a, b, d, e};
                for (int i = 0; i < 4; i++)
                    z->m_pntp.GetM(i).Alloc(store.PntsArray().Get(idx[i]).m_pos, idx[i]);
                Knots(z->m_U, 3, {0, 0, 0, 0, 1, 1, 1, 1});
                s = z;
            } else {
                NurbsSegment<double>* n = new NurbsSegment<double>();
                n->AllocP(3);
                const int idx[3] = {a, b, e};
                for (int i = 0; i < 3; i++) {
                    n->m_pw.GetM(i).Alloc(store.PntsArray().Get(idx[i]).m_pos, idx[i]);
                    n->m_pw.GetM(i).ChangeWeight(i == 1 ? 0.5 : 1.0);
                }
                Knots(n->m_U, 2, {0, 0, 0, 1, 1, 1});
                s = n;
            }
            s->RefreshClosed();
            s->RefreshBox(store);
            cur->AddSeg(s, 2);
            LineSegment<double>* l = new LineSegment<double>();
            l->AllocLine(store, e, a);
            cur->AddSeg(l, 2);
        }
        cur->RefreshClosed();
        obj.MoveElem(cur, kCurves);
    }

    // The store: count, per point x, y, z and its UV interval, UV count.
    value(4, 1);
    for (int i = 0; i < store.PntsArray().Count(); i++) {
        value(8, 3);
        value(4, 2);
    }
    value(4, 1);
    // Element count, then per curve its type, attribute, segment count and segments.
    value(4, 1);
    for (int c = 0; c < kCurves; c++) {
        const BaseCurve<double>& cur = obj.CurC(c);
        value(4, 3);
        for (int k = 0; k < cur.SegCount(); k++) {
            const BaseSegment<double>& s = cur.Segs().Get(k);
            value(4, 1);
            if (s.SegType() == 0) {
                value(4, 6);
                continue;
            }
            value(4, 1);
            for (int i = 0; i < s.Count(); i++) {
                value(4, 1);
                if (s.SegType() == 2)
                    value(8, 1);
                value(4, 2);
            }
            value(4, 2);
            value(8, s.Knot().Count());
        }
    }
    // The two empty name lists.
    value(4, 2);
}

void NurbsObjectExportImport_vs_MemBlockValues(benchmark::State& state)
{
    Nurbs<double> obj;
    std::vector<std::uint8_t> sizes;
    Build(obj, sizes);

    // The values the reference writes: the object's own stream image.
    std::vector<unsigned char> image;
    {
        MemBlock block(1 << 16);
        MemBlockWriter writer(block);
        obj.Export(writer);
        image.resize(block.Size());
        MemBlockReader reader(block);
        reader.ReadNextRaw(image.data(), image.size());
    }
    std::size_t total = 0;
    for (std::uint8_t s : sizes)
        total += s;
    if (total != image.size()) {
        state.SkipWithError("the value list does not match the stream");
        return;
    }
    std::vector<unsigned char> read_back(image.size());

    std::unique_ptr<Nurbs<double>> back;
    bool ok = true;
    orbak_bench::SideBySide(
        state, 2.0,
        [&] {
            MemBlock block(1 << 16);
            MemBlockWriter writer(block);
            ok = obj.Export(writer) && ok;
            MemBlockReader reader(block);
            back = std::make_unique<Nurbs<double>>();
            ok = back->Import(reader, 1.0) && ok;
            benchmark::DoNotOptimize(back.get());
        },
        [&] {
            MemBlock block(1 << 16);
            MemBlockWriter writer(block);
            const unsigned char* src = image.data();
            for (std::uint8_t s : sizes) {
                writer.WriteNextRaw(src, s);
                src += s;
            }
            MemBlockReader reader(block);
            unsigned char* dst = read_back.data();
            for (std::uint8_t s : sizes) {
                if (s == 4) {
                    std::int32_t v;
                    ok = reader.ReadNext(v) && ok;
                    std::memcpy(dst, &v, 4);
                } else {
                    double v;
                    ok = reader.ReadNext(v) && ok;
                    std::memcpy(dst, &v, 8);
                }
                dst += s;
            }
            benchmark::DoNotOptimize(read_back.data());
            benchmark::ClobberMemory();
        },
        [&] { back.reset(); });
    if (!ok || read_back != image)
        state.SkipWithError("a stream did not read back");
}

} // namespace

BENCHMARK(NurbsObjectExportImport_vs_MemBlockValues)->Unit(benchmark::kMillisecond);
