// Helpers of the shape library's file tests, which run on the stand-in host:
// the master scale of an active document of their own, and files put on and
// read from the disk.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "platform/host/sim/Host.h"
#include "testing/HostModule.h"

namespace orbak_testing {

// An active document in metres times scale while it lives: the master scale
// is scale.
class MasterScale {
public:
    explicit MasterScale(double scale)
    {
        Module();
        m_old = H().Active();
        m_doc = H().NewDocument("Scale");
        m_doc->unit_scale = scale;
        m_doc->unit_code = 2;
        H().SetActive(m_doc);
    }
    ~MasterScale() { H().SetActive(m_old); }

private:
    orbak_host::Document* m_old = nullptr;
    orbak_host::Document* m_doc = nullptr;
};

inline void PutFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace orbak_testing
