#include "system/Gates/HddGate.h"

#include <cstring>

#include "_KTL_/Lang/Asrt.h"
#include "system/Gates/GateFile.h"
#include "system/SysIO.h"

namespace {

constexpr std::size_t kWriteBuffer = std::size_t(256) << 10;

} // namespace

HddGate::HddGate(const Path<char>& path) : m_key(path) {}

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
    m_file = SysIO::OpenFile(m_key.GetPath().String(), mode == 1);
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
    bool success = CloseGateFile(m_file, m_mode);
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
