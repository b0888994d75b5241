// SysIO: the core's only road to the user's dialogs and to the parts of the
// operating system it needs. The interface is abstract; the host adapter
// implements it, and exactly one instance lives in g_sysio from start-up (or
// first use) until the module is unloaded.
//
// The static functions beside it are platform-neutral and do not go through
// the instance, except GetPluginDataFolder, which asks it for the host's name.
// Texts are 8-bit C strings; out paths are strings the operation fills.
#pragma once

#include <cstdint>
#include <cstdio>

#include "_KTL_/Data_Structures/Smart/SObject.h"

template <class T>
class Container;
template <class T>
class DynamicString;
template <class T>
struct Vec3;
struct WDIR;
struct WFILE;
class TextFile;

class SysIO {
public:
    // The program's own kinds of file, as the dialogs name them.
    enum {
        FILTER_ANY = 0,
        FILTER_TXT = 1,
        FILTER_S1D = 2,
        FILTER_S2D = 3,
        FILTER_S3D = 4,
        FILTER_ORBAK = 5,
        FILTER_NURBS = 6,
    };

    // The modifier keys IsKeyPressed knows.
    enum {
        KEY_SHIFT = 0,
        KEY_CONTROL = 1,
        KEY_OPTION = 2,
    };

    SysIO() = default;
    SysIO(const SysIO&) = delete;
    SysIO& operator=(const SysIO&) = delete;
    virtual ~SysIO() = default;

    // A modal box with the headline, a line break and the detail (none shows
    // as empty) and an OK button; returns when the user has closed it.
    virtual void MessageA(const char* headline, const char* detail) = 0;
    virtual void MessageB(const char* headline, const char* detail) = 0;
    virtual void MessageC(const char* headline, const char* detail) = 0;
    // True exactly when the user chose Yes.
    virtual bool Question(const char* headline, const char* detail) = 0;
    // The entered text, or the empty text when the dialog was cancelled; the
    // answer stays valid until the next call.
    virtual const char* InputString(const char* start_text) = 0;
    // True with the chosen path in out; false after a cancel, out unchanged.
    virtual bool SelectFileLoad(DynamicString<char>& out, const char* title, int filter) = 0;
    virtual bool SelectFileSave(DynamicString<char>& out, const char* title, int filter) = 0;
    virtual bool SelectDir(DynamicString<char>& out, const char* title) = 0;
    // No host provides one; nothing calls it.
    virtual bool ColorDialog(Vec3<double>& color);
    // The extension of a filter's files without its dot; none for FILTER_ANY.
    virtual const char* FileFilterToMask(int filter) const;
    // No filter has a name; nothing calls it.
    virtual const char* FileFilterToName(int filter) const;
    // The folder from which the host loaded the plug-in (empty when the host
    // reports none).
    virtual bool PluginPath(DynamicString<char>& out) = 0;
    virtual const char* HostName() const = 0;
    // The host's API version in thousands (21000 gives 21.0).
    virtual double HostVersion() const = 0;
    virtual const char* HostShortName() const = 0;

    // $HOME/Library/Preferences/Kelvoran (HOME unset: the empty text).
    static void GetPreferencesFolder(DynamicString<char>& out, bool create);
    // The preferences folder, the host's name and the version folder; with
    // create, each level is made as it is appended.
    static void GetPluginDataFolder(const SysIO& sysio, DynamicString<char>& out, bool create);
    static DynamicString<char> GetVersionFolderName();
    // Makes every missing level with mode 0775; an existing folder is no
    // failure. False for the empty path and at the first level that cannot be
    // made; the levels made before stay.
    static bool CreateDirectories(const char* path);

    // Append a record per matching entry, in the order the system lists them,
    // growing the list by 64 slots at a time. A folder that cannot be opened
    // adds nothing; an entry whose full path would not fit a record (259
    // characters or more) is skipped. With recursive, sub-folders are entered
    // (all but names ending in ".app"): ScanFiles after the folder's own
    // files, ScanDirectories right after each sub-folder's own record.
    static void ScanFiles(Container<WFILE>& records, const char* folder, const char* search_mask, bool recursive);
    static void ScanDirectories(Container<WDIR>& records, const char* folder, const char* search_mask,
                                bool recursive);

    static bool IsDirectory(const char* path);
    static bool IsFile(const char* path);
    // 0: a file, size set; 1: missing or a folder; 2: its status cannot be read.
    static int GetFileSize(const char* path, uint64_t& size);
    static bool RemoveDirectory(const char* path);
    static bool RemoveFile(const char* path);
    // "wb" or "rb"; a write that fails is tried once more after the missing
    // folders of the path were made.
    static std::FILE* OpenFile(const char* path, bool write);

    // The system's "open" command on the path, started with an argument
    // vector, never through a shell. A non-empty args text follows as
    // "--args" and its blank-separated words. False only when the command
    // could not be run.
    static bool OpenWithSystemCmd(const char* path, const char* args);
    static bool OpenPath(const char* path);
    // The ".app" folder that holds the running executable.
    static bool GetAppBundlePath(DynamicString<char>& out);

    // Whether Shift, Control or Option is down now.
    static bool IsKeyPressed(int key);

    // Lengths in text files are in metres, in memory in document units. The
    // file is the caller's open file (none when it has none). A read answers
    // false without a file, at the end of the input and for text that is no
    // number (the value then unchanged).
    static void WriteDbl(TextFile* file, double value);
    static void WriteVec3(TextFile* file, const Vec3<double>& value);
    static bool ReadDbl(TextFile* file, double& value);
    static bool ReadVec3(TextFile* file, Vec3<double>& value);

    // True while a refusal has been shown during the current scene event; the
    // scene clears it at the start of every event.
    bool m_message_shown = false;
};

// The process-wide instance.
extern SObject<SysIO> g_sysio;

// The instance, made on the spot when the reference is still empty.
SysIO& GetSysIO();

// Made by the host adapter: its implementation of the service, and the length
// of one unit of the active document in metres.
SysIO* CreateSysIO();
double GetMasterScale();

// The monotonic clock in seconds, with millisecond resolution, from an
// arbitrary start: the steady clock's, or the time a test set.
double GetTimeSec();

// For tests of what depends on time: from a set time on (milliseconds),
// GetTimeSec answers it until another is set or the clock is given back.
void SetTestTimeMs(std::uint64_t ms);
void ClearTestTime();
