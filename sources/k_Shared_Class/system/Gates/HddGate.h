// HddGate: the gate over one file on disk, a plain byte stream written or
// read from the start of the file in one pass. Its key holds the path; a path
// left empty (a key read back empty) makes Open ask the user for a file.
//
// Closed (mode -1, no file) -> Open -> reading (0) or writing (1) -> Close ->
// closed; the gate can be opened again, and destroying it closes it. Close
// after writing answers false when the system could not take every byte (the
// disk is full, the final flush failed); otherwise it answers true.
//
// A gate made to replace its file (a preset's) writes beside the target and
// renames over it at the close (FileBeside.h), so that a write that fails
// leaves the old file whole; a target that is no regular file, such as a
// device, is written in place. Any other gate writes in place, as fast as
// the file system takes the bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "_KTL_/Data_Structures/Arrays/String/Derived/Path.h"
#include "system/FileBeside.h"
#include "system/Gates/GateKey.h"
#include "system/VirtualGate.h"

class HddGate : public VirtualGate {
    CELL_HEAD_CLASS(HddGate, VirtualGate)

    // The key names the next "documentNN.orbak".
    HddGate() = default;
    // path must not be empty.
    explicit HddGate(const Path<char>& path, bool replace = false);
    HddGate(const HddGate&) = delete;
    HddGate& operator=(const HddGate&) = delete;
    ~HddGate() override;

    // From a disk key only; its path replaces the gate's.
    void Copy(const GateKey& key) override;
    // "wb" for mode 1 (a file beside the target when the gate replaces),
    // with the missing folders made when the first try fails; "rb" for any
    // other mode. A relative path is taken from the
    // process's current folder.
    bool Open(int mode) override;
    bool Close() override;
    bool Write(const void* data, std::uint64_t size) override;
    bool Read(void* data, std::uint64_t size) override;
    bool IsOpen() const override { return m_file != nullptr; }
    const GateKey& Key() const override { return m_key; }

private:
    // The file dialog of the mode; a chosen path whose last part has no '.'
    // gets ".orbak". False when the user cancels.
    bool ChoosePath(int mode);

    HddGateKey m_key;
    std::int32_t m_mode = -1;
    bool m_replace = false;
    std::FILE* m_file = nullptr;
    // While writing beside the target: the file that m_file is.
    FileBeside m_beside;
    // The file's buffer while writing: chunk data comes in pieces of 1 KiB.
    std::unique_ptr<char[]> m_buffer;
};
