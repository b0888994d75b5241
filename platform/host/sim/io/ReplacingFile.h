// Whole files written beside their target and renamed over it, so that a
// write that fails anywhere leaves the old file whole.
//
// The temporary file lies in the target's folder (a rename never crosses
// file systems) under a name of the process id and a serial, and is removed
// again on every path that does not reach the rename. The stand-in host's
// files serve tests and the driver: nothing is synced to the disk.
#pragma once

#include <cstddef>
#include <string>

namespace orbak_host {

// One replacing write, in pieces: Open, any number of Write, then Commit.
// Destroyed without a successful Commit, it removes its temporary file.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Makes the temporary file beside path; false when it cannot.
    bool Open(const std::string& path);
    // Appends size bytes; false once any write has failed.
    bool Write(const void* data, std::size_t size);
    // Closes the temporary file and renames it over the target; false (and
    // the temporary removed) when a write, the close or the rename failed.
    bool Commit();

private:
    void Discard();

    int m_fd = -1;
    bool m_ok = false;
    std::string m_path;
    std::string m_temp;
};

// The whole of data as the file path, written beside it and renamed over it.
bool WriteFileReplacing(const std::string& path, const void* data, std::size_t size);

} // namespace orbak_host
