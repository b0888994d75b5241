// The file steps of the options files: the path, the replacing write and the
// reads of regular files.
#include "system/OptionsIO_templates.h"

#include <cerrno>
#include <cstdio>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void OptionsFilePath(const SysIO& sysio, DynamicString<char>& path, bool create)
{
    SysIO::GetPluginDataFolder(sysio, path, create);
    path.AddString("/");
    path.AddString("options.cfg");
}

namespace {

// The whole piece, across short writes and interruptions.
bool WriteAll(int fd, const unsigned char* data, std::uint64_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::uint64_t>(n);
    }
    return true;
}

// A file beside path under a name no other writer uses, made with the mode
// a plain create gives; its name in temp.
int OpenBeside(const char* path, DynamicString<char>& temp)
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

// write_content(fd) writes the content; everything after it is checked, and the
// target is replaced only when all of it succeeded.
template <class WriteContent>
FileWrite Replace(const char* path, WriteContent write_content)
{
    DynamicString<char> temp;
    const int fd = OpenBeside(path, temp);
    if (fd < 0)
        return FileWrite::not_opened;
    bool ok = write_content(fd) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.String(), path) == 0;
    if (ok)
        return FileWrite::written;
    ::unlink(temp.String());
    return FileWrite::failed;
}

// A regular file opened for reading, its size in size; -1 for anything
// else. The type is checked before the open, so that a pipe is never
// opened, and again on what was opened, in case the name changed between.
int OpenRegular(const char* path, std::uint64_t& size)
{
    struct stat st;
    if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = static_cast<std::uint64_t>(st.st_size);
    return fd;
}

// Up to size bytes; the count read.
std::uint64_t ReadUpTo(int fd, unsigned char* data, std::uint64_t size)
{
    std::uint64_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::uint64_t>(n);
    }
    return done;
}

} // namespace

FileWrite WriteFileReplacing(const char* path, const void* data, std::uint64_t size)
{
    return Replace(path, [&](int fd) { return WriteAll(fd, static_cast<const unsigned char*>(data), size); });
}

FileWrite WriteFileReplacing(const char* path, const MemBlock& bytes)
{
    return Replace(path, [&](int fd) {
        for (const Block* block = bytes.FirstP(); block != nullptr; block = block->NextP()) {
            const std::uint64_t size = block->NextP() != nullptr ? bytes.BlockSize() : bytes.LastSize();
            if (!WriteAll(fd, block->RawDataP(), size))
                return false;
        }
        return true;
    });
}

std::int64_t ReadFileStart(const char* path, void* data, std::uint64_t size)
{
    std::uint64_t file_size = 0;
    const int fd = OpenRegular(path, file_size);
    if (fd < 0)
        return -1;
    const std::uint64_t got = ReadUpTo(fd, static_cast<unsigned char*>(data), size);
    ::close(fd);
    return static_cast<std::int64_t>(got);
}

bool ReadWholeFile(const char* path, FileBytes& bytes)
{
    bytes.m_data.reset();
    bytes.m_size = 0;
    std::uint64_t size = 0;
    const int fd = OpenRegular(path, size);
    if (fd < 0)
        return false;
    bool ok = size > 0;
    if (ok) {
        bytes.m_data.reset(new (std::nothrow) unsigned char[size]);
        ok = bytes.m_data != nullptr && ReadUpTo(fd, bytes.m_data.get(), size) == size;
    }
    ::close(fd);
    if (!ok) {
        bytes.m_data.reset();
        return false;
    }
    bytes.m_size = size;
    return true;
}

bool KeepRefusedFile(const char* path)
{
    DynamicString<char> backup(path);
    backup.AddString(".bak");
    return std::rename(path, backup.String()) == 0;
}
