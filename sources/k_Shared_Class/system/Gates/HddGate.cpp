#include "system/Gates/HddGate.h"

#include <cstring>

#include <sys/stat.h>

#include "_KTL_/Lang/Asrt.h"
#include "system/Gates/GateFile.h"
#include "system/SysIO.h"

namespace {

constexpr std::size_t kWriteBuffer = std::size_t(256) << 10;

// A device or a pipe cannot be replaced by a file: it is written in place.
bool IsReplaceable(const char* path)
{
    struct stat st;
    return ::stat(path, &st) != 0 || S_ISREG(st.st_mode);
}

} // namespace

HddGate::HddGate(const Path<char>& path, bool replace) : m_key(path), m_replace(replace) {}

HddGate::~HddGate()
{
    Close();
}

void HddGate::Copy(const GateKey& key)
{
    m_key.Copy(key);
}

bool HddGate::ChoosePath(int mode)
{
    Path<char> chosen;
    SysIO& sysio = GetSysIO();
    bool chosen_ok = mode == 1 ? sysio.SelectFileSave(chosen, "Save ORbak file", SysIO::FILTER_ORBAK)
                               : sysio.SelectFileLoad(chosen, "Open ORbak file", SysIO::FILTER_ORBAK);
    if (!chosen_ok)
        return false;
    const char* dot = std::strrchr(chosen.String(), '.');
    const char* slash = std::strrchr(chosen.String(), '/');
    if (dot == nullptr || (slash != nullptr && dot < slash))
        chosen.AddString(".orbak");
    m_key.Copy(HddGateKey(chosen));
    return true;
}

bool HddGate::Open(int mode)
{
    if (IsOpen())
        ASRT(false);
    if (m_key.GetPath().IsEmpty() && !ChoosePath(mode))
        return false;
    const char* path = m_key.GetPath().String();
    if (mode == 1 && m_replace && IsReplaceable(path))
        m_file = m_beside.Open(path, true) ? m_beside.File() : nullptr;
    else
        m_file = SysIO::OpenFile(path, mode == 1);
    if (m_file == nullptr)
        return false;
    if (mode == 1) {
        m_buffer.reset(new char[kWriteBuffer]);
        std::setvbuf(m_file, m_buffer.get(), _IOFBF, kWriteBuffer);
    }
    m_mode = mode;
    return true;
}

bool HddGate::Close()
{
    if (!IsOpen())
        return true;
    bool success = true;
    if (m_beside.IsOpen()) {
        // Not synced: the rename over the old file already keeps it whole
        // when a write fails.
        success = m_beside.Finish(true, false);
        m_file = nullptr;
        m_mode = -1;
    } else {
        success = CloseGateFile(m_file, m_mode);
    }
    m_buffer.reset();
    return success;
}

bool HddGate::Write(const void* data, std::uint64_t size)
{
    if (!IsOpen())
        ASRT(false);
    if (m_mode != 1)
        ASRT(false);
    return WriteGateFile(m_file, data, size);
}

bool HddGate::Read(void* data, std::uint64_t size)
{
    if (!IsOpen())
        ASRT(false);
    if (m_mode != 0)
        ASRT(false);
    return ReadGateFile(m_file, data, size);
}
