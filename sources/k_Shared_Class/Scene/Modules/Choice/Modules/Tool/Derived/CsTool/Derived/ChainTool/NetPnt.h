// NetPnt: one point of the chain tool's polyline. The vector of its base
// holds the point; its tags are "Pos" and "Norm" (vectors, 0 when made and
// by default), "Weight" (1) and "Radius" (a distance, 0). Beside the tags it
// refers to its chain tool and owns its handle, both empty when made; the
// chain tool sets them, and neither is stored, copied or compared.
//
// Its stream, copy and comparison are Vec3DIoCell's: the three coordinates,
// then the tag stream.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/NetTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/Vec3DIoCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class NetPnt : public Vec3DIoCell {
    CELL_HEAD_CLASS(NetPnt, Vec3DIoCell)

    TAGS_BLOCK(Vec3DIoCell)
    TAG_VALUE(1072, Base, Pos, Vec3DCell, Vec3<double>(0, 0, 0), Vec3<double>(0, 0, 0))
    TAG_VALUE(1073, 1072, Norm, Vec3DCell, Vec3<double>(0, 0, 0), Vec3<double>(0, 0, 0))
    TAG_VALUE(1074, 1073, Weight, DblCell, 1.0, 1.0)
    TAG_VALUE(1075, 1074, Radius, DistCell, 0.0, 0.0)
    TAGS_BLOCK_END(1075)

    NetPnt() { AllocTags(); }

    SSlave<NetTool> m_tool;
    SObject<Hnd> m_hnd;
};
