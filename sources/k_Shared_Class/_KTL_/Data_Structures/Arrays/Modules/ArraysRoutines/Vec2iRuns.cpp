#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/Vec2iRuns.h"

void CountVec2iRuns(const DynamicArray<Vec2<int>>& list, DynamicArray<Vec2<int>>& values,
                    DynamicArray<int>& counts)
{
    values.Reset();
    counts.Reset();
    for (int i = 0; i < list.Count(); i++) {
        const Vec2<int>& v = list.Get(i);
        if (values.Count() > 0 && values.Get(values.Count() - 1).x == v.x && values.Get(values.Count() - 1).y == v.y) {
            counts.GetM(counts.Count() - 1)++;
            continue;
        }
        values.AddItemToArray(v, 4);
        counts.AddItemToArray(1, 4);
    }
}

bool MostFrequentVec2i(const DynamicArray<Vec2<int>>& list, Vec2<int>& out)
{
    if (list.Count() == 0)
        return false;
    DynamicArray<Vec2<int>> values;
    DynamicArray<int> counts;
    CountVec2iRuns(list, values, counts);
    int best = 0;
    for (int i = 1; i < counts.Count(); i++)
        if (counts.Get(i) > counts.Get(best))
            best = i;
    out = values.Get(best);
    return true;
}
