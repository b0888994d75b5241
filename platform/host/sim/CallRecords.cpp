#include "platform/host/sim/CallRecords.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/sim/Views.h"

namespace orbak_host {

namespace {

constexpr std::uint32_t kKeyBits = 12, kCountBits = 3;
constexpr std::uint32_t kFormShift = kKeyBits + kCountBits;
constexpr std::uint32_t kQuotedBit = 1u << 31;
static_assert(LogArgs::kMax < 1 << kCountBits && kFormShift + 2 * LogArgs::kMax < 32, "a record's first word holds its layout");

} // namespace

void LogArgs::TooMany()
{
    std::fprintf(stderr, "orbak_host: more than %d numbers for one logged call\n", kMax);
    std::abort();
}

std::string LogArgs::Text() const
{
    std::string text;
    for (int i = 0; i < count; i++) {
        if (i > 0)
            text += ", ";
        text += whole >> i & 1u ? std::to_string(static_cast<Int32>(value[i])) : LogNumber(value[i]);
    }
    return text;
}

std::uint32_t CallRecords::Key(const char* name, const char* result)
{
    if (m_last_key < m_keys.size() && m_keys[m_last_key] == std::pair(name, result))
        return m_last_key;
    const auto at = std::find(m_keys.begin(), m_keys.end(), std::pair(name, result));
    if (at != m_keys.end())
        return m_last_key = static_cast<std::uint32_t>(at - m_keys.begin());
    if (m_keys.size() == kTextKey)
        return kTextKey;
    m_keys.emplace_back(name, result);
    return m_last_key = static_cast<std::uint32_t>(m_keys.size() - 1);
}

std::uint32_t* CallRecords::Words(std::size_t n)
{
    if (m_blocks.empty() || m_blocks.back().used + n > kBlockWords)
        m_blocks.push_back({std::unique_ptr<std::uint32_t[]>(new std::uint32_t[kBlockWords]), 0});
    Block& block = m_blocks.back();
    std::uint32_t* words = block.words.get() + block.used;
    block.used += n;
    return words;
}

void CallRecords::AddNumbers(std::uint64_t seq, const char* name, const char* result, Int32 depth, const LogArgs& args)
{
    const std::uint32_t key = Key(name, result);
    if (key == kTextKey) {
        AddText({seq, depth, name, args.Text(), result});
        return;
    }
    Add(seq, key, depth, nullptr, args);
}

void CallRecords::AddQuoted(std::uint64_t seq, const char* name, Int32 depth, const std::string& quoted, const LogArgs& args)
{
    std::uint32_t index = ~0u;
    AddQuoted(seq, name, depth, quoted, index, args);
}

void CallRecords::AddQuoted(std::uint64_t seq, const char* name, Int32 depth, const std::string& quoted, std::uint32_t& index,
                            const LogArgs& args)
{
    const std::uint32_t key = Key(name, "");
    if (key == kTextKey) {
        AddText({seq, depth, name, QuotedText(quoted, args), ""});
        return;
    }
    if (index >= m_quoted.size() || m_quoted[index] != quoted) {
        const auto [at, added] = m_quoted_index.try_emplace(quoted, static_cast<std::uint32_t>(m_quoted.size()));
        if (added)
            m_quoted.push_back(quoted);
        index = at->second;
    }
    Add(seq, key, depth, &index, args);
}

std::string CallRecords::QuotedText(const std::string& quoted, const LogArgs& args)
{
    return "\"" + quoted + "\"" + (args.count != 0 ? ", " + args.Text() : std::string());
}

void CallRecords::Add(std::uint64_t seq, std::uint32_t key, Int32 depth, const std::uint32_t* quoted, const LogArgs& args)
{
    if (m_count == 0)
        m_first = seq;
    std::uint32_t forms = 0;
    std::size_t n = quoted != nullptr ? 3 : 2;
    for (int i = 0; i < args.count; i++) {
        const double v = args.value[i];
        const bool narrow = args.whole >> i & 1u || (std::fabs(v) <= FLT_MAX && double(float(v)) == v);
        const std::uint32_t form = args.whole >> i & 1u ? kInteger : narrow ? kFloat : kDouble;
        forms |= form << 2 * i;
        n += form == kDouble ? 2 : 1;
    }
    std::uint32_t* words = Words(n);
    words[0] = key | std::uint32_t(args.count) << kKeyBits | forms << kFormShift | (quoted != nullptr ? kQuotedBit : 0);
    std::memcpy(&words[1], &depth, 4);
    std::uint32_t* at = words + 2;
    if (quoted != nullptr)
        *at++ = *quoted;
    for (int i = 0; i < args.count; i++) {
        const double v = args.value[i];
        switch (forms >> 2 * i & 3u) {
        case kInteger: {
            const Int32 whole = static_cast<Int32>(v);
            std::memcpy(at++, &whole, 4);
            break;
        }
        case kFloat: {
            const float narrow = static_cast<float>(v);
            std::memcpy(at++, &narrow, 4);
            break;
        }
        default:
            std::memcpy(at, &v, 8);
            at += 2;
        }
    }
    m_count++;
}

void CallRecords::AddText(CallEntry entry)
{
    if (m_count == 0)
        m_first = entry.seq;
    std::uint32_t* words = Words(2);
    words[0] = kTextKey;
    std::memcpy(&words[1], &entry.depth, 4);
    m_texts.push_back(std::move(entry));
    m_count++;
}

void CallRecords::SetResult(std::uint64_t seq, const std::string& result)
{
    if (m_count == 0 || seq < m_first || seq >= m_first + m_count)
        return;
    // The text entries keep their numbers, in order; a call after the last
    // of them (each object's Draw) is none.
    if (!m_texts.empty() && m_texts.back().seq >= seq) {
        const auto text = std::lower_bound(m_texts.begin(), m_texts.end(), seq,
                                           [](const CallEntry& e, std::uint64_t s) { return e.seq < s; });
        if (text->seq == seq) {
            text->result = result;
            return;
        }
    }
    m_results.emplace_back(seq, result);
}

void CallRecords::WriteOut(std::vector<CallEntry>& log)
{
    log.reserve(log.size() + m_count);
    // By seq; of two results given to one call the later.
    std::stable_sort(m_results.begin(), m_results.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t next_result = 0;
    std::size_t next_text = 0;
    std::uint64_t seq = m_first;
    for (const Block& block : m_blocks)
        for (const std::uint32_t* at = block.words.get(); at < block.words.get() + block.used;) {
            const std::uint32_t head = at[0];
            const std::uint32_t key = head & ((1u << kKeyBits) - 1);
            Int32 depth;
            std::memcpy(&depth, &at[1], 4);
            at += 2;
            CallEntry e;
            if (key == kTextKey) {
                e = std::move(m_texts[next_text++]);
            } else {
                const std::uint32_t* quoted = head & kQuotedBit ? at++ : nullptr;
                LogArgs args;
                const int count = static_cast<int>(head >> kKeyBits & ((1u << kCountBits) - 1));
                for (int i = 0; i < count; i++)
                    switch (head >> (kFormShift + 2 * i) & 3u) {
                    case kInteger: {
                        Int32 whole;
                        std::memcpy(&whole, at++, 4);
                        args.Integer(whole);
                        break;
                    }
                    case kFloat: {
                        float narrow;
                        std::memcpy(&narrow, at++, 4);
                        args.Number(narrow);
                        break;
                    }
                    default: {
                        double wide;
                        std::memcpy(&wide, at, 8);
                        at += 2;
                        args.Number(wide);
                    }
                    }
                e.name = m_keys[key].first;
                e.args = quoted != nullptr ? QuotedText(m_quoted[*quoted], args) : args.Text();
                e.result = m_keys[key].second;
            }
            e.seq = seq++;
            e.depth = depth;
            for (; next_result < m_results.size() && m_results[next_result].first <= e.seq; next_result++)
                if (m_results[next_result].first == e.seq)
                    e.result = std::move(m_results[next_result].second);
            log.push_back(std::move(e));
        }
    Forget();
}

void CallRecords::Forget()
{
    // The first block and the quoted texts stay for the calls to come: every
    // step logs about as many calls again, and every redraw the same names.
    if (m_blocks.size() > 1)
        m_blocks.resize(1);
    if (!m_blocks.empty())
        m_blocks.front().used = 0;
    m_count = 0;
    m_texts.clear();
    m_results.clear();
}

} // namespace orbak_host
