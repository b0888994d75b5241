// NGonRoofObj: a pyramid roof over a regular polygon, or an ellipse's
// polygon, drawn with its circle tool ("CirT"): n corners on the circle
// ("Tip") or n edges touching it at their middles ("Edge"), the apex above
// the centre at radius A times the tangent of "Roof"'s side slope. "Data"
// (NGonRoofObjOpt) holds the tool's mode, tip or edge and the sides; "Pan"
// its numeric panel. As a boolean object it can also add itself to, cut
// itself out of or intersect itself with a plug-in parent's mesh.
//
// The mesh is n side triangles and the base, z up, facing outwards; more
// than kMaxSides sides build nothing (noted), as would a point that is not
// finite. Older documents stored TipEdge, Sides and SideSlope on the roof
// itself and a panel record "Pan"; those records are read through the
// legacy tags. The keys and the tag block are the stored format.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/NGonRoofObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircleTool/CircleTool.h"

class NGonRoofObj : public BoolObj {
    CELL_HEAD_CLASS(NGonRoofObj, BoolObj)

    TAGS_BLOCK(BoolObj)
    TAG_GROUP(1186, 954, CirT, CircTool)
    TAG_GROUP(1187, 1186, Data, NGonRoofObjOpt)
    TAG_GROUP(1188, 1187, Roof, RoofOpt)
    TAG_GROUP_OVERRIDE(1189, 1188, Pan, NumPanel)
    TAGS_BLOCK_END(1189)

    // The most sides a roof is built with: a count the panel takes (up to
    // 2^31 - 1) would otherwise ask for that many polygons, and n + 1
    // overflows.
    static constexpr int kMaxSides = 65536;

    NGonRoofObj() { AllocTags(); }
    ~NGonRoofObj() override = default;

    // "SetSuggest" 0 .. "Pan" 6, -1 for another name.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }

    // When changed: BoolObj's refresh, then the mesh freed and built anew.
    void Refresh() override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    bool IsTool() const override { return true; }
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Create Roof"; }
    const BTool& Tool() const override { return CirT(); }
    BTool& ToolM() override { return CirTM(); }
    // BoolObj's, "Data", "Roof" and "UV" following the tree's "NGonRoof",
    // "Roof" and "RoofUV", the tool's mode following "Data"'s with its four
    // buttons, and the panel's roots and template.
    void ConnectOpt() override;
    void OutElements() override;
    std::int32_t ObjCSysMode() const override { return 0; }

    // The roof of the tool's circle; false, building nothing, without a
    // phase.
    bool BuildFromTool();
    // The roof over n sides for the circle mode (0 to 2 a circle of radius
    // ra, 3 the ellipse ra by rb; another builds nothing) and tip_edge;
    // nothing for ra 0 or fewer than 3 sides. attr goes into every polygon's
    // second attribute, the UV map (when uv is active) is named uvname or "1".
    void BuildRoof(int mode, int tip_edge, double rb, int n, int attr, double ra, const char* uvname,
                   const UVParams& uv);
};
