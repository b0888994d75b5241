// ContNetPnt: the chain tool's points in chain order, the value of its
// "Points" tag. It owns them; an entry may be null. It has no tags.
//
// Own bytes: the count (int32), then per entry a presence byte (1 a point,
// 0 null) and, for a point, the point's own stream. The reader refuses a
// negative count and one above the bytes left before it reads any point,
// and reads into a list of its own: a refused stream leaves the points as
// they were. Points it reads have no parent and no chain tool.
//
// A copy makes each point anew by its class key, copies it and becomes its
// parent, then marks everything changed. Marks and refreshes reach every
// point; a refresh reaches them even when the container is not marked.
// Comparison is HCell's: the points take no part in it.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/NetPnt.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class ContNetPnt : public HCell {
    CELL_HEAD_CLASS(ContNetPnt, HCell)

    ContNetPnt() = default;

    void Copy(const Cell& old) override;
    void SetDirtRecur() override;
    void Refresh() override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    Container<NetPnt> m_pnts;
};
