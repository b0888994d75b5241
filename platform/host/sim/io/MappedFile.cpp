#include "platform/host/sim/io/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbak_host {

MappedFile::~MappedFile()
{
    Close();
}

bool MappedFile::Open(const std::string& path, std::size_t limit)
{
    Close();
    // The type is checked on what was opened, and the open does not block, so
    // that a pipe or a device named by path is refused, not waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) <= limit;
    if (ok && st.st_size > 0) {
        // Populated at once: one pass over the page tables instead of a fault
        // per page as the reader walks the bytes.
        void* data = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        ok = data != MAP_FAILED;
        if (ok) {
            m_data = static_cast<const std::uint8_t*>(data);
            m_size = static_cast<std::size_t>(st.st_size);
        }
    }
    ::close(fd);
    m_open = ok;
    return ok;
}

void MappedFile::Close()
{
    if (m_size > 0)
        ::munmap(const_cast<std::uint8_t*>(m_data), m_size);
    m_data = nullptr;
    m_size = 0;
    m_open = false;
}

} // namespace orbak_host
