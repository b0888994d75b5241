// RectUVUtil: the rectangle UV utility. The user draws a rectangle with the
// utility's rectangle tool; its frame is projected as UV onto polygons of
// the edited meshes: the frame's origin is UV (0, 0), one rectangle width
// along its X axis U = 1, one height along its Y axis V = 1, nothing clamped.
// The mapping type ("UvMode" of the options) chooses the polygons: the one
// under the work UCS (0), those in the UCS plane (1), those facing the UCS
// Z axis within an angle (2). The buttons "Pol", "Plane" and "Proj" show
// only while the work UCS lies on a picked polygon.
#pragma once

#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"

class C4DNumPanel_RectUVUtil;

class RectUVUtil : public UVUtil {
    CELL_HEAD_CLASS(RectUVUtil, UVUtil)

    TAGS_BLOCK(UVUtil)
    TAG_GROUP(1195, 1192, RecT, RectTool)
    TAG_GROUP_OVERRIDE(1196, 1195, Pan, NumPanel)
    TAGS_BLOCK_END(1196)

    // The tags, the tool tied to the options, the panel, the three mapping
    // type buttons.
    RectUVUtil();
    ~RectUVUtil() override;

    // The index of the tag of that name, -1 for a name not in the block.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }

    void Refresh() override;
    void FreeEditData() override { FreeOutlines(); }
    bool IsTool() const override { return true; }
    void Draw(Viewport& vp, Scene& scene) override;
    const BTool& Tool() const override { return RecT(); }
    BTool& ToolM() override { return RecTM(); }
    void IniPanel() override;
    bool MapWrapUV(SSlave<GObj>& copy, Wrap& wrap, const char* name) override;
    EditCopyFlags EditFlags() const override { return 20; }

    SSlave<But> m_but_pol;
    SSlave<But> m_but_plane;
    SSlave<But> m_but_proj;
};
