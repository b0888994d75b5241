// A finished face, with the coplanar faces joined to it, into one flat
// surface: down each face's start side, along its edge, up its end side,
// from the group's head face backwards through the joins.
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoof/RoofSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

namespace {

bool IsIn(const DynamicArray<RoofSurf*>& list, const RoofSurf* f)
{
    for (int i = 0; i < list.Count(); i++)
        if (list.Get(i) == f)
            return true;
    return false;
}

// The slope line's two mesh points, false while it is open.
bool SlopeEnds(const SSlave<RoofSlope>* ref, int& start, int& end)
{
    const RoofSlope* s = ref != nullptr ? ref->ObjP() : nullptr;
    if (s == nullptr || s->StartPnt().IsEmpty() || s->EndPnt().IsEmpty())
        return false;
    start = s->StartPnt()->PntI;
    end = s->EndPnt()->PntI;
    return true;
}

// One side's slope lines as lines of the outline: the start side downwards
// from its top, the end side upwards. False at an open slope line.
bool AddSideLines(Cur& outline, const Container<SSlave<RoofSlope>>& side, bool down, int chunk)
{
    const int n = side.Count();
    for (int k = 0; k < n; k++) {
        int a = -1;
        int b = -1;
        if (!SlopeEnds(side.m_array[down ? n - 1 - k : k], a, b))
            return false;
        if (down)
            outline.AddLineSeg(b, a, chunk);
        else
            outline.AddLineSeg(a, b, chunk);
    }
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
        if (!AddSideLines(outline, g->StartSide, true, chunk)) {
            delete surf;
            return;
        }
        outline.AddSeg(g->SegM().Clone(), chunk);
        if (!AddSideLines(outline, g->EndSide, false, chunk)) {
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
