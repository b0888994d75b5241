// WallObj: a wall of constant width and height drawn as a chain of points
// with its chain tool ("NetT"); its options are "Data" (WallObjOpt), its
// numeric panel "Pan". As a boolean object it can also add itself to, cut
// itself out of or intersect itself with a plug-in parent's mesh.
//
// Older documents stored CustSurf, RightSurf, LeftSurf and Height on the
// wall itself and a panel record "Pan"; those records are read through the
// legacy tags, the first four into Data. The keys and the tag block are the
// stored format.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallChainPlace.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObjOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"

class C4DNumPanel_WallObj;

class WallObj : public BoolObj {
    CELL_HEAD_CLASS(WallObj, BoolObj)

    TAGS_BLOCK(BoolObj)
    TAG_GROUP(1186, 954, NetT, NetTool)
    TAG_GROUP(1187, 1186, Data, WallObjOpt)
    TAG_GROUP_OVERRIDE(1188, 1187, Pan, NumPanel)
    TAGS_BLOCK_END(1188)

    // The last stored versions of the old records and the version their
    // paths into Data are resolved as of.
    static constexpr double kLegacyVersion = 5.5103;
    static constexpr double kLegacyPathVersion = 2018.1;

    WallObj() { AllocTags(); }
    ~WallObj() override = default;

    // When changed: BoolObj's refresh, then the mesh freed and built anew.
    void Refresh() override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    bool IsTool() const override { return true; }
    // Its openings follow its chain.
    bool MovesDependentChildren() const override { return true; }
    // GObj's drawing, then the chain with the segment lengths and the
    // height while ShowDist is on and the corner angles while ShowAng is on;
    // never point numbers.
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Create Wall"; }
    const BTool& Tool() const override { return NetT(); }
    BTool& ToolM() override { return NetTM(); }
    // BoolObj's, the options, the UV options following the tree's "WallUV",
    // the chain tool bound to the wall's side, width and height, and the
    // panel made from the template on the wall, its tool and the tree.
    void ConnectOpt() override;
    // The built polygons with their UV maps and the surfaces to the sink.
    void OutElements() override;
    std::int32_t ObjCSysMode() const override { return 0; }
    // The wall's own boolean on a plug-in parent (its cut faces mapped by
    // the legacy record's UV block), then GObj's step: BoolObj's boolean is
    // left out, so that a "3D" wall is applied once.
    double WriteModifier(Wrap& parent, double tol) override;

    // The mesh of the chain in the tool's frame (z up); false, building
    // nothing, for a chain the wall cannot use.
    bool BuildMesh();
    // The chain the last build made the mesh of; no points when it built
    // nothing. Its openings follow their segments by it.
    const WallChain& Chain() const { return m_chain; }

    // The one template panel of every wall, made on first use and kept until
    // the module is unloaded.
    static const C4DNumPanel_WallObj& PanelTemplate();

    // Materials' flags of the footprint points.
    static constexpr std::uint8_t kRightFace = 2;
    static constexpr std::uint8_t kLeftFace = 8;
    // A corner whose half-angle's sine is below this turns straight back.
    static constexpr double kStraightBack = 1e-9;
    // The most a wall's width may be per length of its shortest segment:
    // beyond it the offsets lose the segments in rounding.
    static constexpr double kWidthPerSegment = 1e9;

private:
    WallChain m_chain;
};
