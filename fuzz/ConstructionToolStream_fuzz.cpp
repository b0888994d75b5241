// Arbitrary bytes as the stream of a construction tool made by key: the first
// byte chooses the class from the table, the next 8 are the data version (so
// that the legacy paths run), the rest is the tool's cell stream. A refused
// stream leaves the tool at its defaults; an accepted one leaves a tool that
// refreshes and draws in a phase on a placed work UCS, and resets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Lang/MemBlock.h"
#include "fuzz/ExportBytes.h"
#include "testing/ButtonTesting.h"
#include "testing/RecordingViewport.h"

namespace {

// The tool classes, one row each; a seed names its row.
const std::uint64_t kToolTable[] = {
    CellKey::PointCsTool,
};

// The cell table and the option tree the tools follow, under a HOME of their
// own.
bool Start()
{
    char home[] = "/tmp/orbak-cstool-fuzz-XXXXXX";
    if (mkdtemp(home) == nullptr || setenv("HOME", home, 1) != 0)
        std::abort();
    s_cell_table.Alloc(64);
    RegisterCells();
    g_opt.MoveObj(new Opt());
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = Start();
    (void)started;
    double version = 0;
    if (size < 1 + sizeof version)
        return 0;
    const std::uint64_t key = kToolTable[data[0] % (sizeof kToolTable / sizeof kToolTable[0])];
    std::memcpy(&version, data + 1, sizeof version);
    const std::unique_ptr<Cell> made(Cell::Create(key));
    if (made == nullptr)
        std::abort();
    CsTool& tool = static_cast<CsTool&>(*made);
    const std::vector<unsigned char> defaults = ExportBytes(tool);

    MemBlock block(64);
    MemBlockWriter writer(block);
    writer.WriteNextRaw(data + 1 + sizeof version, size - 1 - sizeof version);
    MemBlockReader reader(block);
    if (!tool.Import(reader, version)) {
        if (ExportBytes(tool) != defaults)
            std::abort();
        return 0;
    }

    if (tool.Phase().m_value <= 0)
        tool.PhaseM().m_value = 1;
    tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                       Vec3<double>(0.5, -0.5, 0)));
    tool.SetDirtRecur();
    tool.Refresh();
    orbak_testing::RecordingViewport vp;
    vp.SetProj(e_PAxis(2));
    vp.SetPixSize(0.01);
    vp.SetViewBox(orbak_testing::ActiveBox(-1, -1, 1, 1));
    tool.Draw(vp, true);
    (void)ExportBytes(tool);
    tool.Reset();
    return 0;
}
