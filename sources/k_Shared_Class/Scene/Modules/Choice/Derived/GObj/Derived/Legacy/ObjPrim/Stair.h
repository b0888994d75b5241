// Stair: the builder through which every stair object makes its mesh. The
// object constructs it on its own mesh sink and "Steps" tag, one path
// operation fills the run and the coordinate system, Build divides the run
// into steps and makes their solids (or, for a flat stair, their outlines),
// the rails and the beams; the object then takes the mesh, and empties the
// builder for its next rebuild or destroys it.
//
// The run is a strip of four-sided patches: m_cross holds n >= 2 cross
// lines, each from the left side to the right side, m_left and m_right n - 1
// side pieces each, running from one cross line to the next. Patch p has
// Down m_cross[p], Up m_cross[p + 1], Left m_left[p], Right m_right[p]. A
// cross entry may be empty (an arc stair's centre). Every path segment is
// free: none of its points is on a point store.
//
// m_csys's third axis k is up; it is set once, by the path operation. The
// builder reads and writes the object's own StepsOpt through the link tag
// "Steps" and works on no copy of it.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/_PrimObj/_PrimObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Modules/StepsOpt.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Vec.h"

class Polys;
class RailingOpt;
class Tag;

// One step or landing of the run. The side lists run from the front edge to
// the back edge and may hold an empty entry where the patch had no side;
// m_back may be empty (the last step of a patch without Up); m_offset_back
// is set only when both offset lists are filled.
struct Step {
    Step() = default;
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step();

    std::uint8_t m_platform = 0;
    SObject<BaseSegment<double>> m_front;
    SObject<BaseSegment<double>> m_back;
    SObject<BaseSegment<double>> m_offset_back;
    Container<BaseSegment<double>> m_left;
    Container<BaseSegment<double>> m_right;
    Container<BaseSegment<double>> m_left_offset;
    Container<BaseSegment<double>> m_right_offset;
};

// The edge held, or null.
inline const BaseSegment<double>* StepEdgeP(const SObject<BaseSegment<double>>& edge)
{
    return edge.IsObj() ? &edge.Obj() : nullptr;
}

// The four boundaries of one patch, each borrowed and optional: Down and Up
// run from the left side to the right side, Left and Right from Down to Up.
struct FlightEdges {
    const BaseSegment<double>* Down() const { return m_down; }
    const BaseSegment<double>* Right() const { return m_right; }
    const BaseSegment<double>* Up() const { return m_up; }
    const BaseSegment<double>* Left() const { return m_left; }

    const BaseSegment<double>* m_down = nullptr;
    const BaseSegment<double>* m_right = nullptr;
    const BaseSegment<double>* m_up = nullptr;
    const BaseSegment<double>* m_left = nullptr;
};

// Moves seg in place so that its first point lands on p0 and its last on p1:
// a similarity about up (a zero chord, or one along up, moves it by p0 minus
// its first point); the ends are then set exactly. Answers seg.
BaseSegment<double>& FitSegToEnds(BaseSegment<double>& seg, const Vec3<double>& p0, const Vec3<double>& p1,
                                  const Vec3<double>& up);

// A new copy of seg moved along dir by a at its first point and b at its
// last, inner points onto the plane through both moved ends; a plain copy
// when a or b is zero or the move is degenerate.
BaseSegment<double>* CloneMoveSloped(const BaseSegment<double>& seg, const Vec3<double>& dir, double a, double b);

// Four owned chains of one outline (first to fourth side), for the face
// builders of the step solids.
struct SideSegs {
    SideSegs() = default;
    SideSegs(const SideSegs&) = delete;
    SideSegs& operator=(const SideSegs&) = delete;
    ~SideSegs();

    Container<BaseSegment<double>> m_sides[4];
};

class Stair : public _PrimObj {
    CELL_HEAD_CLASS_ABSTRACT(Stair, GObj)

    TAGS_BLOCK(GObj)
    TAG_EX(1201, 768, Steps)
    TAGS_BLOCK_END(1201)

    // Builds on the caller's mesh sink, bound to steps (a tag holding a
    // StepsOpt).
    Stair(Elements* sink, Tag& steps);
    ~Stair() override;

    // Binds the "Steps" link to tag, whose value must be a StepsOpt; a link
    // to another tag is released first.
    void SetSteps(Tag& tag);
    // Unbinds the link from its tag's synapser; nothing when unbound.
    void ReleaseSteps();
    const StepsOpt& Steps() const { return StepsTag().CellT<StepsOpt>(); }
    StepsOpt& StepsM() { return StepsTagM().CellTM<StepsOpt>(); }

    // Deletes the run and the steps, the containers emptied.
    bool ResetTool() override;

    // The path of the rectangle stair: one patch over the rectangle of
    // sizeX by sizeY about cs's origin (identity when null), starting from
    // the edge that mode, orient and the sizes' signs choose; a negative
    // depth lowers the run by |depth| and starts it from the opposite edge.
    void AllocRect(int mode, int orient, const CSys<double>* cs, double sizeX, double sizeY, double depth);

