// The roof graph of the automatic roof: roof points, slope lines (hips,
// valleys, ridges), faces raised over the outline's edges and joins of
// coplanar faces, with the solver that lets the slope lines run into each
// other one event per step.
//
// Ownership: every reference between the four classes is a slave of the
// object's own master and owns nothing; once an object goes, every reference
// to it sees none. The caller's containers own the slope lines and points;
// the solver deletes them in place (slot set to null, never compacted), and
// every scan skips null slots. A point owns the joins made at it.
//
// Spaces: planes, points and meeting points are 3D; directions, parameters
// along slope lines and every distance test are 2D in the roof frame (axes i
// and j span the footprint, k is up). Anticlockwise is seen from +k; a slope
// line's left and right are seen along its direction from its start.
#pragma once

#include <vector>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Vec.h"

class Polys;
class RoofSurf;
class RoofSlope;

// A join of two coplanar faces that meet at a point without a slope line
// between them: SurfA the later face anticlockwise around the point, SurfB
// the earlier. The earlier face's NextJoin and the later's PrevJoin name it.
class RoofConnect {
public:
    RoofConnect(RoofSurf* a, RoofSurf* b);
    virtual bool IsThisSM() const { return true; }
    virtual const SMaster<RoofConnect>* ThisSMP() const { return &thisSM; }
    virtual SMaster<RoofConnect>* ThisSMMP() { return &thisSM; }
    virtual const SMaster<RoofConnect>& ThisSM() const { return thisSM; }
    virtual SMaster<RoofConnect>& ThisSMM() { return thisSM; }
    virtual ~RoofConnect();

    SMaster<RoofConnect> thisSM;
    SSlave<RoofSurf> SurfA;
    SSlave<RoofSurf> SurfB;
};

// A roof point; m_slopes holds the slope lines that start or end here in
// anticlockwise order (cyclic).
class RoofPnt {
public:
    RoofPnt(const Vec3<double>& pos, const Vec2<double>& pos2D, int pntI);
    virtual bool IsThisSM() const { return true; }
    virtual const SMaster<RoofPnt>* ThisSMP() const { return &thisSM; }
    virtual SMaster<RoofPnt>* ThisSMMP() { return &thisSM; }
    virtual const SMaster<RoofPnt>& ThisSM() const { return thisSM; }
    virtual SMaster<RoofPnt>& ThisSMM() { return thisSM; }
    virtual ~RoofPnt();

    // The first slope line of an empty point.
    void ConnectStartPntSlope(RoofSlope* slope);
    void ConnectEndPntSlope(RoofSlope* slope);
    // The slope line's end becomes this point, right after (Acw) or right
    // before (Cw) ref in the order.
    void ConnectEndPntSlopeAcw(RoofSlope* ref, RoofSlope* slope);
    void ConnectEndPntSlopeCw(RoofSlope* ref, RoofSlope* slope);
    // Starts slope between the entries bounding rightFace (anticlockwise
    // side) and leftFace (clockwise side) when they are neighbours here;
    // otherwise the slope line is left without a start point.
    void ConnectStartPntSlopefAcw(const RoofSurf* rightFace, const RoofSurf* leftFace, RoofSlope* slope);
    // p1's slope lines move into p2 at the sector of face f; p1 stays, empty.
    static void MergePnts(RoofPnt& p1, RoofPnt& p2, const RoofSurf* f);
    // The slope line starts here, at index where of the order.
    void ConnectStartPntSlopeAt(RoofSlope* slope, int where);

    int IndexOf(const RoofSlope* slope) const;
    bool IsStartOf(const RoofSlope& slope) const;
    // The faces on either side of an entry as seen around this point.
    const RoofSurf* AcwSurf(const RoofSlope& slope) const;
    const RoofSurf* CwSurf(const RoofSlope& slope) const;
    // The faces either side of the slope lines here, each once.
    std::vector<const RoofSurf*> Surfs() const;

