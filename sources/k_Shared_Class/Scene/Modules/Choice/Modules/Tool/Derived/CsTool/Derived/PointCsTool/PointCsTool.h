// PointCsTool: the smallest construction tool. It places a coordinate
// system, a point with a direction in the work plane, with a point handle
// for the origin and a direction handle for the X axis; its result is the
// tool CS itself. Made by its class key only.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/CsHnd.h"

class PointCsTool : public CsTool {
    CELL_HEAD_CLASS(PointCsTool, CsTool)

    PointCsTool();
    ~PointCsTool() override;

    // In a phase and marked: the direction handle back to one unit along
    // the tool CS X axis; then the base refresh.
    void Refresh() override;
    void Reset() override;
    // The line from the point handle to the direction handle, then the
    // base's drawing.
    void Draw(Viewport& vp, bool draw_handles) override;
    // The dragged handle moves the tool CS origin or turns its X axis;
    // always answers 9.
    int ProcessDrag(BEvent& event, Scene& scene) override;
    bool HasBaseHnd() const override { return m_pnt_hnd.IsObj(); }
    // Phase 1, the tool CS on the work UCS, both handles at the snapped
    // point, the point handle active.
    void ProcessFirstDown(BEvent& event, Scene& scene) override;
    // The point handle active again when no handle is.
    void ProcessNextDown(BEvent& event, Scene& scene) override;
    const Hnd& BaseHnd() const override;

    // Drawn as a cross along the tool's axes.
    static constexpr std::int32_t kCross = 0x20;

    SObject<CsHnd> m_pnt_hnd;
    SObject<CsHnd> m_dir_hnd;
};
