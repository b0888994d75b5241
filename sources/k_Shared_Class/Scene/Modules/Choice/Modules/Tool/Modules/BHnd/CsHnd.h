// CsHnd: the point handle of the construction tools, drawn as a glyph along
// the tool's axes. Its flags (set by the tool) say how it is drawn and what
// a move of it does besides moving itself:
//   0x2, 0x4       a line along the tool's Y, X axis
//   0x8, 0x10      a double line along X, Y
//   0x20           a cross along X and Y (it wins over the others)
//   0x80, 0x100    start and end of the tool direction: moving one turns
//                  the tool CS towards or away from the other
//   0x10000        no part in the nearest-handle choice
//   0x400000       carries the tool CS origin and moves the whole
//                  construction
//   0x800000       moves the whole construction (set per drag by the tool)
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"

class CsTool;

class CsHnd : public Hnd {
public:
    static constexpr std::int32_t kDirStart = 0x80;
    static constexpr std::int32_t kDirEnd = 0x100;
    static constexpr std::int32_t kNoSnap = 0x10000;
    static constexpr std::int32_t kToolCsOrigin = 0x400000;
    static constexpr std::int32_t kMoveAll = 0x800000;

    // At p, of tool, which owns the handle.
    CsHnd(const Vec3<double>& p, CsTool& tool, std::int32_t flags, std::int32_t priority);

    // Gripped only off an edge-on plane.
    bool IsPassive(int view) const override { return view == 0 || !IsActive(); }
    bool IsSnapHnd(int) const override { return (m_flags & kNoSnap) != 0; }
    bool IsZeroDistPick() const override { return true; }
    std::int32_t CsFlags() const override { return m_flags; }
    bool IsToolCsOrigin() const override { return (m_flags & kToolCsOrigin) != 0; }
    bool IsCsHnd() const override { return true; }
    bool IsToolHnd() const override { return true; }
    // Active, with the tool CS, off an edge-on tool plane: the flags' glyph
    // in green (a point without one); the hidden flag is not read.
    bool Draw(Viewport& vp) const override;
    // Follows the event; then, by the flags, moves every handle of the tool
    // by the same offset and re-places the tool origin, or turns the tool
    // direction towards the partner handle.
    void MoveToEvent(const BEvent& event) override;
    const Ucs& WorkUcs() const override;

    void SetFlags(std::int32_t flags) { m_flags = flags; }

private:
    CsTool* ex_tool;
    std::int32_t m_flags;
};
