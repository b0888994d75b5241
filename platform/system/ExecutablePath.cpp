// The executable's path from /proc, unless a test set one.
#include "platform/system/ExecutablePath.h"
#include "platform/system/PlatformScript.h"

#include <cstring>
#include <string>

#include <unistd.h>

namespace {

bool s_scripted = false;
std::string s_path;

bool RealPath(std::string& out)
{
    std::string buf(256, '\0');
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return false;
        if (static_cast<size_t>(n) < buf.size()) {
            out.assign(buf.data(), static_cast<size_t>(n));
            return true;
        }
        // The link may have been cut at the buffer's end.
        buf.resize(buf.size() * 2);
    }
}

} // namespace

extern "C" int _NSGetExecutablePath(char* buf, uint32_t* bufsize)
{
    std::string path;
    if (s_scripted)
        path = s_path;
    else if (!RealPath(path))
        return -1;
    const uint32_t need = static_cast<uint32_t>(path.size() + 1);
    if (*bufsize < need) {
        *bufsize = need;
        return -1;
    }
    std::memcpy(buf, path.c_str(), need);
    return 0;
}

namespace orbak_platform {

void SetExecutablePath(const char* path)
{
    s_scripted = path != nullptr;
    s_path = path != nullptr ? path : "";
}

} // namespace orbak_platform
