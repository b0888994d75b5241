// SfDrawGx: the software draw list and its render passes. Only edges are
// painted, as one-pixel lines; triangles are kept but not filled, there is
// no depth test, and clip boxes only skip a record whose box is empty.
//
// Each record is drawn by one render only: a record queued in 3D mode by the
// first render with a camera after it was queued, any other by the first
// render without one. So a viewport's camera render draws its own content,
// and the frame's closing 2D render the window's pixel outlines, each once.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/BBox2DCell.h"
#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Draw/RenderTargetGx.h"

class SfMeshGx;
class SfRenderTargetGx;

class SfDrawGx : public DrawGx {
public:
    // One queued mesh.
    struct s_RenderMesh {
        MeshGx* mesh = nullptr;
        Mat4<float> matrix;
        bool clip = false;
        FltBox2 clip_box;  // active exactly when clip is set
        bool mode3d = false;
        bool drawn = false;  // by the render that took it
    };

    ~SfDrawGx() override {}

    void AddToList(MeshGx* mesh, int count_plus) override;
    void AddToList(MeshGx* mesh, const Mat4<float>& matrix, int count_plus) override;
    void ClearList() override { m_list.DeleteItems(); }
    void SetMode3D(bool on) override { m_mode3d = on; }
    void PushClip(const FltBox2& box) override;
    void PushClipIntersect(const FltBox2& box) override;
    void PopClip() override { m_clips.DeleteLast(); }
    void ClearClips() override { m_clips.DeleteItems(); }
    void BeginTarget(const SSlave<RenderTargetGx>& target) override;
    void ClearTarget(bool colour, bool depth, uint32_t colour_value) override;
    void Render(ViewportGx* viewport, CameraGx* camera) override;
    bool ReadPixels(int x, int y, int width, int height, uint8_t* out, int order) override;

    const Container<s_RenderMesh>& List() const { return m_list; }
    SfRenderTargetGx* CurrentTargetP();

    // The render state one pass sets and the edge drawer reads.
    bool m_2d = false;
    const Mat4<float>* m_model = nullptr;
    const Mat4<float>* m_camera = nullptr;
    float m_sx = 1, m_sy = 1, m_ox = 0, m_oy = 0;
    FltBox2 m_viewport_box;

private:
    enum Pass { TRIANGLES, EDGES };

    void SetViewportBox(const ViewportGx& viewport);
    void CameraPass(Pass pass);
    void Pass2D(const ViewportGx& viewport);
    // Whether this render takes the record: not drawn yet, of the render's
    // kind, and not under an empty clip box.
    static bool IsTaken(const s_RenderMesh& record, bool camera);

    Container<s_RenderMesh> m_list;
    SSlave<RenderTargetGx> m_target;
    bool m_mode3d = false;
};
