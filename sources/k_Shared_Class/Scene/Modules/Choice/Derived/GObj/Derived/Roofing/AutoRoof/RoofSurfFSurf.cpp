// A finished face, with the coplanar faces joined to it, into one flat
// surface: down each face's start side, along its edge, up its end side,
// from the group's head face backwards through the joins.
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoof/RoofSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

#include <vector>

namespace {

bool IsIn(const DynamicArray<RoofSurf*>& list, const RoofSurf* f)
{
    for (int i = 0; i < list.Count(); i++)
        if (list.Get(i) == f)
            return true;
    return false;
}

// A face's boundary with the face on its left: its start side's lines
// backwards, its end side's forwards, its edge from its start corner to its
// end. Where a slope line ran into the face and split its wavefront, the
// face's sides hold more than one chain each, in the order they were made:
// the lines are then followed from point to point, round from the end
// corner until the start corner (or a join's point) is reached, and back
// from the start corner for the rest. False at an open slope line.
bool AddFaceLines(Cur& outline, const RoofSurf& f, int chunk)
{
    struct Run {
        const RoofPnt* from;
        const RoofPnt* to;
        int a;
        int b;
        bool used;
    };
    std::vector<Run> runs;
    for (int side = 0; side < 2; side++) {
        const Container<SSlave<RoofSlope>>& list = side == 0 ? f.StartSide : f.EndSide;
        for (int k = 0; k < list.Count(); k++) {
            const RoofSlope* s = list.m_array[k] != nullptr ? list.m_array[k]->ObjP() : nullptr;
            if (s == nullptr || s->StartPnt().IsEmpty() || s->EndPnt().IsEmpty())
                return false;
            const RoofPnt* x = s->StartPnt().ObjP();
            const RoofPnt* y = s->EndPnt().ObjP();
            if (side == 0)
                runs.push_back({y, x, y->PntI, x->PntI, false});
            else
                runs.push_back({x, y, x->PntI, y->PntI, false});
        }
    }
    // The lines follow on as listed: the face was never split.
    const int nStart = f.StartSide.Count();
    bool listed = true;
    for (int k = 0; k + 1 < nStart && listed; k++)
        listed = runs[nStart - 1 - k].from == runs[nStart - 2 - k].to;
    for (int k = nStart; k + 1 < static_cast<int>(runs.size()) && listed; k++)
        listed = runs[k].to == runs[k + 1].from;
    const RoofSlope* first = f.StartSide.Count() > 0 ? f.StartSide.Get(0).ObjP() : nullptr;
    const RoofSlope* last = f.EndSide.Count() > 0 ? f.EndSide.Get(0).ObjP() : nullptr;
    const auto addListed = [&] {
        for (int k = nStart - 1; k >= 0; k--)
            outline.AddLineSeg(runs[k].a, runs[k].b, chunk);
        outline.AddSeg(f.SegM().Clone(), chunk);
        for (int k = nStart; k < static_cast<int>(runs.size()); k++)
            outline.AddLineSeg(runs[k].a, runs[k].b, chunk);
        return true;
    };
    if (listed || !f.Split || first == nullptr || last == nullptr)
        return addListed();
    const RoofPnt* startCorner = first->StartPnt().ObjP();
    const RoofPnt* endCorner = last->StartPnt().ObjP();
    std::vector<int> ahead;
    for (const RoofPnt* at = endCorner; at != startCorner;) {
        int next = -1;
        for (int k = 0; k < static_cast<int>(runs.size()) && next == -1; k++)
            if (!runs[k].used && runs[k].from == at)
                next = k;
        if (next == -1)
            break;
        runs[next].used = true;
        ahead.push_back(next);
        at = runs[next].to;
    }
    std::vector<int> behind;
    for (const RoofPnt* at = startCorner;;) {
        int prev = -1;
        for (int k = 0; k < static_cast<int>(runs.size()) && prev == -1; k++)
            if (!runs[k].used && runs[k].to == at)
                prev = k;
        if (prev == -1)
            break;
        runs[prev].used = true;
        behind.push_back(prev);
        at = runs[prev].from;
    }
    // Lines that do not follow on give the face as listed, as they did
    // before the walk.
    for (const Run& r : runs)
        if (!r.used)
            return addListed();
    for (int k = static_cast<int>(behind.size()) - 1; k >= 0; k--)
        outline.AddLineSeg(runs[behind[k]].a, runs[behind[k]].b, chunk);
    outline.AddSeg(f.SegM().Clone(), chunk);
    for (int k : ahead)
        outline.AddLineSeg(runs[k].a, runs[k].b, chunk);
    return true;
}

} // namespace

void RoofSurf::AllocFSurf(Polys& polys, const Vec3<double>& up)
{
    if (Done)
        return;
    const int chunk = StartSide.Count() + EndSide.Count() + 2;
    FSurf* surf = new FSurf(polys.m_pnts);
    Cur& outline = surf->AddHoleCur(1);

    // The walks stop at a face met before, since joins may form a ring.
    DynamicArray<RoofSurf*> group;
    RoofSurf* head = this;
    group.AddItemToArray(head, 4);
    for (;;) {
        RoofConnect* c = head->NextJoin.ObjMP();
        RoofSurf* next = c != nullptr ? c->SurfA.ObjMP() : nullptr;
        if (next == nullptr || next == this || IsIn(group, next))
            break;
        head = next;
        group.AddItemToArray(head, 4);
    }

    DynamicArray<RoofSurf*> used;
    for (RoofSurf* g = head; g != nullptr && !g->Done && !IsIn(used, g);) {
        if (!AddFaceLines(outline, *g, chunk)) {
            delete surf;
            return;
        }
        used.AddItemToArray(g, 4);
        RoofConnect* c = g->PrevJoin.ObjMP();
        g = c != nullptr ? c->SurfB.ObjMP() : nullptr;
    }
    // A group whose head was emitted already with another group gives
    // nothing of its own.
    if (used.Count() == 0) {
        delete surf;
        return;
    }
    // Only a surface that is kept marks its faces done, so a group that
    // failed at a later face is emitted whole once it can be.
    for (int i = 0; i < used.Count(); i++)
        used.Get(i)->Done = true;
    outline.RefreshClosed();
    surf->AlignSurf(up);
    polys.m_surfs.m_array = MoveItemToCont(polys.m_surfs.m_array, polys.m_surfs.m_count, polys.m_surfs.m_count_mem,
                                           static_cast<Surf*>(surf), 16);
}
