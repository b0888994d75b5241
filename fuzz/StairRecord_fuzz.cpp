// Arbitrary bytes as the stored record of a stair made by key, read by each
// kind of stair in turn (rectangle, line): the first 8 are the data version
// (so that the legacy records run), the rest is the stair's cell stream,
// read after the stair was connected to the option tree, as the host object
// reads it. A refused stream leaves the stair as it was; an accepted one,
// written again, reads back into a new stair as the same bytes. Then the
// stair is rebuilt with its tool in a phase on a placed work UCS: every
// point of its mesh and curves is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "_KTL_/Lang/MemBlock.h"
#include "fuzz/ExportBytes.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Host.h"

extern "C" Int32 c4d_main(Int32 action, void* p1, void* p2, void* p3);

namespace {

// The module started once on the stand-in host, under a HOME of its own so
// that no options file of the user is read.
bool Start()
{
    static char home[] = "/tmp/orbak-stair-fuzz-XXXXXX";
    if (mkdtemp(home) == nullptr || setenv("HOME", home, 1) != 0)
        std::abort();
    auto* host = new orbak_host::Host();
    if (c4d_main(1, const_cast<OrbakHostTable*>(host->Table()), nullptr, nullptr) != 1 ||
        c4d_main(2, nullptr, nullptr, nullptr) != 1)
        std::abort();
    return true;
}

std::unique_ptr<StairObj> NewStair(std::uint64_t key)
{
    Cell* made = Cell::Create(key);
    if (made == nullptr)
        std::abort();
    std::unique_ptr<StairObj> stair(static_cast<StairObj*>(made));
    stair->ConnectOpt();
    return stair;
}

bool Import(GObj& stair, const std::uint8_t* data, std::size_t size, double version)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    writer.WriteNextRaw(data, size);
    MemBlockReader reader(block);
    return stair.Import(reader, version);
}

bool Finite(const Vec3<double>& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = Start();
    (void)started;
    double version = 0;
    if (size < sizeof version)
        return 0;
    std::memcpy(&version, data, sizeof version);
    const std::uint8_t* stream = data + sizeof version;
    const std::size_t stream_size = size - sizeof version;

    for (const std::uint64_t key : {CellKey::RectStairObj, CellKey::LineStairObj}) {
        std::unique_ptr<StairObj> stair = NewStair(key);
        const std::vector<unsigned char> before = ExportBytes(*stair);
        if (!Import(*stair, stream, stream_size, version)) {
            if (ExportBytes(*stair) != before)
                std::abort();
            continue;
        }
        const std::vector<unsigned char> again = ExportBytes(*stair);
        std::unique_ptr<StairObj> back = NewStair(key);
        if (!Import(*back, again.data(), again.size(), kCellStreamVersion) || ExportBytes(*back) != again)
            std::abort();

        CsTool& tool = static_cast<CsTool&>(stair->ToolM());
        if (tool.Phase().m_value <= 0)
            tool.PhaseM().m_value = 1;
        tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                           Vec3<double>(0.5, -0.5, 0)));
        tool.SetDirtRecur();
        tool.Refresh();
        stair->SetDirt();
        stair->Refresh();
        const Polys& mesh = stair->m_polys;
        for (int i = 0; i < mesh.m_pnts.Count(); i++)
            if (!Finite(mesh.m_pnts.PntsArray().Get(i).m_pos))
                std::abort();
        const auto& curve_pnts = stair->m_curs.Pnts().PntsArray();
        for (int i = 0; i < curve_pnts.Count(); i++)
            if (!Finite(curve_pnts.Get(i).m_pos))
                std::abort();
    }
    return 0;
}
