// ShinglesPreset: how shingles are laid over a roof: the shingle shapes of
// the library it uses (the references of its parameter part) and the
// overlaps, overhangs, offsets and drift that place them. Its ".psr" file lies
// in the shingle-roof folder (library type 10):
//   "version %d\n" (2 written; 1 read, without the flags line), the
//   parameter part, "%d\n" the flags, then m_overlay_x, m_drift_x and the
//   twelve further lengths from m_overhang_x to m_inner_offset, one "%lf\n"
//   line each: lengths times the master scale, the drift as it is.
// A damaged file answers false and leaves the preset reset; a missing file, a
// missing or unknown version leave it as it was.
#pragma once

#include <cstdint>

#include "Scene/Modules/Lib/Presets/ParamPreset.h"

class ShinglesPresetCell;

class ShinglesPreset : public ParamPreset {
public:
    // Reset, of the library type.
    explicit ShinglesPreset(int lib_type) : ParamPreset(lib_type) {}
    ~ShinglesPreset() override = default;

    bool LoadFile(const char* root_path, const char* folder, const char* file) override;
    bool ReadText(TextFile& in) override { return ReadPsr(in); }
    bool SaveFile(const char* path) override;
    ShinglesPreset* AsShinglesPreset() override { return this; }

    // No reference, position -1, flags and values 0.
    void Reset() override;
    // src must be a shingles preset: its references, position, flags and
    // values.
    void CopyFrom(const ParamPreset& src) override;

    // The cell's switches as the flag word (other bits 0) and its fourteen
    // reals in block order; the references and position stay.
    void CopyToLegacy(const ShinglesPresetCell& cell);
    // The flags and reals into the cell, each tag marked changed.
    void CopyFromLegacy(ShinglesPresetCell& cell) const;

    bool ReadPsr(TextFile& in);
    void WritePsr(TextFile& out) const;

    // The members, in this order. Lengths in document units.
    // Bit 0 scaling, bit 1 a fixed overlay in Y.
    std::uint32_t m_flags = 0;
    double m_overlay_x = 0;
    // A plain number.
    double m_drift_x = 0;
    double m_overhang_x = 0;
    double m_overlay_y = 0;
    double m_overhang_y = 0;
    double m_overlay_top = 0;
    double m_overhang_top = 0;
    double m_offset_top = 0;
    double m_overlay_slope = 0;
    double m_offset_slope = 0;
    double m_overlay_barge = 0;
    double m_overhang_barge = 0;
    double m_offset_barge = 0;
    double m_inner_offset = 0;

private:
    // The twelve lengths after the drift, in file order.
    double* const m_lengths[12] = {&m_overhang_x,    &m_overlay_y,    &m_overhang_y,    &m_overlay_top,
                                   &m_overhang_top,  &m_offset_top,   &m_overlay_slope, &m_offset_slope,
                                   &m_overlay_barge, &m_overhang_barge, &m_offset_barge, &m_inner_offset};
};
