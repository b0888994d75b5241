// VectorTool: the construction tool that gives a vector by two presses, a
// start and an end handle, drawn as an arrow (mode 1) or a line (modes 2 to
// 4), with a middle handle in mode 4 and a scale handle on the line in mode
// 3; mode 0 keeps the start alone. "Dist" is the vector's length, "Scale" a
// factor along it and "ScaleDist" their product; owners read them and Vec.
//
// The handles are tool handles while the snapping's work UCS is on (their
// placing follows the tool CS), plain handles while it is off (placed along
// the current vector).
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"

class VectorTool : public CsTool {
    CELL_HEAD_CLASS(VectorTool, CsTool)

    TAGS_BLOCK(CsTool)
    TAG_VALUE(1145, Base, Mode, ec_TVecMode, 1, 1)
    TAG_VALUE(1146, 1145, Dist, DistCell, 0.0, 0.0)
    TAG_VALUE(1147, 1146, Scale, DblCell, 1.0, 1.0)
    TAG_VALUE(1148, 1147, ScaleDist, DistCell, 0.0, 0.0)
    TAGS_BLOCK_END(1148)

    VectorTool() { AllocTags(); }
    ~VectorTool() override;

    // The tag index of name: the links "Step" 13 to "StepOffset" 15 and the
    // tool's own "Mode" 16 to "ScaleDist" 19, else CsTool's lookup (-1 for a
    // name no tag has).
    static int TagIndexByName(const char* name);

    void Refresh() override;
    void Reset() override;
    int ProcessDrag(BEvent& event, Scene& scene) override;
    bool HasBaseHnd() const override { return m_start.IsObj(); }
    void ProcessFirstDown(BEvent& event, Scene& scene) override;
    void ProcessNextDown(BEvent& event, Scene& scene) override;
    const Hnd& BaseHnd() const override;

    // The owner's mode, copied in without a mark.
    void AssignMode(const ec_TVecMode& mode) { ModeM().m_value = mode.m_value; }
    // A new mode (-5 to -1 count from the end) rebuilds the handles at the
    // tool origin in phase 2; false for the current one.
    bool SetMode(int m);
    // End minus start, in one buffer of the function: valid until the next
    // call. Both handles must exist.
    const Vec3<double>& Vec() const;
    // The vector, its scale guide and, with show_dist, its distances.
    void DrawVec(Viewport& vp, bool show_dist);

    const SObject<Hnd>& StartHnd() const { return m_start; }
    const SObject<Hnd>& EndHnd() const { return m_end; }
    const SObject<Hnd>& ScaleHnd() const { return m_scale; }
    const SObject<Hnd>& MidHnd() const { return m_mid; }

private:
    void FollowActiveHnd();
    void AllocHandles(const Vec3<double>& p);
    void FreeHandles();
    void StartHndMoved(const Vec3<double>& p);
    void EndHndMoved(const Vec3<double>& p);
    void MidHndMoved(const Vec3<double>& p);
    void PlaceEndHnd();
    void PlaceMidHnd();
    void PlaceScaleHnd();
    // The handle h put at dist along the tool X axis (a tool handle) or
    // along the vector (a plain one, only with need_end's handles and, with
    // need_len, a positive Dist).
    void PlaceAlong(SObject<Hnd>& h, double dist, bool need_end, bool need_len);
    double ScaleParam() const;
    void RefreshMode();
    void RefreshDist();
    void RefreshScale();

    SObject<Hnd> m_start;
    SObject<Hnd> m_end;
    SObject<Hnd> m_scale;
    SObject<Hnd> m_mid;
};
