// AngleTool: the construction tool of a centre, a start ray and a swept
// angle in the work plane. Three presses: the centre, a point on the start
// ray (the radius; the tool X axis turns towards it) and a point on the end
// ray (the angle from X towards Y, unwrapped across whole turns). Mode 2
// adds a scale handle on the start ray, an inner radius as a fraction of
// "Radius"; a linked "SegCount" of 2 or more couples "Angle" with the angle
// of one segment, shown by its own handle; a linked construction step snaps
// the angle to whole steps of arc length on the mean radius.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolEnums.h"

class AngleTool : public CsTool {
    CELL_HEAD_CLASS(AngleTool, CsTool)

    TAGS_BLOCK(CsTool)
    TAG_VALUE(1049, Base, Mode, ec_TAngleMode, 0, 0)
    TAG_VALUE(1050, 1049, Radius, DistCell, 0.0, 0.0)
    TAG_VALUE(1051, 1050, Angle, DblCell, 0.0, 0.0)
    TAG_VALUE(1052, 1051, AngleSeg, DblCell, 0.0, 0.0)
    TAG_VALUE(1053, 1052, Scale, DblCell, 0.0, 0.0)
    TAG_EX(1054, 1053, SegCount)
    TAGS_BLOCK_END(1054)

    AngleTool() { AllocTags(); }
    ~AngleTool() override;

    void Refresh() override;
    void Reset() override;
    // 9, whatever the base drag did.
    int ProcessDrag(BEvent& event, Scene& scene) override;
    bool HasBaseHnd() const override { return m_centre.IsObj(); }
    void ProcessFirstDown(BEvent& event, Scene& scene) override;
    void ProcessNextDown(BEvent& event, Scene& scene) override;
    const Hnd& BaseHnd() const override;

    // The owner's mode, copied in without a mark.
    void AssignMode(const ec_TAngleMode& mode) { ModeM().m_value = mode.m_value; }
    bool IsSegCount() const { return SegCountTag().IsData(); }
    const IntCell& SegCount() const { return SegCountTag().CellT<IntCell>(); }

    // The angle of p about cs's origin from its X axis towards Y, taken to
    // the turn of previous: in [nπ - π/2, nπ + 3π/2) for a positive previous
    // (or 0 and a positive angle), else in (nπ - 3π/2, nπ + π/2], with n
    // previous / π truncated. A point on the origin has the angle -1.
    static double CalcAngle(const CSys<double>& cs, const Vec3<double>& p, double previous);
    // The step text, and unless the work plane is seen edge-on the radius
    // and angle lines, with show_dist the radius and with show_arc the arc;
    // with show_dist also the depth.
    void DrawAngle(Viewport& vp, bool show_dist, bool show_arc);

    const SObject<Hnd>& CentreHnd() const { return m_centre; }
    const SObject<Hnd>& RadiusHnd() const { return m_radius; }
    const SObject<Hnd>& AngleHnd() const { return m_angle; }
    const SObject<Hnd>& SegHnd() const { return m_seg; }
    const SObject<Hnd>& ScaleHnd() const { return m_scale; }

private:
    // The step count of the angle's arc on the mean radius, false when the
    // step cannot be taken (no linked step, a step or mean radius not above
    // 0, a count beyond 32 bits).
    bool StepCount(int& k, double& rm, double& d) const;
    void SnapToStep();
    void PlaceAngleHnd();
    void PlaceSegHnd();
    // The radius handle's position turned about the tool Z axis by a.
    Vec3<double> TurnedRadius(double a) const;

    SObject<Hnd> m_centre;
    SObject<Hnd> m_radius;
    SObject<Hnd> m_angle;
    SObject<Hnd> m_scale;
    SObject<Hnd> m_seg;
    // Kept empty by this tool.
    SSlave<But> m_but_a;
    SSlave<But> m_but_b;
};
