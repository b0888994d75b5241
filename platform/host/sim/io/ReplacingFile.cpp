#include "platform/host/sim/io/ReplacingFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace orbak_host {

ReplacingFile::~ReplacingFile()
{
    Discard();
}

bool ReplacingFile::Open(const std::string& path)
{
    Discard();
    static std::atomic<unsigned> s_serial = 0;
    for (int attempt = 0; attempt < 100; attempt++) {
        m_temp = path + "." + std::to_string(::getpid()) + "." + std::to_string(s_serial++) + "~";
        m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0 || errno != EEXIST)
            break;
    }
    m_ok = m_fd >= 0;
    m_path = path;
    return m_ok;
}

bool ReplacingFile::Write(const void* data, std::size_t size)
{
    const char* at = static_cast<const char*>(data);
    while (m_ok && size > 0) {
        const ssize_t n = ::write(m_fd, at, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_ok = false;
            break;
        }
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return m_ok;
}

bool ReplacingFile::Commit()
{
    if (m_fd < 0)
        return false;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (m_ok && closed && std::rename(m_temp.c_str(), m_path.c_str()) == 0) {
        m_temp.clear();
        m_ok = false;
        return true;
    }
    Discard();
    return false;
}

void ReplacingFile::Discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
    m_temp.clear();
    m_ok = false;
}

bool WriteFileReplacing(const std::string& path, const void* data, std::size_t size)
{
    ReplacingFile file;
    return file.Open(path) && file.Write(data, size) && file.Commit();
}

} // namespace orbak_host
