// DrawGx: the draw list. Controls queue their meshes (AddToList) during a
// frame, a render draws the queued records into the current target, and
// ClearList ends the frame. Each record takes the clip box on top of the clip
// stack and the 3D flag of SetMode3D as it is queued; the records point at
// meshes they do not own, which must live until ClearList. Abstract;
// DrawGx::New makes the software form.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/BBox2DCell.h"
#include "system/WndGx/Draw/SelfMasterGx.h"
#include "system/WndGx/Draw/VertexGx.h"

class MeshGx;
class RenderTargetGx;
class ViewportGx;
class CameraGx;

class DrawGx {
    GX_SELF_MASTER(DrawGx)

    DrawGx() { GX_ATTACH_SELF_MASTER(); }
    DrawGx(const DrawGx&) = delete;
    DrawGx& operator=(const DrawGx&) = delete;
    virtual ~DrawGx() = 0;

    static DrawGx* New();

    // count_plus is the growth step of a full record list.
    virtual void AddToList(MeshGx* mesh, int count_plus) = 0;
    virtual void AddToList(MeshGx* mesh, const Mat4<float>& matrix, int count_plus) = 0;
    virtual void ClearList() = 0;
    virtual void SetMode3D(bool on) = 0;
    virtual void PushClip(const FltBox2& box) = 0;
    // The top box cut by box, which may leave it empty; on an empty stack
    // the box itself.
    virtual void PushClipIntersect(const FltBox2& box) = 0;
    virtual void PopClip() = 0;
    virtual void ClearClips() = 0;
    // An empty target selects the default one.
    virtual void BeginTarget(const SSlave<RenderTargetGx>& target) = 0;
    virtual void SetDefaultTarget(const SSlave<RenderTargetGx>& target);
    virtual void ClearTarget(bool colour, bool depth, uint32_t colour_value) = 0;
    // A null camera draws in window pixels.
    virtual void Render(ViewportGx* viewport, CameraGx* camera) = 0;
    // The rectangle as packed 3-byte pixels, one row of width x 3 bytes per
    // target row from row y; order 0 red, green, blue, order 1 blue, green,
    // red. False without a current target or for a rectangle not inside it.
    virtual bool ReadPixels(int x, int y, int width, int height, uint8_t* out, int order) = 0;

    // Which passes a camera render runs: 0 triangles, 1 edges, 2 both.
    int RenderMode = 0;
    // Owned copies; controls read the count and the top box.
    Container<FltBox2> m_clips;

protected:
    SSlave<RenderTargetGx> m_default_target;
};

// Pure, yet defined: every derived destructor runs it.
inline DrawGx::~DrawGx() {}
