// The platform-neutral half of the system-I/O service: folders, folder scans,
// file status, the "open" command, the modifier keys, the clock and lengths as
// text.
#include "system/SysIO.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/String/Derived/Path.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"
#include "platform/system/ExecutablePath.h"
#include "platform/system/KeyState.h"
#include "platform/system/OpenCommand.h"
#include "system/TextFile.h"
#include "system/WDIR.h"

SObject<SysIO> g_sysio;

SysIO& GetSysIO()
{
    if (!g_sysio.IsObj())
        g_sysio.MoveObj(CreateSysIO());
    return g_sysio.ObjM();
}

bool SysIO::ColorDialog(Vec3<double>&)
{
    ASRT("ColorDialog is not provided!" && false);
    return false;
}

const char* SysIO::FileFilterToMask(int filter) const
{
    static const char* const masks[7] = {nullptr, "txt", "s1d", "s2d", "s3d", "orbak", "nurbs"};
    ASRT(filter>=0 && filter<=6);
    return masks[filter];
}

const char* SysIO::FileFilterToName(int) const
{
    ASRT("No file filter has a name!" && false);
    return nullptr;
}

// ---------------------------------------------------------------- folders

void SysIO::GetPreferencesFolder(DynamicString<char>& out, bool create)
{
    Path<char> folder(std::getenv("HOME"));
    folder.AddPath("/Library/Preferences");
    folder.AddPath("Kelvoran");
    if (create)
        CreateDirectories(folder.String());
    out.SetString(folder);
}

void SysIO::GetPluginDataFolder(const SysIO& sysio, DynamicString<char>& out, bool create)
{
    Path<char> folder;
    GetPreferencesFolder(folder, create);
    folder.AddPath(sysio.HostName());
    if (create)
        CreateDirectories(folder.String());
    folder.AddPath(GetVersionFolderName());
    if (create)
        CreateDirectories(folder.String());
    out.SetString(folder);
}

DynamicString<char> SysIO::GetVersionFolderName()
{
    DynamicString<char> name;
    name.Printf(16, "ver%d.%d", 2018, 3);
    return name;
}

