// NetPnt: one point of the chain tool's polyline. The vector of its base
// holds the point's exchange form, a scene position; its tags are "Pos" (the
// point in the tool's work-UCS coordinates) and "Norm" (vectors, 0 when made
// and by default), "Weight" (1) and "Radius" (a distance, 0). Beside the tags
// it refers to its chain tool and owns its handle, both empty for a point
// made by key; the chain tool sets them, and neither is stored, copied or
// compared.
//
// Its stream, copy and comparison are Vec3DIoCell's: the three coordinates,
// then the tag stream.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/Vec3DIoCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class NetTool;

class NetPnt : public Vec3DIoCell {
    CELL_HEAD_CLASS(NetPnt, Vec3DIoCell)

    TAGS_BLOCK(Vec3DIoCell)
    TAG_VALUE(1072, Base, Pos, Vec3DCell, Vec3<double>(0, 0, 0), Vec3<double>(0, 0, 0))
    TAG_VALUE(1073, 1072, Norm, Vec3DCell, Vec3<double>(0, 0, 0), Vec3<double>(0, 0, 0))
    TAG_VALUE(1074, 1073, Weight, DblCell, 1.0, 1.0)
    TAG_VALUE(1075, 1074, Radius, DistCell, 0.0, 0.0)
    TAGS_BLOCK_END(1075)

    NetPnt();
    // A point of tool at the scene point p: "Pos" in the tool's work UCS, its
    // handle made, and the tool's "Radius" taken when that is not 0.
    NetPnt(NetTool& tool, const Vec3<double>& p);
    ~NetPnt() override;

    // Moves the handle to a changed "Pos", hands a changed radius back to the
    // tool, and relinks the handle's value when the tool's value type
    // changed; a point without a tool only clears its marks.
    void Refresh() override;
    // The exchange with another point: a bound point hands its scene position
    // to a bare one, a bound one takes a bare one's in its own UCS.
    SSlave<Cell> Processing(const Cell& in) override;

    // The point's handle by the tool's "Mode" and the snap options' UCS mode:
    // a construction handle for a planar chain or in Auto and Fix, a plain
    // one otherwise; listed in the tool's handles and linked to its value
    // type.
    void AllocHnd();
    Vec3<double> CalcScenePos() const;
    Vec3<double> CalcUcsPos(const Vec3<double>& scene) const;

    SSlave<Tag> WeightTagSLC() { return SSlave<Tag>(&WeightTagM()); }
    SSlave<Tag> RadiusTagSLC() { return SSlave<Tag>(&RadiusTagM()); }

    SSlave<NetTool> m_tool;
    SObject<Hnd> m_hnd;
};
