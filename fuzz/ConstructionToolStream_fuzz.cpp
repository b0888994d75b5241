// Arbitrary bytes as the stream of a construction tool made by key: the first
// byte chooses the class from the table, the next 8 are the data version (so
// that the legacy paths run), the rest is the tool's cell stream. A refused
// stream leaves the tool at its defaults; an accepted one leaves a tool that
// refreshes and draws in a phase on a placed work UCS, and resets. A row
// may bind the tool to an owner first, as owners do before stored data is
// read, and run the tool's own drawing and queries after the base's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircleTool/CircleTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Lang/MemBlock.h"
#include "fuzz/ExportBytes.h"
#include "fuzz/FuzzHome.h"
#include "testing/ButtonTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/RectToolTesting.h"

namespace {

using orbak_testing::RectOwner;

// The rectangle tool's owner: its size, step and frame tags, the corner
// module switched on.
void BindRect(CsTool& tool, RectOwner& owner)
{
    RectTool& rect = static_cast<RectTool&>(tool);
    rect.SetSize(owner.SizeTagM());
    rect.SetStep(owner.StepTagM());
    rect.SetStepDist(owner.StepDistTagM());
    owner.StepM().m_value = 1;
    rect.EnableCorn();
    RectCorn& corn = rect.CornM();
    corn.SetEdg(owner.OutFrameTagM());
    corn.SetLeftEdg(owner.OutFrameLeftTagM());
    corn.SetRightEdg(owner.OutFrameRightTagM());
    corn.SetDownEdg(owner.OutFrameDownTagM());
    corn.SetUpEdg(owner.OutFrameUpTagM());
}

// Corner B dragged off the centre, then the owner's drawing and queries.
void UseRect(CsTool& tool, Viewport& vp)
{
    RectTool& rect = static_cast<RectTool&>(tool);
    if (rect.m_hnd_b.IsObj()) {
        rect.m_hnd_b->SetPos(rect.m_hnd_b->Pos() + Vec3<double>(0.3, 0.2, 0));
        rect.active_hnd = &rect.m_hnd_b.ObjM();
        rect.DragHnd();
        rect.SetDirt();
        rect.Refresh();
    }
    rect.DrawRect(vp, true, true);
    DynamicArray<Vec3<double>> pnts;
    (void)rect.CalcCornerPnts(pnts);
    CSys<double> cs;
    cs.SetIdentity();
    rect.CalcShapeCs(cs, false);
    (void)rect.CalcSizeBox(cs);
    Vec3<double> three[3];
    rect.CalcRectCs(three, Vec2<double>(1, 2), &cs);
}

// The active handle moved off its place once and taken into the tool's
// result, as a drag step does.
template <class T>
void DragActiveOnce(T& tool)
{
    if (tool.active_hnd.IsEmpty())
        return;
    Hnd& hnd = tool.active_hnd.ObjM();
    hnd.SetPos(hnd.Pos() + Vec3<double>(0.3, 0.2, 0));
    tool.RefreshByHnds();
    tool.SetDirt();
    tool.Refresh();
}

// One draw of the owner's: stored values of any size make a bounded number
// of viewport calls.
template <class Draw>
void DrawBounded(Viewport& vp, Draw draw)
{
    orbak_testing::RecordingViewport& rec = static_cast<orbak_testing::RecordingViewport&>(vp);
    rec.Clear();
    draw();
    if (rec.lines.size() + rec.lines2d.size() + rec.texts.size() > 1000)
        std::abort();
}

// The arc drawn with every annotation.
void UseArc(CsTool& tool, Viewport& vp)
{
    ArcTool& arc = static_cast<ArcTool&>(tool);
    DragActiveOnce(arc);
    DrawBounded(vp, [&] { arc.DrawArc(vp, true, true, true); });
}

// The circle or ellipse drawn with its outline and texts.
void UseCirc(CsTool& tool, Viewport& vp)
{
    CircTool& circ = static_cast<CircTool&>(tool);
    DragActiveOnce(circ);
    DrawBounded(vp, [&] { circ.DrawCirc(vp, true, true); });
}

// The tool classes, one row each; a seed names its row.
struct ToolRow {
    std::uint64_t key;
    void (*bind)(CsTool&, RectOwner&);
    void (*use)(CsTool&, Viewport&);
};
const ToolRow kToolTable[] = {
    {CellKey::PointCsTool, nullptr, nullptr},
    {CellKey::RectTool, BindRect, UseRect},
    {CellKey::QuadTool, nullptr, nullptr},
    {CellKey::AddLibTool, nullptr, nullptr},
    {CellKey::ArcTool, nullptr, UseArc},
    {CellKey::CircTool, nullptr, UseCirc},
};

// The cell table and the option tree the tools follow, under a HOME of their
// own.
bool Start()
{
    EnterFuzzHome();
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
    const ToolRow& row = kToolTable[data[0] % (sizeof kToolTable / sizeof kToolTable[0])];
    std::memcpy(&version, data + 1, sizeof version);
    RectOwner owner;
    const std::unique_ptr<Cell> made(Cell::Create(row.key));
    if (made == nullptr)
        std::abort();
    CsTool& tool = static_cast<CsTool&>(*made);
    if (row.bind != nullptr)
        row.bind(tool, owner);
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
    if (row.use != nullptr)
        row.use(tool, vp);
    (void)ExportBytes(tool);
    tool.Reset();
    return 0;
}
