// CsTool: the base of the construction tools, the tools that build an object
// in a work coordinate system. Its "WorkUcs" tag holds that system.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/BTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

class CsTool : public BTool {
    CELL_HEAD_CLASS_NO_CREATE(CsTool, BTool)

    TAGS_BLOCK(BTool)
    TAG_GROUP(1012, Base, WorkUcs, Ucs)
    TAGS_BLOCK_END(1012)

    CsTool() { AllocTags(); }

    // Takes the host's matrix of the object into the work UCS: mode 0
    // always, 1 only when the UCS is placed, 2 only when it is not. The
    // placed state stays as it was.
    void SyncWorkUcs(const CSys<double>& cs, int mode)
    {
        const bool placed = WorkUcs().Active();
        if (mode == 0 || (mode == 1 && placed) || (mode == 2 && !placed))
            WorkUcsM().CSysM() = cs;
    }

    // The box of the construction handles in work-plane coordinates; the
    // strip buttons without a handle or a system of their own lie beside it.
    BBox2D<double> m_hnd_box;
};
