#include "system/FileBeside.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "system/SysIO.h"

namespace {

// A file beside path under a name of its own; its name in temp.
int OpenNew(const char* path, DynamicString<char>& temp)
{
    static unsigned s_serial = 0;
    for (int attempt = 0; attempt < 100; attempt++) {
        temp.SetString(path);
        temp.AddPrintf(48, ".%ld.%u~", static_cast<long>(::getpid()), s_serial++);
        const int fd = ::open(temp.String(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

FileBeside::~FileBeside()
{
    if (IsOpen())
        Finish(false, false);
}

bool FileBeside::Open(const char* path, bool make_folders)
{
    if (IsOpen())
        Finish(false, false);
    int fd = OpenNew(path, m_temp);
    if (fd < 0 && errno == ENOENT && make_folders) {
        const char* slash = std::strrchr(path, '/');
        DynamicString<char> folder;
        if (slash != nullptr) {
            folder.SetStringN(path, static_cast<int>(slash - path) + 1);
            if (SysIO::CreateDirectories(folder.String()))
                fd = OpenNew(path, m_temp);
        }
    }
    if (fd < 0)
        return false;
    m_file = ::fdopen(fd, "wb");
    if (m_file == nullptr) {
        ::close(fd);
        ::unlink(m_temp.String());
        return false;
    }
    m_target.SetString(path);
    return true;
}

bool FileBeside::Finish(bool ok, bool sync)
{
    if (!IsOpen())
        return false;
    bool success = ok && std::fflush(m_file) == 0 && std::ferror(m_file) == 0 && (!sync || ::fsync(::fileno(m_file)) == 0);
    success = std::fclose(m_file) == 0 && success;
    m_file = nullptr;
    success = success && std::rename(m_temp.String(), m_target.String()) == 0;
    if (!success)
        ::unlink(m_temp.String());
    return success;
}
