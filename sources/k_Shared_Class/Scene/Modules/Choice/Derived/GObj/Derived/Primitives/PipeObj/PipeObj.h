// PipeObj: the parametric pipe, a square or round profile ("Pipe"'s
// "ShapeType", side or diameter "Width") swept along the path its chain tool
// ("NetT") gives: the polyline through the chain points, one degree-3 curve
// on them and their weights, or the polyline with its joints rounded by the
// points' radii ("Mode"); an open path is capped at both ends, a locked
// chain closes it. The mesh lies in the tool's coordinate system. "Pipe"
// follows the option tree's "Pipe", "UV" its "PrimUV", the tool's corner
// radius its "PipeRadius"; "Pan" is its numeric panel, whose "Close" and
// "Delete last" buttons send PipeObj_Close and PipeObj_DeleteLast. As a
// boolean object it can also cut its parent's mesh.
//
// Older documents stored an old panel "Pan" and "PolygonsNurbs"; those are
// read through the legacy tags and dropped. The keys and the tag block are
// the stored format.
//
// BuildPipePolys sweeps the profile along the path's polyline (every curved
// span divided "RailDiv" times) through the legacy rail's frames, mitred at
// the bends; side quads are face kind 8 for the circle, 1 for the square,
// caps 1. The solid faces outward. More than GObj::kMaxBuildPnts points,
// or a point that is not finite, are refused with the object's build note.
//
// Units: PipeObj.cpp (tags, links, messages, legacy, draw), PipeObjBuild.cpp
// (the mesh), PipeObjPanel.cpp (the panel template and its conditions).
#pragma once

#include <cstdint>
#include <vector>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PipeObjOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"

struct UVParams;

// The panel's messages to its pipe.
class PipeObj_Close : public Cell {
    CELL_HEAD_CLASS(PipeObj_Close, Cell)
};

class PipeObj_DeleteLast : public Cell {
    CELL_HEAD_CLASS(PipeObj_DeleteLast, Cell)
};

class PipeObj : public BoolObj {
    CELL_HEAD_CLASS(PipeObj, BoolObj)

    TAGS_BLOCK(BoolObj)
    TAG_GROUP(1186, 954, NetT, NetTool)
    TAG_GROUP(1187, 1186, Pipe, PipeObjOpt)
    TAG_GROUP_OVERRIDE(1188, 1187, Pan, NumPanel)
    TAGS_BLOCK_END(1188)

    // The last stored version of the old records.
    static constexpr double kLegacyVersion = 5.5103;

    PipeObj() { AllocTags(); }
    ~PipeObj() override = default;

    // When changed: a changed "Mode" sets the chain tool's value type (none,
    // weights or radii), then BoolObj's refresh, the mesh freed and built
    // anew.
    void Refresh() override;
    // PipeObj_Close locks a chain of three points or more, PipeObj_DeleteLast
    // unlocks a locked chain or drops the last point; others go to Choice.
    SSlave<Cell> Processing(const Cell& msg) override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    bool IsTool() const override { return true; }
    // GObj's drawing, then the chain with the distances, angles and numbers
    // by the show flags, the weights only for "Curve", the radii only for
    // "Round".
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Create Pipe"; }
    const BTool& Tool() const override { return NetT(); }
    BTool& ToolM() override { return NetTM(); }
    // BoolObj's, then "Pipe" following the tree's "Pipe", "UV" its "PrimUV",
    // the tool free in space with its "LCK" button, its "Radius" the tree's
    // "PipeRadius", the "Line", "Cur", "Rnd" buttons on "Mode", and the panel
    // laid out from C4DNumPanel_PipeObj. Once: a connected pipe returns at
    // once.
    void ConnectOpt() override;
    void OutElements() override { OutMeshElements(); }
    std::int32_t ObjCSysMode() const override { return 0; }

    // The rebuild from the options and the chain; false when the chain gives
    // no path (not drawing, fewer than two points, no tool frame).
    bool BuildMesh();
    // Nothing for a width below eps or fewer than two points; else the
    // polygons, then every polygon's and surface's second attribute
    // surf_attr.
    void BuildPipePrim(std::int32_t shape, std::int32_t sides, std::int32_t mode, std::int32_t rail_div, double width,
                       const std::vector<Vec3<double>>& pnts, const std::vector<double>& values, bool closed,
                       std::int32_t surf_attr, const char* uvname, UVParams& uv);
    // The swept polygons into the object's empty mesh.
    void BuildPipePolys(std::int32_t shape, std::int32_t sides, std::int32_t mode, std::int32_t rail_div,
                        const std::vector<Vec3<double>>& pnts, double width, const std::vector<double>& values,
                        bool closed, const char* uvname, UVParams& uv);

    // The block index of the tag of that name, the inherited tags counted;
    // -1 for a name the block lacks.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
};

// The pipe's panel template: the shared sections, the profile rows, the
// path rows with the chain's lock and the two buttons, the show flags and
// the chain's points as hidden data; one for the process.
class C4DNumPanel_PipeObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_PipeObj(std::uint64_t owner_key);
    ~C4DNumPanel_PipeObj() override = default;

    static C4DNumPanel_PipeObj& Instance();
};
