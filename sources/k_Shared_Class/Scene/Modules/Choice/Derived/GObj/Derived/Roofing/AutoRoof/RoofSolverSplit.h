// Split events of the roof's solver: a reflex slope line that runs into the
// wavefront of a face not its own ends there, and a line starts on either
// side between its faces and the face it ran into, as the straight skeleton
// has it. The meetings of lines on shared faces never see such an event.
// The candidates of a line (the faces' planes it meets ahead of its start)
// are found once, on its first search: its run and the planes are fixed.
// Its split is sought at every step, as no meeting above it may come
// first, but judged again only where the faces it was judged on changed.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoof/RoofSurf.h"

class RoofSplits {
public:
    // Whether a closed slope line lies in the way of s's run to parameter t,
    // where it would split a face at q2.
    using InTheWay = std::function<bool(const RoofSlope& s, double t, const Vec2<double>& q2)>;

    // The lowest split of an open line, ties within tol by the faces' edges'
    // order, when it comes below every meeting of two open lines on a shared
    // face; false when there is none.
    bool TakeLowest(Container<RoofSlope>& slopes, Container<RoofPnt>& points, const CSys<double>& frame, double tol,
                    const InTheWay& inTheWay);
    // The height of the lowest split of an open line, infinite for none.
    double LowestHeight(Container<RoofSlope>& slopes, const CSys<double>& frame, double tol, const InTheWay& inTheWay);
    // Whether a face of the solve was split: only then may a face's side
    // hold a chain for each part.
    bool IsAnySplit() const { return !m_done.empty(); }

private:
    // A face's plane that the line meets ahead of its start, at parameter t
    // and point q.
    struct Cand {
        double t;
        RoofSurf* face;
        Vec3<double> q;
    };
    struct Pick {
        RoofSlope* s = nullptr;
        Cand cand{};
        double h = HUGE_VAL;
    };

    const std::vector<Cand>& CandsOf(const RoofSlope& s, const Container<RoofSlope>& slopes, const CSys<double>& frame,
                                     double tol);
    // A line's split as the faces' wavefronts stand, the faces it was
    // judged on, and their fingerprints then.
    struct Held {
        bool found = false;
        Pick pick;
        std::vector<const RoofSurf*> faces;
        std::uint64_t key = 0;
    };

    Pick FindLowest(Container<RoofSlope>& slopes, const CSys<double>& frame, double tol, const InTheWay& inTheWay);
    bool IsSplitting(const RoofSlope& s, const CSys<double>& frame) const;
    bool FindFront(RoofSlope& s, const Container<RoofSlope>& slopes, const CSys<double>& frame, double tol, Pick& pick,
                   std::vector<const RoofSurf*>& faces);
    void GatherFaces(const Container<RoofSlope>& slopes);
    void KeyFaces(const Container<RoofSlope>& slopes);
    std::uint64_t KeyOf(const std::vector<const RoofSurf*>& faces) const;

    // Every face of the solve, gathered on the first search.
    std::vector<RoofSurf*> m_faces;
    bool m_facesFound = false;
    std::unordered_map<int, std::vector<Cand>> m_cands;
    // Each face's fingerprint as the last search found it: its side lines,
    // where they start and end. A line's split is judged again only when a
    // face it was judged on changed.
    std::unordered_map<const RoofSurf*, std::uint64_t> m_faceKeys;
    std::unordered_map<int, Held> m_held;
    // The lines split once (by SlopeI): one reopened since was cut back by a
    // meeting before its split; split again, the two would undo each other
    // for ever, so it is left to its meetings.
    std::unordered_set<int> m_done;
};
