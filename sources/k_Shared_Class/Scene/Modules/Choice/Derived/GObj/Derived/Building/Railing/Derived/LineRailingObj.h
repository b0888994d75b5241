// LineRailingObj: a railing along a chain drawn with its chain tool ("NetT").
// Every rebuild turns the chain's points into one path by the line options'
// "Mode" ("Data", LineRailingOpt), builds the railing along it in the tool's
// coordinates and keeps the path, which the object draws in grey. "Pan" is
// the object's numeric panel, filled from the class's template.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/LineRailingOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingObj.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"

class C4DNumPanel_LineRailingObj;

class LineRailingObj : public RailingObj {
    CELL_HEAD_CLASS(LineRailingObj, RailingObj)

    TAGS_BLOCK(RailingObj)
    TAG_GROUP(1187, 1186, NetT, NetTool)
    TAG_GROUP(1188, 1187, Data, LineRailingOpt)
    TAG_GROUP_OVERRIDE(1189, 1188, Pan, NumPanel)
    TAGS_BLOCK_END(1189)

    LineRailingObj()
    {
        AllocTags();
        m_netTTag = m_tag1187;
        m_dataTag = m_tag1188;
        m_panTag = m_tag1189;
    }
    ~LineRailingObj() override;

    void Refresh() override;
    bool IsTool() const override { return true; }
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Create Railing"; }
    const BTool& Tool() const override { return NetT(); }
    BTool& ToolM() override { return NetTM(); }
    // The railing and line options bound to the tree's "Railing" and
    // "LineRailing", the chain tool's mode buttons and lock, the panel.
    void ConnectOpt() override;
    void FreeMesh() override;
    std::int32_t ObjCSysMode() const override { return 0; }

    // The position of the tag of that name, -1 for any other.
    static int TagIndexByName(const char* name);
    // The one template panel of every line railing, made on first use.
    static const C4DNumPanel_LineRailingObj& PanelTemplate();

    // A changed "Mode" sets the chain tool's value type: no values for a
    // line or spline, an editable weight per point for a curve.
    void FollowMode();
    // The chain's path, the railing along it and the mesh finished into
    // polygons; the path kept.
    void BuildMesh();
    // One path from the points by mode (0 line, 1 weighted curve, 2 fitted
    // spline); any other mode, or fewer than two points, none.
    static void MakeChainPath(Container<BaseSegment<double>>& path, const std::vector<Vec3<double>>& pnts,
                              const std::vector<double>& values, int mode, bool closed);

    Tag* m_netTTag = nullptr;
    Tag* m_dataTag = nullptr;
    Tag* m_panTag = nullptr;
    // The path of the last rebuild, in the object's own coordinates.
    Container<BaseSegment<double>> m_chainPath;
};