bool SysIO::CreateDirectories(const char* path)
{
    // Mostly the folder is there already (every save asks for its own), and
    // then so is every level above it: one look instead of a call per level.
    if (*path != 0 && IsDirectory(path))
        return true;
    Container<DynamicString<char> > parts;
    Path<char>(path).DecomposePath(parts);
    if (parts.Count() == 0)
        return false;
    Path<char> level;
    for (int i = 0; i < parts.Count(); i++) {
        if (i == 0)
            level.SetString(parts.Get(0));
        else
            level.AddPath(parts.Get(i));
        // The empty first part of an absolute path: the root exists.
        if (level.IsEmpty()) {
            level.SetString("/");
            continue;
        }
        if (mkdir(level.String(), 0775) == 0)
            continue;
        // A file of that name is no folder, so only an existing folder passes.
        if (errno == EEXIST && IsDirectory(level.String()))
            continue;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- scans

namespace {

// The records hold a full path of at most 258 characters of text here; a
// longer one lies outside what the scans can describe, and is skipped.
constexpr size_t kMaxScanPath = 258;
constexpr size_t kMaxScanName = 256;

// '*' any run (the empty one too), '?' one character, anything else itself;
// the whole name must match.
bool MatchMask(const char* name, const char* mask)
{
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name != 0) {
        if (*mask == '*') {
            star = mask++;
            resume = name;
        } else if (*mask != 0 && (*mask == '?' || *mask == *name)) {
            mask++;
            name++;
        } else if (star != nullptr) {
            mask = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*mask == '*')
        mask++;
    return *mask == 0;
}

bool IsDotName(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Application bundles are not entered.
bool IsAppName(const char* name)
{
    const size_t n = std::strlen(name);
    return n >= 4 && std::strcmp(name + n - 4, ".app") == 0;
}

// One entry of a listed folder: its full path is the folder, the separator
// (when one is due) and the name, and fits a record when Fits().
class ScanEntry {
public:
    ScanEntry(const char* folder, bool separator, const dirent& entry)
        : m_folder(folder), m_folder_len(std::strlen(folder)), m_separator(separator), m_entry(entry),
          m_name_len(std::strlen(entry.d_name))
    {
        m_path_len = m_folder_len + (separator ? 1 : 0) + m_name_len;
        if (Fits())
            Join(m_path);
    }

    bool Fits() const { return m_path_len <= kMaxScanPath && m_name_len <= kMaxScanName; }
    const char* Path() const { return m_path; }
    const char* Name() const { return m_entry.d_name; }

    // As the listing reports it: a link to a folder is no folder, so a scan
    // never follows one round a loop.
    bool IsFolder() const
    {
        if (m_entry.d_type != DT_UNKNOWN)
            return m_entry.d_type == DT_DIR;
        std::vector<char> path(m_path_len + 1);
        Join(path.data());
        struct stat st;
        return lstat(path.data(), &st) == 0 && S_ISDIR(st.st_mode);
    }

    // Both texts are copied whole, so the record is not zeroed first; the
    // list grows by its own length, since a folder may hold thousands.
    template <class R>
    void AddTo(Container<R>& records) const
    {
        R* record = new R;
        std::memcpy(record->path, m_path, m_path_len + 1);
        std::memcpy(record->name, m_entry.d_name, m_name_len + 1);
        const int grow = records.Count() > 64 ? records.Count() : 64;
        records.m_array = MoveItemToCont(records.m_array, records.m_count, records.m_count_mem, record, grow);
    }

private:
    void Join(char* out) const
    {
        std::memcpy(out, m_folder, m_folder_len);
        size_t at = m_folder_len;
        if (m_separator)
            out[at++] = '/';
        std::memcpy(out + at, m_entry.d_name, m_name_len + 1);
    }

    const char* m_folder;
    size_t m_folder_len;
    bool m_separator;
    const dirent& m_entry;
    size_t m_name_len;
    size_t m_path_len = 0;
    char m_path[kMaxScanPath + 1] = {};
};

} // namespace

void SysIO::ScanFiles(Container<WFILE>& records, const char* folder, const char* search_mask, bool recursive)
{
    ASRT(search_mask != nullptr);
    DIR* dir = opendir(folder);
    if (dir == nullptr)
        return;
    while (const dirent* entry = readdir(dir)) {
        if (IsDotName(entry->d_name))
            continue;
        const ScanEntry file(folder, true, *entry);
        if (!file.IsFolder() && file.Fits() && MatchMask(file.Name(), search_mask))
            file.AddTo(records);
    }
    closedir(dir);
    if (!recursive)
        return;

    dir = opendir(folder);
    if (dir == nullptr)
        return;
    while (const dirent* entry = readdir(dir)) {
        if (IsDotName(entry->d_name) || IsAppName(entry->d_name))
            continue;
        // Everything below a folder too long for a record is longer still.
        const ScanEntry sub_folder(folder, true, *entry);
        if (sub_folder.Fits() && sub_folder.IsFolder())
            ScanFiles(records, sub_folder.Path(), search_mask, true);
    }
    closedir(dir);
}

void SysIO::ScanDirectories(Container<WDIR>& records, const char* folder, const char* search_mask, bool recursive)
{
    ASRT(search_mask != nullptr);
    DIR* dir = opendir(folder);
    if (dir == nullptr)
        return;
    const size_t folder_len = std::strlen(folder);
    const bool separator = folder_len == 0 || folder[folder_len - 1] != '/';
    while (const dirent* entry = readdir(dir)) {
        if (IsDotName(entry->d_name))
            continue;
        const ScanEntry sub_folder(folder, separator, *entry);
        // Everything below a folder too long for a record is longer still.
        if (!sub_folder.IsFolder() || !sub_folder.Fits())
            continue;
        if (MatchMask(sub_folder.Name(), search_mask))
            sub_folder.AddTo(records);
        if (recursive && !IsAppName(sub_folder.Name()))
            ScanDirectories(records, sub_folder.Path(), search_mask, true);
    }
    closedir(dir);
}

// ---------------------------------------------------------------- files

bool SysIO::IsDirectory(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool SysIO::IsFile(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 && !S_ISDIR(st.st_mode);
}

int SysIO::GetFileSize(const char* path, uint64_t& size)
{
    struct stat st;
    if (stat(path, &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? 1 : 2;
    if (S_ISDIR(st.st_mode))
        return 1;
    size = static_cast<uint64_t>(st.st_size);
    return 0;
}

bool SysIO::RemoveDirectory(const char* path)
{
    return rmdir(path) == 0;
}

bool SysIO::RemoveFile(const char* path)
{
    return unlink(path) == 0;
}

std::FILE* SysIO::OpenFile(const char* path, bool write)
{
    std::FILE* file = std::fopen(path, write ? "wb" : "rb");
    if (file != nullptr || !write)
        return file;
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr)
        return nullptr;
    DynamicString<char> folder;
    folder.SetStringN(path, static_cast<int>(slash - path) + 1);
    if (!CreateDirectories(folder.String()))
        return nullptr;
    return std::fopen(path, "wb");
}

// ---------------------------------------------------------------- the "open" command

bool SysIO::OpenWithSystemCmd(const char* path, const char* args)
{
    std::vector<const char*> argv;
    argv.push_back(path);
    // The words of args, each cut off in a copy of the text.
    std::vector<char> words;
    if (args != nullptr && args[0] != 0) {
        argv.push_back("--args");
        words.assign(args, args + std::strlen(args) + 1);
        bool in_word = false;
        for (char& c : words) {
            if (c == ' ' || c == '\t' || c == 0) {
                c = 0;
                in_word = false;
            } else if (!in_word) {
                argv.push_back(&c);
                in_word = true;
            }
        }
    }
    // 127: the command itself could not be found or started.
    const int status = orbak_platform::RunOpenCommand(argv.data(), static_cast<int>(argv.size()));
    return status != -1 && status != 127;
}

bool SysIO::OpenPath(const char* path)
{
    return OpenWithSystemCmd(path, nullptr);
}

namespace {

// The text after the last '.' of the first n characters of path, or none when
// they are empty, end with '/', hold no '.' or have their last '/' after it.
const char* GetExtension(const char* path, size_t n)
{
    if (n == 0 || path[n - 1] == '/')
        return nullptr;
    for (size_t i = n; i-- > 0;) {
        if (path[i] == '/')
            return nullptr;
        if (path[i] == '.')
            return path + i + 1;
    }
    return nullptr;
}

} // namespace

bool SysIO::GetAppBundlePath(DynamicString<char>& out)
{
    char probe[1];
    uint32_t size = sizeof(probe);
    std::vector<char> path;
    if (_NSGetExecutablePath(probe, &size) == 0) {
        path.assign(probe, probe + 1);
    } else {
        path.resize(size);
        if (_NSGetExecutablePath(path.data(), &size) != 0)
            return false;
    }
    size_t n = std::strlen(path.data());
    for (;;) {
        const char* ext = GetExtension(path.data(), n);
        if (ext != nullptr && static_cast<size_t>(path.data() + n - ext) == 3 && std::strncmp(ext, "app", 3) == 0) {
            out.SetStringN(path.data(), static_cast<int>(n));
            return true;
        }
        while (n > 0 && path[n - 1] != '/')
            n--;
        while (n > 0 && path[n - 1] == '/')
            n--;
        if (n == 0)
            return false;
    }
}

// ---------------------------------------------------------------- keys and clock

bool SysIO::IsKeyPressed(int key)
{
    // Shift, Control and Option as virtual key codes.
    static const CGKeyCode codes[3] = {56, 59, 58};
    ASRT(key>=0 && key<=2);
    return CGEventSourceKeyState(kCGEventSourceStateCombinedSessionState, codes[key]);
}

namespace {

// The time a test set, in milliseconds; kNoTestTime while none is set.
constexpr std::uint64_t kNoTestTime = ~std::uint64_t(0);
std::atomic<std::uint64_t> s_test_time_ms{kNoTestTime};

} // namespace

double GetTimeSec()
{
    std::uint64_t ms = s_test_time_ms.load(std::memory_order_relaxed);
    if (ms == kNoTestTime) {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
        ms = static_cast<std::uint64_t>(ns.count()) / 1000000;
    }
    return static_cast<double>(ms) / 1000.0;
}

void SetTestTimeMs(std::uint64_t ms)
{
    ASRT(ms!=kNoTestTime);
    s_test_time_ms.store(ms, std::memory_order_relaxed);
}

void ClearTestTime()
{
    s_test_time_ms.store(kNoTestTime, std::memory_order_relaxed);
}

// ---------------------------------------------------------------- lengths as text

void SysIO::WriteDbl(TextFile* file, double value)
{
    if (file == nullptr)
        return;
    FilePrintf(*file, "%lf\n", value * GetMasterScale());
}

void SysIO::WriteVec3(TextFile* file, const Vec3<double>& value)
{
    if (file == nullptr)
        return;
    const double scale = GetMasterScale();
    FilePrintf(*file, "%lf %lf %lf\n", value.x * scale, value.y * scale, value.z * scale);
}

bool SysIO::ReadDbl(TextFile* file, double& value)
{
    double v = 0;
    if (file == nullptr || FileScanf(*file, "%lf\n", &v) != 1)
        return false;
    value = v / GetMasterScale();
    return true;
}

bool SysIO::ReadVec3(TextFile* file, Vec3<double>& value)
{
    Vec3<double> v;
    if (file == nullptr || FileScanf(*file, "%lf %lf %lf\n", &v.x, &v.y, &v.z) != 3)
        return false;
    const double scale = GetMasterScale();
    value = Vec3<double>(v.x / scale, v.y / scale, v.z / scale);
    return true;
}
