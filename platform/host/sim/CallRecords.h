// The call log's entries, and the compact form of the calls logged since the
// log was last read.
//
// A host logs every call it serves, and a module's drawing sends them by the
// ten thousand a redraw; most are never read, or read only once at the end.
// So the calls wait as records of 32-bit words in blocks that never move,
// their texts written only when the log is read (WriteOut):
//
//   word 0   name and result (an index into the literal pairs met so far),
//            the count of numbers, two bits a number for its form, and the
//            top bit when a quoted text comes before the numbers
//   word 1   the depth
//   then     the quoted text's index into the texts met so far (an object's
//            name, as each object's Draw of every redraw is logged)
//   then     each number: an integer, or a value a float holds exactly, in
//            one word; any other double in two
//
// A text call (one logged with its texts) waits as a record without numbers,
// its entry kept whole in order beside the records.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/host/sdk/HostTypes.h"

namespace orbak_host {

struct CallEntry {
    std::uint64_t seq = 0;
    Int32 depth = 0;
    std::string name;
    std::string args;
    std::string result;
};

// A call's arguments as plain numbers: each a number as the log writes it
// (%g) or, marked whole, an integer, with ", " between them.
struct LogArgs {
    static constexpr int kMax = 7;
    double value[kMax] = {};
    std::uint8_t count = 0;
    // Bit i: value i is an integer.
    std::uint8_t whole = 0;

    LogArgs& Number(double v)
    {
        if (count == kMax)
            TooMany();
        value[count++] = v;
        return *this;
    }
    LogArgs& Integer(Int32 v)
    {
        whole = static_cast<std::uint8_t>(whole | 1u << count);
        return Number(v);
    }
    LogArgs& Point(const Vector& p) { return Number(p.x).Number(p.y).Number(p.z); }
    std::string Text() const;

private:
    [[noreturn]] static void TooMany();
};

class CallRecords {
public:
    std::size_t Count() const { return m_count; }
    // A call numbered seq in the whole log, the one after the last added;
    // name and result are texts that outlive the records (literals).
    void AddNumbers(std::uint64_t seq, const char* name, const char* result, Int32 depth, const LogArgs& args);
    // The same with quoted, in quotes, as its first argument.
    void AddQuoted(std::uint64_t seq, const char* name, Int32 depth, const std::string& quoted, const LogArgs& args);
    // The same for a text logged again and again (a node's name at every
    // redraw): index is where the texts held it last, checked, and set to
    // where they hold it now, so that the text is looked up only when new.
    void AddQuoted(std::uint64_t seq, const char* name, Int32 depth, const std::string& quoted, std::uint32_t& index,
                   const LogArgs& args);
    void AddText(CallEntry entry);
    // The result of the waiting call seq; of any other nothing.
    void SetResult(std::uint64_t seq, const std::string& result);
    // Appends the waiting calls to log, whose last entry (if any) is the one
    // before them, and forgets them.
    void WriteOut(std::vector<CallEntry>& log);
    // Forgets the waiting calls unwritten.
    void Forget();

private:
    static constexpr std::size_t kBlockWords = 16384;
    static constexpr std::uint32_t kTextKey = 0xfff;
    // The forms of a number.
    enum : std::uint32_t { kInteger = 0, kFloat = 1, kDouble = 2 };

    struct Block {
        std::unique_ptr<std::uint32_t[]> words;
        std::size_t used = 0;
    };

    // The key of the pair; kTextKey when the table is full.
    std::uint32_t Key(const char* name, const char* result);
    // Room for n words of a record, in the last block or a new one.
    std::uint32_t* Words(std::size_t n);
    // A record of the key's call: its quoted text's index, if any, and its numbers.
    void Add(std::uint64_t seq, std::uint32_t key, Int32 depth, const std::uint32_t* quoted, const LogArgs& args);
    static std::string QuotedText(const std::string& quoted, const LogArgs& args);

    std::vector<Block> m_blocks;
    std::size_t m_count = 0;
    // The number of the first waiting call.
    std::uint64_t m_first = 0;
    std::vector<std::pair<const char*, const char*>> m_keys;
    std::uint32_t m_last_key = 0;
    std::vector<CallEntry> m_texts;
    // The quoted texts, and their indices, kept while the records live.
    std::vector<std::string> m_quoted;
    std::unordered_map<std::string, std::uint32_t> m_quoted_index;
    // Results given to number calls while they wait, in the order given
    // (the innermost call's first).
    std::vector<std::pair<std::uint64_t, std::string>> m_results;
};

} // namespace orbak_host
