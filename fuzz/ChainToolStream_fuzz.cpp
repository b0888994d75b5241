// Arbitrary bytes as a chain tool's stored data: the first 8 bytes the data
// version (a double), the rest the tool's cell stream. A refused stream may
// have filled some tags before it stopped: the run goes on with a tool at its
// defaults instead. The tool then refreshes in a phase on a work UCS,
// which binds its points and makes their handles, and every exporter and
// the chain's drawing run over what it holds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "testing/RecordingViewport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        s_cell_table.Alloc(64);
        RegisterCells();
        g_opt.Alloc();
        return true;
    }();
    (void)registered;
    if (size < sizeof(double))
        return 0;
    double version = 0;
    std::memcpy(&version, data, sizeof version);
    MemBlock block(1024);
    {
        MemBlockWriter writer(block);
        writer.WriteNextRaw(data + sizeof version, size - sizeof version);
    }
    auto tool_p = std::make_unique<NetTool>();
    MemBlockReader reader(block);
    if (!tool_p->Import(reader, version))
        tool_p = std::make_unique<NetTool>();
    NetTool& tool = *tool_p;
    tool.WorkUcsM().SetActive(false);
    tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                       Vec3<double>(0, 0, 0)));
    tool.PhaseDirt().m_value = 1;
    tool.PointsTagM().SetDirt();
    tool.Refresh();
    std::vector<Vec3<double>> pnts, normals, tangents;
    std::vector<double> values;
    std::vector<Vec4<double>> fence;
    SObject<std::vector<Vec3<double>>> fence_tangents;
    (void)tool.CalcLinePnts(pnts, &values, &tangents);
    (void)tool.CalcCutPnts(pnts, &values, &tangents);
    (void)tool.CalcPipePnts(pnts, values, normals, true, 0.1);
    (void)tool.CalcFencePnts(fence, fence_tangents);
    orbak_testing::RecordingViewport vp;
    vp.SetPixSize(0.01);
    tool.DrawChain(vp, true, true, true, true, true, true);
    return 0;
}
