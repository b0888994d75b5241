// DepthHnd: the depth handle of a construction tool, bound to the tool's
// "Depth" tag. It sits at the tool's base handle plus the depth along the
// tool CS Z axis and is gripped wherever the tool plane is not seen face-on.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"

class CsTool;

class DepthHnd : public Hnd {
public:
    // At p, priority 1, of tool, which owns it.
    DepthHnd(const Vec3<double>& p, CsTool& tool);

    bool IsPassive(int view) const override { return view == 1 || !IsActive(); }
    bool IsSnapHnd(int view) const override { return !IsPassive(view) && view != 0; }
    bool IsDepthHnd() const override { return true; }
    bool IsToolHnd() const override { return true; }
    // A diamond in the tool plane with its foot line; edge-on, the handle
    // box lifted by the depth (answering false).
    bool Draw(Viewport& vp) const override;
    // The depth from the base handle along Z: in axis views the scene point's
    // offset, else the point of the depth line nearest the cursor ray (the
    // scene point's when the ray passes more than 80 pixels away); rounded to
    // the grid unless the event snapped to a point, edge or polygon.
    void MoveToEvent(const BEvent& event) override;

    // Position and drag start from the base handle and the depth, when the
    // tool has its CS and a base handle.
    void CalcPos();
    // The distance from the base handle, written beside the line.
    void DrawDist(Viewport& vp) const;

private:
    CsTool* ex_tool;
};