    SMaster<RoofPnt> thisSM;
    Vec3<double> Pos;
    Vec2<double> Pos2D;
    int PntI;
    Container<SSlave<RoofSlope>> m_slopes;
    Container<RoofConnect> m_connects;

private:
    void InsertSlope(RoofSlope* slope, int where);
    // Deletes the joins whose two faces no longer touch in a sector here.
    void DropSplitJoins();
};

// A slope line. Kind 0 rising, 1 falling, 2 level. Open while EndPnt names
// no live point.
class RoofSlope {
public:
    // The corner slope where left's edge ends and right's starts, with the
    // roof point at that corner, appended to points.
    RoofSlope(int index, Container<RoofPnt>& points, RoofSurf& left, RoofSurf& right, const CSys<double>& frame);
    // A slope line starting at start between a (the ending entry on the
    // anticlockwise side) and b (on the clockwise side), left and right its
    // faces. It stays unattached (IsPlaced false) when the faces give it no
    // direction or start has no sector for it; the caller drops it then.
    RoofSlope(int index, RoofPnt& start, const RoofSlope& a, const RoofSlope& b, RoofSurf& left, RoofSurf& right,
              const CSys<double>& frame, double tol);
    // A slope line of the given direction and kind starting at start, at
    // index where of its anticlockwise list: where a line runs into a face
    // not its own, the point has no neighbouring entries to place it by.
    RoofSlope(int index, RoofPnt& start, int where, RoofSurf& left, RoofSurf& right, const Vec2<double>& dir,
              int kind);
    virtual bool IsThisSM() const { return true; }
    virtual const SMaster<RoofSlope>* ThisSMP() const { return &thisSM; }
    virtual SMaster<RoofSlope>* ThisSMMP() { return &thisSM; }
    virtual const SMaster<RoofSlope>& ThisSM() const { return thisSM; }
    virtual SMaster<RoofSlope>& ThisSMM() { return thisSM; }
    virtual ~RoofSlope();

    const SSlave<RoofPnt>& StartPnt() const { return m_start; }
    const SSlave<RoofPnt>& EndPnt() const { return m_end; }
    bool IsOpen() const { return m_end.IsEmpty(); }
    bool IsPlaced() const { return m_start.IsObj(); }
    // The parameter of a frame position along the line (0 for no direction).
    double CalcParam(const Vec2<double>& x) const;
    double CalcOffset(const Vec2<double>& x) const;

    SMaster<RoofSlope> thisSM;
    int SlopeI;
    int Kind;
    SSlave<RoofSurf> LeftSurf;
    SSlave<RoofSurf> RightSurf;
    Vec2<double> Start2D;
    Vec2<double> Dir2D;
    SSlave<RoofPnt> m_start;
    SSlave<RoofPnt> m_end;
};

// One face, raised over one outline edge (its own copy, running
// anticlockwise around the footprint). StartSide: the slope lines with this
// face on their right, the start corner's first; EndSide: those with it on
// their left, the end corner's first.
class RoofSurf {
public:
    // orientation 1 for an anticlockwise outline; 0 reverses the copy.
    RoofSurf(int index, const BaseSegment<double>& edge, int orientation, const Vec3<double>& up, double angle);
    virtual bool IsThisSM() const { return true; }
    virtual const SMaster<RoofSurf>* ThisSMP() const { return &thisSM; }
    virtual SMaster<RoofSurf>* ThisSMMP() { return &thisSM; }
    virtual const SMaster<RoofSurf>& ThisSM() const { return thisSM; }
    virtual SMaster<RoofSurf>& ThisSMM() { return thisSM; }
    virtual ~RoofSurf();

    const BaseSegment<double>& SegM() const { return m_edge.Obj(); }
    void AddStartSideSlope(RoofSlope* slope);
    void AddEndSideSlope(RoofSlope* slope);
    // Drops the references to slope lines that are gone, order kept.
    void PackLiveRoofItems();
    // This face and the faces joined to it into one flat surface of polys,
    // facing up; nothing for a face already done, and nothing (the faces
    // left not done) while one of the group's slope lines is open.
    void AllocFSurf(Polys& polys, const Vec3<double>& up);

