// The choice of a tool's handle under the cursor: the gripped one by its
// priority, else the nearest one. Both take the tool's active-handle slot
// and its handle list.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

class BEvent;
class Hnd;
class Ucs;

// The handle within the grip radius of the cursor becomes the active one
// (the first of the highest priority), or none; view is how the work plane
// is seen (Viewport::PlaneView). The event must have a viewport.
void CalcSnapToGrip(SSlave<Hnd>& active, Container<SSlave<Hnd>>& hnd, const BEvent& event, int view);
// Unless a handle in the plane or none is active, the nearest handle to the
// cursor becomes the active one, ties going to the highest priority.
void CalcSnapToNearest(SSlave<Hnd>& active, Container<SSlave<Hnd>>& hnd, const BEvent& event, const Ucs& ucs);
