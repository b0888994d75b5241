#include "system/Gates/ClipboardGate.h"

#include <climits>
#include <cstring>

#include "_KTL_/Lang/Asrt.h"
#include "system/Gates/GateKey.h"
#include "system/WndGx/WndGx.h"

namespace {

// The most bytes whose Base64 text, with its terminator, a string can hold.
constexpr std::uint64_t kMaxClipboardBytes = (INT_MAX - 1) / 4 * 3;

} // namespace

ClipboardGate::ClipboardGate() : m_wnd(&WndGx::WndM()) {}

ClipboardGate::~ClipboardGate()
{
    Close();
}

// Cell's copy check, made by a clipboard key of its own.
void ClipboardGate::Copy(const GateKey& key)
{
    ClipboardGateKey own;
    own.Copy(key);
}

bool ClipboardGate::Open(int mode)
{
    if (IsOpen())
        ASRT(false);
    if (!m_wnd.IsObj())
        ASRT(false);
    m_mode = mode;
    m_bytes.Reset();
    m_text.Reset();
    m_read_pos = 0;
    if (mode != 0)
        return true;
    m_wnd.ObjM().ReadClipboard(m_text);
    const std::size_t size = m_text.Base64BytesCount();
    if (size != 0) {
        m_bytes.ReAllocArray(static_cast<int>(size));
        m_text.ExportBase64(m_bytes.GetMP(0), size);
    }
    return true;
}

bool ClipboardGate::Close()
{
    if (!IsOpen())
        return true;
    bool success = true;
    if (m_mode == 1 && m_bytes.Count() > 0) {
        if (m_wnd.IsObj()) {
            m_text.ImportBase64(m_bytes.GetP(0), static_cast<std::size_t>(m_bytes.Count()));
            success = m_wnd.ObjM().WriteClipboard(m_text);
        } else {
            success = false;
        }
    }
    m_mode = -1;
    m_bytes.Reset();
    return success;
}

bool ClipboardGate::Write(const void* data, std::uint64_t size)
{
    if (!IsOpen())
        ASRT(false);
    if (m_mode != 1)
        ASRT(false);
    const std::uint64_t count = static_cast<std::uint64_t>(m_bytes.Count());
    if (size > kMaxClipboardBytes - count)
        return false;
    if (size == 0)
        return true;
    // Doubling, so that a stream written in small pieces is copied rarely.
    const std::uint64_t need = count + size;
    const std::uint64_t mem = static_cast<std::uint64_t>(m_bytes.m_count_mem);
    if (need > mem) {
        const std::uint64_t grown = 2 * mem < kMaxClipboardBytes ? 2 * mem : kMaxClipboardBytes;
        m_bytes.ReAllocArrayMem(static_cast<int>(need > grown ? need : grown));
    }
    m_bytes.AddArrayToArray(static_cast<const unsigned char*>(data), static_cast<int>(size), static_cast<int>(size));
    return true;
}

// The rest is compared, not the end position, which a huge size would wrap.
bool ClipboardGate::Read(void* data, std::uint64_t size)
{
    if (!IsOpen())
        ASRT(false);
    if (m_mode != 0)
        ASRT(false);
    const std::uint64_t count = static_cast<std::uint64_t>(m_bytes.Count());
    if (size > count - m_read_pos)
        return false;
    if (size > 0)
        std::memcpy(data, m_bytes.GetP(static_cast<int>(m_read_pos)), size);
    m_read_pos += size;
    return true;
}

const GateKey& ClipboardGate::Key() const
{
    return s_clipboardgatekey;
}
