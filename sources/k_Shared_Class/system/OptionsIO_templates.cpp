// The file steps of the options files: the path, the replacing write and the
// reads of regular files.
#include "system/OptionsIO_templates.h"

#include <cerrno>
#include <cstdio>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system/FileBeside.h"

void OptionsFilePath(const SysIO& sysio, DynamicString<char>& path, bool create)
{
    SysIO::GetPluginDataFolder(sysio, path, create);
    path.AddString("/");
    path.AddString("options.cfg");
}

namespace {

// write_content(file) writes the content; the target is replaced only when it
// and everything after it succeeded. The files hold the user's only copy of
// the settings and are small: they are on the disk before the rename.
template <class WriteContent>
FileWrite Replace(const char* path, WriteContent write_content)
{
    FileBeside beside;
    if (!beside.Open(path, false))
        return FileWrite::not_opened;
    return beside.Finish(write_content(beside.File()), true) ? FileWrite::written : FileWrite::failed;
}

bool WriteAllReal(std::FILE* file, const unsigned char* data, std::uint64_t size)
{
    return size == 0 || std::fwrite(data, size, 1, file) == 1;
}

FileWriteStep s_write_step = nullptr;

bool WriteAll(std::FILE* file, const unsigned char* data, std::uint64_t size)
{
    return s_write_step != nullptr ? s_write_step(file, data, size) : WriteAllReal(file, data, size);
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

void SetFileWriteStep(FileWriteStep step)
{
    s_write_step = step;
}

FileWrite WriteFileReplacing(const char* path, const void* data, std::uint64_t size)
{
    return Replace(path, [&](std::FILE* file) { return WriteAll(file, static_cast<const unsigned char*>(data), size); });
}

FileWrite WriteFileReplacing(const char* path, const MemBlock& bytes)
{
    // Blocks whose memory runs on from one to the next go out in one write,
    // which the stream's buffer then passes straight to the file.
    return Replace(path, [&](std::FILE* file) {
        const Block* block = bytes.FirstP();
        while (block != nullptr) {
            const unsigned char* run = block->RawDataP();
            std::uint64_t size = 0;
            for (;;) {
                size += block->NextP() != nullptr ? bytes.BlockSize() : bytes.LastSize();
                block = block->NextP();
                if (block == nullptr || block->RawDataP() != run + size)
                    break;
            }
            if (!WriteAll(file, run, size))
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
