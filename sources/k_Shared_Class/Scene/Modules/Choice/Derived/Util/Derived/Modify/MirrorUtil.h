// MirrorUtil: the "Mirror" utility. Its vector tool (mode 4) draws a line;
// the mirror plane holds the line and the work plane's normal. "Node" mode
// reflects each object's matrix, "Mesh" mode the points of an editable
// mesh. With the option "MirrorClone" on, the object stays and the
// reflection goes to its one clone ("Node") or to a reflected copy of the
// mesh in the same object ("Mesh"). Every step starts from the focus's
// snapshot.
#pragma once

// The base's inline scene release needs the whole scene.
#include "Scene/Scene.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"

class MirrorUtil : public Util {
    CELL_HEAD_CLASS(MirrorUtil, Util)

    TAGS_BLOCK(Util)
    TAG_GROUP(1186, Base, VecT, VectorTool)
    TAG_GROUP_OVERRIDE(1187, 1186, Pan, NumPanel)
    TAGS_BLOCK_END(1187)

    // The tags, the tool's mode 4, the panel and the buttons "Node" and
    // "Mesh".
    MirrorUtil();
    ~MirrorUtil() override = default;

    bool IsTool() const override { return true; }
    const BTool& Tool() const override { return VecT(); }
    BTool& ToolM() override { return VecTM(); }
    const char* CursorCaption() const override { return "Mirror Snap"; }
    // The base's, then the line without its distance.
    void Draw(Viewport& vp, Scene& scene) override;
    void IniPanel() override;
    // The object under the work UCS (index -1) is left alone.
    void ModifyWrap(SSlave<Wrap>& wrap, int index, Scene& scene) override;
    // Once the mirror line's end is placed.
    bool HasAction() const override;

    // cs reflected across the plane through base that holds end - base and
    // t's third axis; each axis keeps its length. A degenerate plane (end on
    // base, or the line along the axis) leaves cs.
    static void MirrorCSys(const CSys<double>& t, CSys<double>& cs, const Vec3<double>& base, const Vec3<double>& end);
};
