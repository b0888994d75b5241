// The curve step of the explode, which the merge uses as well: one source
// curve cut into pieces by the words of its edge table (see ExplodeOpt.h),
// each piece a new curve of the output object whose segments are clones of
// the source's, their references still naming source points in the remap's
// old state.
//
// With an explode remap every piece also gets points of its own: its
// references' incidences are recorded in the remap's reference list and
// given explode points, shared only where the piece's own segments meet.
// Without one the caller maps the points itself. Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/EtpNurbs/Derived/ExplodeOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/EtpNurbs/Derived/Modules/ExplRemap.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EdgTopo.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"

// The pieces a curve step appended: their count and the first one's index.
struct ExplCurPieces {
    int m_count;
    int m_first_elemI;
};

// Cuts cur, element curI of its object, by its edge table etp_i (one entry
// per segment) as cur_to says, and appends the pieces to out, each taking
// cur's m_tag. Every selected segment of a piece goes to out_etp as an edge
// of that piece. remap may be null. step is the growth step of out's
// elements and of out_etp.
template <class T>
ExplCurPieces ExplodeCurveFnc(Nurbs<T>& out, DynamicArray<EdgTopo>& out_etp, ExplRemap<T>* remap,
                              const BaseCurve<T>& cur, int curI, const DynamicArray<EtpI>& etp_i,
                              const ec_ExplCurTo& cur_to, int step);

// Gives the references of new_cur, whose incidences are the interval
// new_cur_old_pntI of the remap's reference list, their explode points: a
// point that repeats an earlier one of the curve (a joint, or the closing
// point when closed) joins that one's explode point, any other gets a new one.
template <class T>
void ExplodeCurPtRemapNewPntsFnc(ExplRemap<T>& remap, const BaseCurve<T>& new_cur, const Interval1D& new_cur_old_pntI,
                                 bool closed);
