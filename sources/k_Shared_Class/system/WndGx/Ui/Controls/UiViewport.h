// UiViewport: a box showing a small 3D scene, a content mesh through an
// orthographic camera, extra 3D line segments and text labels placed in
// window pixels. Its owner fills the content, aims the camera and is told by
// a message cell whenever the viewport refreshes, so that it can rebuild the
// content for the new size.
//
// The content and the lines are queued as 3D records, drawn by the
// viewport's own camera render in its box; the labels, the frame and the box
// meshes are 2D records for the window's closing render. Lines are drawn by
// the next draw only; labels stay until the owner changes them. A box under
// one pixel wide or high keeps its old render target and runs no 3D pass.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Draw/CameraGx.h"
#include "system/WndGx/Draw/MaterialGx.h"
#include "system/WndGx/Draw/MeshGx.h"
#include "system/WndGx/Draw/RenderTargetGx.h"
#include "system/WndGx/Draw/VertexGx.h"
#include "system/WndGx/Draw/ViewportGx.h"
#include "system/WndGx/Ui/UiBox.h"

class UiViewport : public UiBox {
    CELL_HEAD_CLASS(UiViewport, UiBox)

    // A label: window pixels and its text.
    struct s_TextData {
        double x = 0;
        double y = 0;
        DynamicString<char> text;
    };

    UiViewport();
    ~UiViewport() override;

    void Refresh() override;
    void Draw() override;

    SObject<Cell> m_refresh_msg;
    SSlave<Cell> m_owner;
    SObject<MeshGx> m_background;
    SObject<MeshGx> m_picture;
    SObject<MaterialGx> m_picture_material;
    SObject<MeshGx> m_frame_mesh;
    SObject<MeshGx> m_label_text;
    SObject<MeshGx> m_label_background;
    SObject<MeshGx> m_line_mesh;
    SObject<ViewportGx> m_viewport;
    SObject<CameraGx> m_camera;
    SObject<RenderTargetGx> m_target;
    DynamicArray<s_GxVert_PosCol> m_lines;
    bool m_frame = false;
    // Owned records: a label holds a string, which a value array cannot.
    Container<s_TextData> m_labels;
    SObject<MeshGx> m_content;
};
