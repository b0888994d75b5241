// An own mesh object's record in a document: Write of an object whose cell
// stream is 10 MiB (its points) into the stand-in host's stored-data stream,
// then Read of that record into a second object just made (as a loaded node
// is), against a memcpy of the same stream's bytes out and back (the two
// copies the record's travel needs at least). The host stream is emptied, and
// the second object made anew, untimed.
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "C4D/_Objects/C4dObject/C4dObjOf.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "bench/BenchHost.h"
#include "bench/SideBySide.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/HyperFileStream.h"

namespace {

constexpr std::size_t kOrStreamBytes = 10u << 20;

// The stand-in host serving the table; the cell table filled once.
orbak_host::Host& OrHost()
{
    return orbak_bench::BenchHost();
}

using OrObj = C4dObjOf<OrbakObj>;

void BM_ObjectRecord_vs_memcpy(benchmark::State& state)
{
    orbak_host::Host& host = OrHost();
    orbak_host::Node* node = host.NewObject(Onull, "record");
    GeListNode* gl = orbak_host::Out<GeListNode>(node);
    std::unique_ptr<OrObj> src(static_cast<OrObj*>(static_cast<C4dObject*>(OrObj::Alloc())));
    std::unique_ptr<OrObj> dst(static_cast<OrObj*>(static_cast<C4dObject*>(OrObj::Alloc())));
    // The version text, the tags' heads and the points: 10 MiB in all.
    const int points = static_cast<int>(kOrStreamBytes / 24);
    auto& pos = src->ObjM().PointsM().m_value;
    pos.ReAllocArrayMem(points);
    for (int i = 0; i < points; i++)
        pos.AddFastToArray(Vec3<double>(i, 0.5 * i, -0.25 * i));

    orbak_host::RecordWriter out;
    std::size_t stream_bytes = 0;
    {
        orbak_host::HyperFileStream hf(out, -1);
        if (!src->Write(gl, reinterpret_cast<HyperFile*>(&hf))) {
            state.SkipWithError("the record was not written");
            return;
        }
        stream_bytes = out.Size();
    }
    std::vector<unsigned char> from(stream_bytes, 7), through(stream_bytes), to(stream_bytes);
    bool ok = true;
    orbak_bench::SideBySide(
        state, 3.0,
        [&] {
            out.Clear();
            orbak_host::HyperFileStream w(out, -1);
            ok = src->Write(gl, reinterpret_cast<HyperFile*>(&w));
            orbak_host::RecordReader in(out.Data(), out.Size());
            orbak_host::HyperFileStream r(in, -1);
            ok = dst->Read(gl, reinterpret_cast<HyperFile*>(&r), 0) && ok &&
                 dst->ObjC().Points().m_value.Count() == points;
            benchmark::DoNotOptimize(ok);
        },
        [&] {
            std::memcpy(through.data(), from.data(), stream_bytes);
            benchmark::ClobberMemory();
            std::memcpy(to.data(), through.data(), stream_bytes);
            benchmark::ClobberMemory();
        },
        [&] {
            // The host reads a record into a node just made (Read after
            // Init), not into one that holds a stream already.
            dst.reset(static_cast<OrObj*>(static_cast<C4dObject*>(OrObj::Alloc())));
        });
    if (!ok)
        state.SkipWithError("the record did not come back");
    host.FreeNode(node);
}

BENCHMARK(BM_ObjectRecord_vs_memcpy)->Unit(benchmark::kMillisecond)->Iterations(8)->Name("ObjectRecord_vs_memcpy");

} // namespace
