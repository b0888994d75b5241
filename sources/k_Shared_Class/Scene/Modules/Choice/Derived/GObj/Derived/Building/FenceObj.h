// FenceObj: a fence along a chain drawn with its chain tool ("NetT"): a
// panel of the fence shape along each segment and a column shape at the
// points, both from the library views of its options ("Data", FenceObjOpt).
// "LastSeg" builds only the chain's last segment; "Terrain" is stored only.
// Every build writes the chain tool's step and offset from the shapes, so
// that step snapping draws segments the panels fill at their own scale.
// The keys and the tag block are the stored format; the old records "Pan"
// and "ShapeInstances" are read and dropped.
#pragma once

#include <cstdint>
#include <vector>

#include "C4D/PlatfC4d/C4dGObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FenceObjOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Geometry/Vec.h"

class Shape3D;

class C4DNumPanel_FenceObj;

class FenceObj : public C4dGObj {
    CELL_HEAD_CLASS(FenceObj, GObj)

    TAGS_BLOCK(GObj)
    TAG_GROUP(1186, 768, NetT, NetTool)
    TAG_GROUP(1187, 1186, Data, FenceObjOpt)
    TAG_VALUE(1188, 1187, LastSeg, BoolCell, false, false)
    TAG_VALUE(1189, 1188, Terrain, BoolCell, false, false)
    TAG_GROUP_OVERRIDE(1190, 1189, Pan, NumPanel)
    TAGS_BLOCK_END(1190)

    FenceObj() { AllocTags(); }
    ~FenceObj() override = default;

    // When changed: the chain's start and end columns follow a changed
    // "EnabledCol", then GObj's refresh, the mesh freed and built anew.
    void Refresh() override;
    // Every message is answered with nothing: a fence picks no parent.
    SSlave<Cell> Processing(const Cell& msg) override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    bool IsTool() const override { return true; }
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Create Fence"; }
    const BTool& Tool() const override { return NetT(); }
    BTool& ToolM() override { return NetTM(); }
    // The options following the tree's "Fence", the chain tool's buttons
    // and step links bound to them, the panel's roots.
    void ConnectOpt() override;
    void OutElements() override;
    std::int32_t ObjCSysMode() const override { return 0; }

    // The one template panel of every fence, made on first use and kept
    // until the module is unloaded.
    static const C4DNumPanel_FenceObj& PanelTemplate();

    // The chain's points, the chosen shapes and switches into the
    // placement; the host node named after the shown shape's file.
    void BuildMesh();
    // Columns at the points and panels along the segments of pnts (tool
    // coordinates, z up) into fence's mesh; then the step tags. dirs, when
    // it holds two, turns the first and the end column.
    static void PlaceFenceShapes(FenceObj& fence, Tag& step_dist, Tag& step_offset,
                                 const std::vector<Vec4<double>>& pnts, const std::vector<Vec3<double>>* dirs,
                                 Shape3D* col, double height_col, double height_fen, Shape3D* fen, bool start,
                                 bool end, bool last_seg, int mode);
    // A file name without its extension: up to its last "." unless a "/"
    // follows that.
    static DynamicString<char> NameWithoutExt(const DynamicString<char>& file);

    // Segments shorter than this build nothing.
    static constexpr double kMinSegment = 1e-10;
};
