#include "platform/host/sim/io/FileNames.h"

namespace orbak_host {

namespace {

bool IsNameChar(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

} // namespace

std::string ReduceName(std::string_view name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size() && out.size() < kMaxNameBytes; i++) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (IsNameChar(c)) {
            out += static_cast<char>(c);
            continue;
        }
        out += '_';
        // The rest of a character's UTF-8 sequence.
        if (c >= 0xC0)
            while (i + 1 < name.size() && IsContinuation(static_cast<unsigned char>(name[i + 1])))
                i++;
    }
    if (out.find_first_not_of('.') == std::string::npos)
        out.assign(out.empty() ? 1 : out.size(), '_');
    return out;
}

std::string UniqueNames::Take(std::string_view name)
{
    const std::string base = ReduceName(name);
    std::string unique = base;
    if (!m_taken.insert(unique).second) {
        int& next = m_next.try_emplace(base, 2).first->second;
        do {
            // The base gives way to the suffix at the length limit.
            const std::string suffix = "-" + std::to_string(next++);
            unique = base.substr(0, kMaxNameBytes - suffix.size()) + suffix;
        } while (!m_taken.insert(unique).second);
    }
    return unique;
}

} // namespace orbak_host
