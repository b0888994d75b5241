// The stream through which cells leave and enter the process: disk files, the
// clipboard, drag and drop. Only the writing side is declared so far.
#pragma once

#include <cstdint>

class VirtualGate {
public:
    virtual ~VirtualGate() = default;

    // Appends size bytes to the gate opened for writing; false when the
    // underlying write failed.
    virtual bool Write(const void* data, std::uint64_t size) = 0;
    // Closes the gate if it is open; closing a closed gate does nothing.
    virtual bool Close() = 0;
};
