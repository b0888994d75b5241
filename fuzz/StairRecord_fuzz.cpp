// Arbitrary bytes as the stored record of a stair made by key, read in turn
// by a rectangle, a line, an arc and a spiral stair: the first 8 are the data
// version (so that the legacy records run), the rest is the stair's cell
// stream, read after the stair was connected to the option tree, as the
// host object reads it. A refused stream leaves the stair as it was; an
// accepted one, written again, reads back into a new stair as the same
// bytes. Then the stair is rebuilt with its tool in a phase on a placed work
// UCS: every point of its mesh and curves is finite.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/ArcStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/SpiralStairObj.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "_KTL_/Lang/MemBlock.h"
#include "fuzz/ExportBytes.h"
#include "fuzz/FuzzHost.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Host.h"

namespace {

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

// One stair of class key read from stream and rebuilt.
void ReadAndRebuild(std::uint64_t key, const std::uint8_t* stream, std::size_t stream_size, double version)
{
    std::unique_ptr<StairObj> stair = NewStair(key);
    const std::vector<unsigned char> before = ExportBytes(*stair);
    if (!Import(*stair, stream, stream_size, version)) {
        if (ExportBytes(*stair) != before)
            std::abort();
        return;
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
        if (!mesh.m_pnts.PntsArray().Get(i).m_pos.IsFinite())
            std::abort();
    const auto& curve_pnts = stair->m_curs.Pnts().PntsArray();
    for (int i = 0; i < curve_pnts.Count(); i++)
        if (!curve_pnts.Get(i).m_pos.IsFinite())
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartedFuzzHost();
    double version = 0;
    if (size < sizeof version)
        return 0;
    std::memcpy(&version, data, sizeof version);
    const std::uint8_t* stream = data + sizeof version;
    const std::size_t stream_size = size - sizeof version;
    for (const std::uint64_t key :
         {CellKey::RectStairObj, CellKey::LineStairObj, CellKey::ArcStairObj, CellKey::SpiralStairObj})
        ReadAndRebuild(key, stream, stream_size, version);
    return 0;
}
