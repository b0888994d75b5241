#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowMeshBuild.h"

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
