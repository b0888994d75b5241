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
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoof/RoofSurf.h"

// Whether the wavefront turns inwards at s: its left face's edge comes
// before its right face's around the outline, which runs anticlockwise.
bool IsReflexSlope(const RoofSlope& s, const CSys<double>& frame);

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
    // and point q; the face's index in m_faces.
    struct Cand {
        double t;
        RoofSurf* face;
        int faceI;
        Vec3<double> q;
    };
    struct Pick {
        RoofSlope* s = nullptr;
        Cand cand{};
        double h = HUGE_VAL;
    };
    // A line's candidates, its split as the faces' wavefronts stand, and
    // whether each candidate lay inside its face's front at the face's
    // version then: a line reads its own faces and those of a prefix of its
    // candidates, and is judged again only at the candidates whose faces
    // changed since and on from its first inside one.
    struct Line {
        // The candidates by parameter, those not yet wanted in a heap: a
        // line's search seldom reads more than its first few.
        std::vector<Cand> cands;
        std::vector<Cand> pending;
        std::vector<unsigned> judgedAt;
        std::vector<char> inside;
        // How many candidates the line is entered as a reader of.
        std::size_t reach = 0;
        // The candidates read whose faces changed since the last judgement,
        // and the first found inside then (or where the search stopped).
        std::vector<std::size_t> stale;
        std::size_t firstInside = 0;
        double bound = 0;
        bool judged = false;
        bool changed = false;
        bool ownChanged = false;
        bool found = false;
        Pick pick;
    };
    // What a line was when last seen, for telling which faces changed.
    struct Seen {
        const RoofSlope* s = nullptr;
        const RoofPnt* start = nullptr;
        const RoofPnt* end = nullptr;
        Vec2<double> end2{};
        int left = -1;
        int right = -1;
    };
    // A line reading a face: its own for cand -1.
    struct Reader {
        int slopeI;
        int cand;
    };

    Line& LineOf(const RoofSlope& s, const Container<RoofSlope>& slopes, const CSys<double>& frame, double tol);
    Pick FindLowest(Container<RoofSlope>& slopes, const CSys<double>& frame, double tol, const InTheWay& inTheWay);
    bool IsSplitting(const RoofSlope& s) const;
    bool FindFront(RoofSlope& s, Line& line, const CSys<double>& frame, double tol, Pick& pick);
    static bool Pull(Line& line);
    // Whether x comes after y by parameter, ties by the faces' edges' order.
    static bool IsCandAfter(const Cand& x, const Cand& y)
    {
        return x.t > y.t || (x.t == y.t && x.face->EdgeI > y.face->EdgeI);
    }
    void GatherFaces(const Container<RoofSlope>& slopes);
    int FaceIndex(const RoofSurf* f) const;
    void Read(int faceI, int slopeI, int cand);
    void Changed(int faceI);
    void FindChangedFaces(const Container<RoofSlope>& slopes);

    // Every face of the solve, gathered on the first search, and its index.
    std::vector<RoofSurf*> m_faces;
    std::unordered_map<const RoofSurf*, int> m_faceIndex;
    bool m_facesFound = false;
    // How often each face's side lines changed (one added, gone, started or
    // ended elsewhere) as the searches saw them, and the lines that read
    // it: a line is judged again only when a face it reads changed.
    std::vector<unsigned> m_faceVersions;
    std::vector<std::vector<Reader>> m_readers;
    std::vector<Seen> m_seen;
    // By SlopeI, as the list of lines is never compacted.
    std::vector<std::unique_ptr<Line>> m_lines;
    // The lines split once (by SlopeI): one reopened since was cut back by a
    // meeting before its split; split again, the two would undo each other
    // for ever, so it is left to its meetings.
    std::unordered_set<int> m_done;
    // The reflex lines (by SlopeI) among the first m_scanned of the list: a
    // line's faces are its own for good, so whether it is reflex is found
    // once, and only those may split a face.
    std::vector<int> m_reflex;
    int m_scanned = 0;
};
