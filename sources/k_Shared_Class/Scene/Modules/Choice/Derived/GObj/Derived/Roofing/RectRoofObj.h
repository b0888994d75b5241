// RectRoofObj: a roof over a rectangle drawn with its rectangle tool
// ("RecT"): gabled, hipped or a single side slope ("Roof", RoofOpt), over the
// mode, size and ridge orientation of "Data" (RectRoofObjOpt); "Pan" holds
// its numeric panel. As a boolean object it can also add itself to, cut
// itself out of or intersect itself with a plug-in parent's mesh.
//
// The mesh is a closed solid of six points and five polygons, centred on the
// tool frame's origin, z up, facing outwards. Older documents stored the
// orientation, type and slopes on the roof itself and a panel record "Pan";
// those records are read through the legacy tags. The keys and the tag block
// are the stored format.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RectRoofObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"

class RectRoofObj : public BoolObj {
    CELL_HEAD_CLASS(RectRoofObj, BoolObj)

    TAGS_BLOCK(BoolObj)
    TAG_GROUP(1186, 954, RecT, RectTool)
    TAG_GROUP(1187, 1186, Data, RectRoofObjOpt)
    TAG_GROUP(1188, 1187, Roof, RoofOpt)
    TAG_GROUP_OVERRIDE(1189, 1188, Pan, NumPanel)
    TAGS_BLOCK_END(1189)

    RectRoofObj() { AllocTags(); }
    ~RectRoofObj() override = default;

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
    const BTool& Tool() const override { return RecT(); }
    BTool& ToolM() override { return RecTM(); }
    // BoolObj's, "Data", "Roof" and "UV" following the tree's "RectRoof",
    // "Roof" and "RoofUV", the tool's mode, size and orientation bound to
    // "Data", and the panel's roots and template.
    void ConnectOpt() override;
    void OutElements() override;
    std::int32_t ObjCSysMode() const override { return 0; }

    // The roof of the tool's rectangle; false, building nothing, without a
    // phase or with a side not above the tolerance of the handles' box.
    bool BuildFromTool();
    // The roof of a rectangle of signed sizes sx by sy, for the rectangle
    // mode (-1 counts as Rotate); attr goes into every polygon's second
    // attribute, the UV map (when uv is active) is named uvname or "1".
    void AllocRectRoof(int mode, int attr, const char* uvname, const UVParams& uv, double sx, double sy);
};