    // The path of the line stair: one patch per segment of the chain points
    // (a copy; spikes below 5 degrees dropped), the chain on side 0 (left),
    // 1 (right) or 2 (centre) of a strip of width, in cs (identity when
    // null). A chain whose last point returns onto its first (a locked
    // chain, at least three distinct points) is a closed path: its borders
    // are offset as a loop, the closing corner mitred like the others. A
    // negative depth lowers the run by |depth| onto the base plane. False,
    // nothing set, for a width below tol, fewer than two points, another
    // side or borders that do not pair up.
    bool AllocLine(const DynamicArray<Vec3<double>>& points, int side, const CSys<double>* cs, double width,
                   double depth, double tol);
    // The path of the arc stair: one patch from the arc of radius and
    // signed angle (radians) about cs's origin to the centre; a negative
    // depth lowers the run and climbs from the centre outwards. Nothing set
    // for a radius or angle below tol or a full turn of +2 pi.
    void AllocArc(const CSys<double>* cs, double radius, double angle, double depth, double tol);
    // The path of the spiral stair: one patch between the arcs of radius2
    // (at least tol) and radius over angle; a negative depth lowers the run
    // and walks it backwards, sides swapped. Nothing set for a radius, angle
    // or radius difference below tol, or a sweep beyond kMaxSpiralAngle
    // (noted).
    void AllocSpiral(const CSys<double>* cs, double radius, double radius2, double angle, double depth, double tol);
    // The widest sweep a spiral stair is built over: 32 turns.
    static constexpr double kMaxSpiralAngle = 64 * 3.141592653589793;

    // The values of the step options' Platf.
    enum : int { kPlatfNone = 0, kPlatfCorner = 1, kPlatfEven = 2, kPlatfOdd = 3 };
    // Whether AllocFlights makes landings: the step options follow a chain
    // tool and Platf is not "None".
    bool HasLandings() const;
    // The landing flag of flight i (from 0) for the Platf value platf and
    // the stair's total height depth: "Odd" flags the first, third ...
    // flight, "Even" the second, fourth ..., both the other way round for a
    // negative depth (one that is not a number counts as negative);
    // "Corner" and "None" flag none.
    static bool IsLandingFlight(int platf, int i, double depth);
    // Appends the records of one flight of a landing stair: the whole
    // flight one landing when landing is set or a border is missing, else
    // the steps where the two straight borders overlap, with corner
    // landings before and after. False when down, up or both borders are
    // missing, a border is not straight, or a division fails; a failed
    // division resets the builder.
    bool AllocPlatfFlight(const BaseSegment<double>* left, const BaseSegment<double>* right,
                          const BaseSegment<double>* down, const BaseSegment<double>* up, bool landing, double tol);

    // The common build. depthTag holds the stair's total height (a DblCell
    // or DistCell); with forceHeight and a height other than 0 the step
    // height follows it, else the height follows the step count. reverse
    // only turns the faces of the solids around. Nothing when tol exceeds
    // the step depth or no path was set; a flat tool gives outline curves
    // only.
    void Build(bool forceHeight, Tag& depthTag, bool reverse, const RailingOpt& railOpt, double tol);
    // Divides every patch of the run into m_steps; with landings each
    // flight goes through AllocPlatfFlight and neighbouring landings merge.
    void AllocFlights(double depth, double tol);

    // Appends the steps of one patch; false, nothing appended, for fewer
    // than three boundaries, two sides of no length, or sides not cut into
    // the step count.
    static bool AllocSteps(Container<Step>& steps, bool platform, const StepsOpt& opt, const Vec3<double>& up,
                           double tol, FlightEdges seg);
    // Merges each run of neighbouring platform steps into its first.
    static void MergePlatformSteps(Container<Step>& steps);
    // The solids of the steps into mesh, the i-th step's tread at
    // (i + 1) * stepHeight along cs's k; reverse turns every face.
    static void AllocStepsMesh(Polys& mesh, const Container<Step>& steps, const StepsOpt& opt,
                               const CSys<double>& cs, int reverse, double stepHeight, double tol);

    // The rail of side 1 (right) or 0 (left) after the step options' Rail.
    void BuildRail(int side, const RailingOpt& railOpt, double tol);
    // The beams under "Steps" steps after Beam, BeamCount and BeamOffset.
    void BuildBeam(double tol);

    // The largest BeamCount built; more builds no beams.
    static constexpr int kMaxBeams = 1024;
    // The most steps one patch is divided into; more builds no steps (a
    // Box run's points grow with the square of its steps).
    static constexpr int kMaxSteps = 300;
    // The largest total height built: far beyond it the step solids' faces
    // no longer close.
    static constexpr double kMaxHeight = 1e6;
    // The most polygon sides per surface segment.
    static constexpr int kMaxFreezeDiv = 1024;
    // The step options' SidesPerSeg as the surfaces' division, from 1 to
    // kMaxFreezeDiv (noted when outside).
    static int FreezeDivOf(const StepsOpt& opt);

    Container<BaseSegment<double>> m_cross;
    Container<BaseSegment<double>> m_left;
    Container<BaseSegment<double>> m_right;
    Container<Step> m_steps;
    SObject<CSys<double>> m_csys;
};
