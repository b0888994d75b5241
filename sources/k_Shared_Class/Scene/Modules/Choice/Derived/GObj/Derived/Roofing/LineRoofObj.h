// LineRoofObj: a roof strip of constant width laid along a chain drawn with
// its chain tool ("NetT"): gabled, hipped or single-sloped across the strip
// by its roof options ("Roof"), placed by its own options ("Data": side and
// width), shown in its numeric panel ("Pan"). An open chain gives a strip
// with two ends, a closed one a ring. The mesh is a closed solid facing
// outward, built in the tool's frame (z up). As a boolean object it can also
// add itself to, cut itself out of or intersect itself with its parent.
//
// Older documents stored the roof options on the object itself and a panel
// record "Pan"; those records are read through the legacy tags, the options
// into "Roof". The keys and the tag block are the stored format.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"

struct UVParams;

class LineRoofObj : public BoolObj {
    CELL_HEAD_CLASS(LineRoofObj, BoolObj)

    TAGS_BLOCK(BoolObj)
    TAG_GROUP(1186, 954, NetT, NetTool)
    TAG_GROUP(1187, 1186, Data, LineRoofObjOpt)
    TAG_GROUP(1188, 1187, Roof, RoofOpt)
    TAG_GROUP_OVERRIDE(1189, 1188, Pan, NumPanel)
    TAGS_BLOCK_END(1189)

    LineRoofObj() { AllocTags(); }
    ~LineRoofObj() override = default;

    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }

    // When changed: BoolObj's refresh, then the mesh freed and built anew.
    void Refresh() override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    bool IsTool() const override { return true; }
    // GObj's, then the chain with its distances and angles as "Roof" asks.
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Create Roof"; }
    const BTool& Tool() const override { return NetT(); }
    BTool& ToolM() override { return NetTM(); }
    // BoolObj's, the options following the tree's "LineRoof", "Roof" and
    // "RoofUV", the chain tool bound to the side and width with its three
    // side buttons, and the panel's roots and template.
    void ConnectOpt() override;
    std::int32_t ObjCSysMode() const override { return 0; }
    // The polygons with their UV maps, then the surfaces, into the sink.
    void OutElements() override;

    // The roof of the tool's chain; false, building nothing, for a chain of
    // fewer than two points, a tool without a phase or frame, or a roof
    // that AllocLineRoof leaves without a mesh.
    bool BuildFromTool();
    // The roof over the polyline pnts (a closed one repeats its first point
    // at the end) in the frame of the points, z up. Fewer than two points
    // build nothing; so does a polyline whose roof would have a coordinate
    // that is not finite, with the reason in the roof notes. attr goes into
    // every polygon's and surface's Attr2; the UV map is named uvname ("1"
    // for none) and laid only while uv is active.
    void AllocLineRoof(const DynamicArray<Vec3<double>>& pnts, const ec_LRC& side, int attr, const char* uvname,
                       const UVParams& uv, double width);
};
