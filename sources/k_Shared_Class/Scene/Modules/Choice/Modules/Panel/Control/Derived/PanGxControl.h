// PanGxControl: the library preview, one small edge view per previewed
// LibView tag inside a toolkit window that the host hands in. The window is
// laid out anew whenever one is handed in (one to three viewports); each
// viewport that refreshes while marked asks the control to rebuild the
// meshes and aim the cameras, and every change of a previewed tag marks
// the viewports.
//
// A view stays empty (its camera as it was) while nothing loadable is
// selected, when the shape builds no mesh, and when the mesh's centre lies
// outside (-1000, 1000) on an axis. The item's condition only empties the
// view; the camera is aimed all the same.
//
// PanGxControl_RefreshMesh: the message cell the viewports send; it carries
// nothing.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/GxElements.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Modules/ControlBTagConnector.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Geometry/Vec.h"
#include "system/WndGx/Ui/Controls/UiViewport.h"

class WndGx;

class PanGxControl_RefreshMesh : public Cell {
    CELL_HEAD_IDENTITY(CellKey::PanGxControl_RefreshMesh, CellKey::Cell, "PanGxControl_RefreshMesh")
    static Cell* Create() { return new PanGxControl_RefreshMesh(); }
};

// One previewed tag.
struct s_PanGxControlData {
    TagPath path;
    SObject<ConditionBase> condition;
    SSlave<BTag> tag;
    SSlave<UiViewport> viewport;
    GxElements elements;
};

// The eye offset and up direction of a library type and sub type.
struct s_PreviewCamera {
    Vec3<double> eye;
    Vec3<double> up;
};
s_PreviewCamera PreviewCamera(int lib_type, int sub_type);

class PanGxControl : public C4dControl {
    CELL_HEAD_IDENTITY(CellKey::PanGxControl, CellKey::NumPanelControl, "PanGxControl")
    static Cell* Create() { return nullptr; }

    PanGxControl() = default;
    // Own path and condition empty; one item of path and a clone of
    // condition.
    PanGxControl(std::int32_t id, const TagPath& path, const char* name, const ConditionBase* condition);
    ~PanGxControl() override { ReleaseTags(); }

    void Copy(const Cell& src) override;
    void SetDirt() override;
    SSlave<Cell> Processing(const Cell& msg) override;
    void IniTags(HCell& root) override;
    void ReleaseTags() override;
    void CopyTagsLinks(const NumPanelControl& src) override;

    void RefreshWnd(WndGx& window);
    void RefreshMesh();

    ControlBTagConnector<IntCell> m_value{this};
    Container<s_PanGxControlData> m_data;
};
