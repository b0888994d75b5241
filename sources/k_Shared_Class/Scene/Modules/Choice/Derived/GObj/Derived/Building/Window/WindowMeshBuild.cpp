#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowMeshBuild.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowObjOpt.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

DynamicArray<Interval> FindChunksLoop(const DynamicArray<int>& mask)
{
    DynamicArray<Interval> runs;
    const int n = mask.Count();
    if (n == 0)
        return runs;
    int first = -1;
    for (int i = 0; i < n && first == -1; i++)
        if (mask.Get(i) >= 0 && mask.Get((i - 1 + n) % n) == -1)
            first = i;
    if (first == -1) {
        // Either every position is framed or none is.
        if (mask.Get(0) >= 0)
            runs.AddItemToArray(Interval(0, n), 4);
        return runs;
    }
    int count = 1;
    while (mask.Get((first + count) % n) != -1)
        count++;
    Interval run(first, count);
    while (run) {
        runs.AddItemToArray(run, 4);
        run = ArrayFindNextChunkLoop(mask, run);
        if (run && run.StartI() == first)
            break;
    }
    return runs;
}

void WindowFrameInsets(const WindowOpt& opt, double insets[4])
{
    const bool frame = opt.OutFrame().m_value != 0;
    const double size = opt.OutFrameSize().m_value;
    insets[0] = frame && opt.OutFrameLeft().m_value != 0 ? size : 0.0;
    insets[1] = frame && opt.OutFrameDown().m_value != 0 ? size : 0.0;
    insets[2] = frame && opt.OutFrameRight().m_value != 0 ? -size : 0.0;
    insets[3] = frame && opt.OutFrameUp().m_value != 0 ? -size : 0.0;
    if (opt.Sill().m_value != 0)
        insets[1] += opt.SillHeight().m_value;
}

bool HasOutFrame(const WindowOpt& opt)
{
    return opt.OutFrame().m_value != 0 &&
           (opt.OutFrameLeft().m_value != 0 || opt.OutFrameRight().m_value != 0 ||
            opt.OutFrameDown().m_value != 0 || opt.OutFrameUp().m_value != 0);
}

bool HasOutFrameOnSide(const WindowOpt& opt, int code)
{
    switch (code) {
    case 1:
    case 5:
        return opt.OutFrameLeft().m_value != 0;
    case 2:
    case 6:
        return opt.OutFrameDown().m_value != 0;
    case 3:
    case 7:
        return opt.OutFrameRight().m_value != 0;
    case 4:
    case 8:
        return opt.OutFrameUp().m_value != 0;
    default:
        return false;
    }
}

double WindowDepth(const WindowOpt& opt)
{
    double d = 0.0;
    if (opt.Glass().m_value != 0 && opt.GlassThick().m_value > 0 && opt.GlassThick().m_value > d)
        d = opt.GlassThick().m_value;
    if (opt.InFrame().m_value != 0 && opt.InFrameDepth().m_value > d)
        d = opt.InFrameDepth().m_value;
    if (opt.OutFrame().m_value != 0 && opt.OutFrameDepthFrom().IsWindow() && opt.OutFrameDepth().m_value > d)
        d = opt.OutFrameDepth().m_value;
    return d;
}

double OutFrameDepthLen(const WindowOpt& opt, double wall_depth)
{
    const double d = opt.OutFrameDepth().m_value;
    return opt.OutFrameDepthFrom().IsWall() ? 2 * d + wall_depth : d;
}

double OutFrameDepthStart(const WindowOpt& opt, double offset)
{
    const double d = opt.OutFrameDepth().m_value;
    return opt.OutFrameDepthFrom().IsWall() ? -d : -0.5 * d + 0.5 * WindowDepth(opt) + offset;
}

DynamicArray<int> OutFrameSideMask(const WindowOpt& opt, const DynamicArray<int>& codes)
{
    DynamicArray<int> mask;
    for (int i = 0; i < codes.Count(); i++)
        mask.AddItemToArray(HasOutFrameOnSide(opt, codes.Get(i)) ? i : -1, 8);
    return mask;
}

DynamicArray<int> SegSideCodes(const Container<BaseSegment<double>>& loop)
{
    DynamicArray<int> codes;
    for (int i = 0; i < loop.Count(); i++)
        codes.AddItemToArray(loop.Get(i).m_number, 8);
    return codes;
}
