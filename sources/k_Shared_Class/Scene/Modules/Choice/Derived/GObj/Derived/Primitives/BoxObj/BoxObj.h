// BoxObj: the parametric box, drawn with its rectangle tool ("RecT"): a flat
// rectangle of "Size" without depth, else a box or, by "Data"'s "Prim", a
// pyramid from z = 0 up to the tool's "Depth" (negative: down), centred on
// the origin; placed by the tool's coordinate system. Its options "Data"
// follow the option tree's "Box", the size its "RectSize", the UV options
// its "PrimUV", the tool's depth its "Prim"; "Pan" is its numeric panel. As
// a boolean object it can also cut its parent's mesh.
//
// Older documents stored the kind "Prim" on the box itself, and an old panel
// "Pan", "PolygonsNurbs" and "FreezeErr"; those are read through the legacy
// tags, the kind into "Data". The keys and the tag block are the stored
// format.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/BoxObjOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"

struct UVParams;

class BoxObj : public BoolObj {
    CELL_HEAD_CLASS(BoxObj, BoolObj)

    TAGS_BLOCK(BoolObj)
    TAG_GROUP(1186, 954, RecT, RectTool)
    TAG_GROUP(1187, 1186, Size, PopupRectToolSize)
    TAG_GROUP(1188, 1187, Data, BoxObjOpt)
    TAG_GROUP_OVERRIDE(1189, 1188, Pan, NumPanel)
    TAGS_BLOCK_END(1189)

    // The last stored version of the old records and the version their path
    // into Data is resolved as of.
    static constexpr double kLegacyVersion = 5.5103;
    static constexpr double kLegacyPathVersion = 2018.1;
    // Below these a width or length builds nothing.
    static constexpr double kMinSide = 1e-10;

    BoxObj() { AllocTags(); }
    ~BoxObj() override = default;

    // When changed: BoolObj's refresh, then the mesh freed and built anew.
    void Refresh() override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    bool IsTool() const override { return true; }
    // GObj's drawing, then the rectangle with its size texts by "ShowDim".
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Create Box"; }
    const BTool& Tool() const override { return RecT(); }
    BTool& ToolM() override { return RecTM(); }
    // BoolObj's, then "Data", "Size" and "UV" following the tree's "Box",
    // "RectSize" and "PrimUV", the tool bound to the box's mode and size,
    // the tree's depth, orientation and "Fix", and the panel laid out from
    // C4DNumPanel_BoxObj. Once: a connected box returns at once.
    void ConnectOpt() override;
    void OutElements() override { OutMeshElements(); }
    std::int32_t ObjCSysMode() const override { return 0; }

    // The rebuild: false, building nothing, for a kind other than 0 or 1;
    // else true, whether or not a mesh came out.
    bool BuildMesh();
    // Nothing for |Y| < 1e-10 or |X| <= 1e-10; else the faces, then every
    // polygon's and surface's second attribute -1.
    void BuildBoxPrim(std::int32_t kind, double x, double y, double z, UVParams& uv);
    // The flat rectangle, box or pyramid with its UV map (AddBoxPrimPolys).
    void BuildBoxPolys(std::int32_t kind, double x, double y, double z, UVParams& uv);

    // The block index of the tag of that name, the inherited tags counted;
    // -1 for a name the block lacks.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
};

// The box's panel template: the shared sections, the "Box" and "Tool" rows
// and the UV rows, one for the process (PrimPanelTemplate).
class C4DNumPanel_BoxObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_BoxObj(std::uint64_t owner_key);
    ~C4DNumPanel_BoxObj() override = default;

    static C4DNumPanel_BoxObj& Instance();
};