    SMaster<RoofSurf> thisSM;
    bool Done;
    // A slope line ran into this face's wavefront and split it: each side
    // then holds a chain of lines for each part.
    bool Split;
    int EdgeI;
    SObject<BaseSegment<double>> m_edge;
    BRay<double> Plane;
    Vec3<double> Inward;
    Container<SSlave<RoofSlope>> StartSide;
    Container<SSlave<RoofSlope>> EndSide;
    SSlave<RoofConnect> NextJoin;
    SSlave<RoofConnect> PrevJoin;
};

// The solver.

// One event: true when one was completed, false when the scan of the list
// found none (also when no slope line is open).
bool SolveRoofStep(Container<RoofSlope>& slopes, Container<RoofPnt>& points, const CSys<double>& frame, double tol);
// Steps that bring the solve back to a state it has been in twice, each
// time after period steps, from step first (counted from 1) on: they go
// round for ever. A period of 0 is no round.
struct RoofStepCycle {
    int first = 0;
    int period = 0;
};
// At most maxIter steps (none for 0 or less), until a step answers false or
// the steps go round (said in cycle where given); the number of steps that
// answered true.
int SolveRoofSteps(Container<RoofSlope>& slopes, Container<RoofPnt>& points, const CSys<double>& frame, double tol,
                   int maxIter, RoofStepCycle* cycle = nullptr);
// Whether every live roof point and slope line holds finite numbers; why
// names the first that does not.
bool IsRoofFinite(const Container<RoofSlope>& slopes, const Container<RoofPnt>& points, const char*& why);
// a has the closing face on its right, b on its left; on success both end at
// the returned point p.
bool MeetSlopePair(double tol, SSlave<RoofPnt>& p, RoofSlope& a, RoofSlope& b, Container<RoofSlope>& slopes,
                   Container<RoofPnt>& points, const CSys<double>& frame);
bool CalcSlopeMeetPnt(const RoofSlope& a, const RoofSlope& b, const CSys<double>& frame, double tol, Vec3<double>& q,
                      Vec2<double>& q2);
bool IsPntInsideSlope(const RoofSlope& s, const RoofPnt& p, double tol);
bool IsPntBeforeOnSlope(const RoofSlope& s, const RoofPnt& p, const Vec2<double>& q2, double tol);
bool IsSlopeCrossing(const RoofSlope& s, const RoofSlope& t, double limit, double tol);
// The point of three planes (origin, normal); false only for a zero
// determinant.
bool IntersectThreePlanes(const BRay<double>& p1, const BRay<double>& p2, const BRay<double>& p3, Vec3<double>& out);
Vec2<double> CalcRoofPos2D(const CSys<double>& frame, const Vec3<double>& p);
double CalcRoofHeight(const CSys<double>& frame, const Vec3<double>& p);

// The bookkeeping.

// Whether the two faces lie in one plane within tol.
bool IsCoplanarSurfs(const RoofSurf& fa, const RoofSurf& fb, double tol);
void ConnectCoplanarSurfs(RoofPnt& p, double tol);
bool IsSurfJoined(const RoofSurf* f, const RoofSurf* g);
// The first pair of neighbouring entries ending at p whose sector between
// them is not one face or a joined pair: s2 the later, s the earlier.
bool FindPntGap(const RoofPnt& p, RoofSlope*& s2, RoofSlope*& s);
RoofSlope* FindOpenStartSideSlope(RoofSurf* f);
RoofSlope* FindOpenEndSideSlope(RoofSurf* f);
RoofSlope* FindRoofSlopeRef(const RoofPnt& p);
RoofSlope* SlopeChainTip(RoofSlope* s);
void DeleteSlopesFromPnt(RoofPnt& p, bool deletePoint, Container<RoofSlope>& slopes, Container<RoofPnt>& points);
// The anticlockwise angle from a to b in (0, 2 pi]; equal angles give 2 pi.
double AngleCCW2D(const Vec2<double>& a, const Vec2<double>& b);
