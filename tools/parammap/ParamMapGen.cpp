#include "ParamMapGen.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

namespace {

constexpr int c_versions = 3;
const char* const c_version_text[c_versions] = {"5.2036", "5.2507", "2018.1"};
constexpr int c_max_ids_per_row = 7;
constexpr int c_owner_slots = 256;

struct Row {
    int line = 0;
    std::int64_t id = -1; // -1 until placed
    int count = 0;
    int code = 0;
    int version = 0;
    int flag = 0;
    std::string path;
    bool page = false;
};

struct Range {
    bool present = false;
    std::int64_t low = 0;
    std::int64_t high = 0;
    int rows = 0;
};

struct Owner {
    int line = 0;
    std::string name;
    std::uint64_t key = 0;
    Range range[c_versions];
    int retired = 0;
    std::vector<Row> rows;
};

struct Sequence {
    int line = 0;
    std::int64_t first = 0;
    std::vector<std::string> owners;
};

class Failure {
public:
    Failure(const std::string& file, std::string& error) : m_file(file), m_error(error) {}
    bool operator()(int line, const std::string& why)
    {
        m_error = m_file + ":" + std::to_string(line) + ": " + why;
        return false;
    }

private:
    const std::string& m_file;
    std::string& m_error;
};

// Words split at blanks; a double-quoted word keeps its blanks.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted)
{
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            i++;
            continue;
        }
        if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string::npos)
                return false;
            words.push_back(line.substr(i + 1, end - i - 1));
            quoted.push_back(true);
            i = end + 1;
            continue;
        }
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            end++;
        words.push_back(line.substr(i, end - i));
        quoted.push_back(false);
        i = end;
    }
    return true;
}

bool ParseInt(const std::string& s, std::int64_t& value)
{
    if (s.empty() || s.size() > 10)
        return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool ParseKey(const std::string& s, std::uint64_t& key)
{
    if (s.size() != 18 || s[0] != '0' || s[1] != 'x')
        return false;
    key = 0;
    for (size_t i = 2; i < s.size(); i++) {
        const char c = s[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return false;
        key = key * 16 + static_cast<std::uint64_t>(digit);
    }
    return true;
}

int ParseVersion(const std::string& s)
{
    for (int v = 0; v < c_versions; v++)
        if (s == c_version_text[v])
            return v;
    return -1;
}

// LOW-HIGH/ROWS, ID/ROWS or "-".
bool ParseRange(const std::string& s, Range& range)
{
    if (s == "-")
        return true;
    const size_t slash = s.find('/');
    if (slash == std::string::npos)
        return false;
    std::int64_t rows;
    if (!ParseInt(s.substr(slash + 1), rows) || rows <= 0)
        return false;
    const std::string ids = s.substr(0, slash);
    const size_t dash = ids.find('-');
    if (dash == std::string::npos) {
        if (!ParseInt(ids, range.low))
            return false;
        range.high = range.low;
    } else if (!ParseInt(ids.substr(0, dash), range.low) || !ParseInt(ids.substr(dash + 1), range.high)) {
        return false;
    }
    range.present = true;
    range.rows = static_cast<int>(rows);
    return range.low <= range.high;
}

// Steps Name(key) joined by "->", keys in lower-case hexadecimal without
// leading zeros, as TagPath writes them.
bool IsPathText(const std::string& text)
{
    size_t i = 0;
    while (true) {
        const size_t name_start = i;
        while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
            i++;
        if (i == name_start || std::isdigit(static_cast<unsigned char>(text[name_start])))
            return false;
        if (i >= text.size() || text[i] != '(')
            return false;
        i++;
        const size_t key_start = i;
        while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f')))
            i++;
        if (i == key_start || i - key_start > 16 || text[key_start] == '0')
            return false;
        if (i >= text.size() || text[i] != ')')
            return false;
        i++;
        if (i == text.size())
            return true;
        if (text.compare(i, 2, "->") != 0)
            return false;
        i += 2;
    }
}

std::string Describe(const Owner& owner, int version)
{
    return owner.name + " " + c_version_text[version];
}

// Places the rows without ids of one version at the first free ids.
bool PlaceOpenRows(Owner& owner, int version, std::vector<int>& holder, Failure& fail)
{
    const Range& range = owner.range[version];
    for (Row& row : owner.rows) {
        if (row.version != version || row.id >= 0)
            continue;
        const int size = static_cast<int>(holder.size());
        int at = -1;
        for (int start = 0; start + row.count <= size && at < 0; start++) {
            bool free = true;
            for (int k = 0; k < row.count && free; k++)
                free = holder[start + k] < 0;
            if (free)
                at = start;
        }
        if (at < 0)
            return fail(row.line, "no free run of " + std::to_string(row.count) + " ids left in " +
                                      Describe(owner, version));
        row.id = range.low + at;
        for (int k = 0; k < row.count; k++)
            holder[at + k] = row.line;
    }
    return true;
}

Row Reserved(std::int64_t id, int count, int version)
{
    Row row;
    row.id = id;
    row.count = count;
    row.code = 2;
    row.version = version;
    row.path = "#";
    return row;
}

// The rows the owner line counts beyond the file's: 5.2036 one id each, the
// range's ends first; the shared sequences fill the free runs exactly.
bool AddReservedRows(Owner& owner, int version, const std::vector<int>& holder, int missing, Failure& fail)
{
    const Range& range = owner.range[version];
    const int size = static_cast<int>(holder.size());
    if (version == 0) {
        std::vector<int> picks;
        if (holder[0] < 0)
            picks.push_back(0);
        if (size > 1 && holder[size - 1] < 0)
            picks.push_back(size - 1);
        for (int i = 1; i < size - 1 && static_cast<int>(picks.size()) < missing; i++)
            if (holder[i] < 0)
                picks.push_back(i);
        if (static_cast<int>(picks.size()) != missing)
            return fail(owner.line, Describe(owner, version) + ": " + std::to_string(missing) +
                                        " rows left for the free ids of " + std::to_string(range.low) + "-" +
                                        std::to_string(range.high));
        std::sort(picks.begin(), picks.end());
        for (int i : picks)
            owner.rows.push_back(Reserved(range.low + i, 1, version));
        return true;
    }
    struct Run {
        int start;
        int length;
        int rows;
    };
    std::vector<Run> runs;
    for (int i = 0; i < size;) {
        if (holder[i] >= 0) {
            i++;
            continue;
        }
        int end = i;
        while (end < size && holder[end] < 0)
            end++;
        runs.push_back({i, end - i, (end - i + c_max_ids_per_row - 1) / c_max_ids_per_row});
        i = end;
    }
    int least = 0;
    int most = 0;
    for (const Run& run : runs) {
        least += run.rows;
        most += run.length;
    }
    if (missing < least || missing > most)
        return fail(owner.line, Describe(owner, version) + ": " + std::to_string(missing) +
                                    " rows cannot fill the free ids exactly (" + std::to_string(least) + " to " +
                                    std::to_string(most) + " rows would)");
    int rest = missing - least;
    for (Run& run : runs) {
        const int more = std::min(rest, run.length - run.rows);
        run.rows += more;
        rest -= more;
    }
    for (const Run& run : runs) {
        int at = run.start;
        for (int r = 0; r < run.rows; r++) {
            // Even split: the first length % rows rows take one id more.
            const int count = run.length / run.rows + (r < run.length % run.rows ? 1 : 0);
            owner.rows.push_back(Reserved(range.low + at, count, version));
            at += count;
        }
    }
    return true;
}

// Checks one version's rows against the owner line and completes them.
bool CompleteVersion(Owner& owner, int version, Failure& fail)
{
    const Range& range = owner.range[version];
    int in_file = 0;
    for (const Row& row : owner.rows)
        if (row.version == version)
            in_file++;
    if (!range.present) {
        for (const Row& row : owner.rows)
            if (row.version == version)
                return fail(row.line, "the owner line of " + owner.name + " has no ids of " +
                                          c_version_text[version]);
        return true;
    }
    if (in_file > range.rows)
        return fail(owner.line, Describe(owner, version) + ": " + std::to_string(in_file) + " rows, the owner line has " +
                                    std::to_string(range.rows));
    const int size = static_cast<int>(range.high - range.low + 1);
    // The line of the row that holds each id, -1 for a free id.
    std::vector<int> holder(static_cast<size_t>(size), -1);
    std::vector<bool> page_id(static_cast<size_t>(size), false);
    for (const Row& row : owner.rows) {
        if (row.version != version || row.id < 0)
            continue;
        if (row.id < range.low || row.id + row.count - 1 > range.high)
            return fail(row.line, "ids " + std::to_string(row.id) + "-" + std::to_string(row.id + row.count - 1) +
                                      " lie outside " + Describe(owner, version) + " " + std::to_string(range.low) +
                                      "-" + std::to_string(range.high));
        for (int k = 0; k < row.count; k++) {
            const size_t i = static_cast<size_t>(row.id - range.low + k);
            if (holder[i] >= 0 && !(row.page && page_id[i]))
                return fail(row.line, "id " + std::to_string(row.id + k) + " is held already by line " +
                                          std::to_string(holder[i]));
            holder[i] = row.line;
            page_id[i] = row.page;
        }
    }
    if (!PlaceOpenRows(owner, version, holder, fail))
        return false;
    if (!AddReservedRows(owner, version, holder, range.rows - in_file, fail))
        return false;
    std::int64_t low = range.high + 1;
    std::int64_t high = range.low - 1;
    for (const Row& row : owner.rows) {
        if (row.version != version)
            continue;
        low = std::min(low, row.id);
        high = std::max(high, row.id + row.count - 1);
    }
    if (low != range.low || high != range.high)
        return fail(owner.line, Describe(owner, version) + ": the rows hold " + std::to_string(low) + "-" +
                                    std::to_string(high));
    return true;
}

// The owners' home slots in a table of 256, linear probing, must ascend in
// file order: the loader's table keeps them in that order.
bool CheckSlotOrder(const std::vector<Owner>& owners, Failure& fail)
{
    std::vector<bool> taken(c_owner_slots, false);
    int previous = -1;
    for (const Owner& owner : owners) {
        int slot = static_cast<int>(owner.key % c_owner_slots);
        while (taken[static_cast<size_t>(slot)])
            slot = (slot + 1) % c_owner_slots;
        taken[static_cast<size_t>(slot)] = true;
        if (slot <= previous)
            return fail(owner.line, owner.name + " takes slot " + std::to_string(slot) +
                                        ", not after the owner before it (slot " + std::to_string(previous) + ")");
        previous = slot;
    }
    return true;
}

// The shared sequences: the named owners' ranges follow one another from the
// first id without gap, and every owner with ids of the version is named.
bool CheckSequence(const std::vector<Owner>& owners, int version, const Sequence& sequence, std::int64_t& last,
                   Failure& fail)
{
    std::map<std::string, const Owner*> by_name;
    for (const Owner& owner : owners)
        by_name[owner.name] = &owner;
    std::int64_t next = sequence.first;
    for (const std::string& name : sequence.owners) {
        const auto it = by_name.find(name);
        if (it == by_name.end())
            return fail(sequence.line, "no owner " + name);
        const Range& range = it->second->range[version];
        if (!range.present)
            return fail(sequence.line, name + " has no ids of " + c_version_text[version]);
        if (range.low != next)
            return fail(it->second->line, Describe(*it->second, version) + " starts at " + std::to_string(range.low) +
                                              ", the sequence is at " + std::to_string(next));
        next = range.high + 1;
    }
    for (const Owner& owner : owners) {
        if (owner.range[version].present &&
            std::find(sequence.owners.begin(), sequence.owners.end(), owner.name) == sequence.owners.end())
            return fail(owner.line, Describe(owner, version) + " is in no sequence line");
    }
    last = next - 1;
    return true;
}

bool ParseFile(const std::string& text, std::vector<Owner>& owners, Sequence sequences[c_versions],
               Failure& fail)
{
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::map<std::uint64_t, int> key_lines;
    while (std::getline(in, line)) {
        number++;
        const size_t hash = line.find('#');
        // A '#' inside a quoted path is no comment; paths hold none.
        if (hash != std::string::npos)
            line.resize(hash);
        std::vector<std::string> w;
        std::vector<bool> quoted;
        if (!SplitWords(line, w, quoted))
            return fail(number, "unterminated quotes");
        if (w.empty())
            continue;
        if (w[0] == "sequence") {
            int version = w.size() >= 3 ? ParseVersion(w[1]) : -1;
            std::int64_t first;
            if (version <= 0 || !ParseInt(w[2], first))
                return fail(number, "expected: sequence 5.2507|2018.1 FIRST OWNER...");
            if (sequences[version].line != 0)
                return fail(number, "a second sequence line for " + w[1]);
            sequences[version].line = number;
            sequences[version].first = first;
            sequences[version].owners.assign(w.begin() + 3, w.end());
        } else if (w[0] == "owner") {
            Owner owner;
            owner.line = number;
            std::int64_t retired;
            if (w.size() != 7 || !ParseKey(w[2], owner.key) || !ParseInt(w[6], retired))
                return fail(number, "expected: owner NAME 0xKEY R5.2036 R5.2507 R2018.1 RETIRED");
            for (int v = 0; v < c_versions; v++)
                if (!ParseRange(w[3 + v], owner.range[v]))
                    return fail(number, "bad id range " + w[3 + v] + " (LOW-HIGH/ROWS, ID/ROWS or -)");
            owner.name = w[1];
            owner.retired = static_cast<int>(retired);
            if (owner.key == 0)
                return fail(number, "owner key 0 is the terminator's");
            const auto seen = key_lines.find(owner.key);
            if (seen != key_lines.end())
                return fail(number, "owner " + owner.name + " stands already on line " + std::to_string(seen->second) +
                                        ": an owner's rows must stand together");
            key_lines[owner.key] = number;
            owners.push_back(owner);
        } else if (w[0] == "row") {
            if (owners.empty())
                return fail(number, "a row before the first owner line");
            Row row;
            row.line = number;
            std::int64_t count, code, flag;
            const bool shape_ok = (w.size() == 7 || (w.size() == 8 && w[7] == "switch")) && quoted[6];
            if (!shape_ok || !ParseInt(w[2], count) || !ParseInt(w[3], code) || !ParseInt(w[5], flag))
                return fail(number, "expected: row ID|- COUNT CODE VERSION FLAG \"PATH\" [switch]");
            if (w[1] != "-" && !ParseInt(w[1], row.id))
                return fail(number, "bad first id " + w[1]);
            row.version = ParseVersion(w[4]);
            if (row.version < 0)
                return fail(number, "unknown version " + w[4]);
            if (count < 1 || count > c_max_ids_per_row)
                return fail(number, "id count " + w[2] + " outside 1 to 7");
            if (flag > 1)
                return fail(number, "flag " + w[5] + " is not 0 or 1");
            if (!IsPathText(w[6]))
                return fail(number, "path \"" + w[6] +
                                        "\" is not steps Name(key) joined by \"->\" with lower-case keys without "
                                        "leading zeros");
            row.count = static_cast<int>(count);
            row.code = static_cast<int>(code);
            row.flag = static_cast<int>(flag);
            row.path = w[6];
            row.page = w.size() == 8;
            owners.back().rows.push_back(row);
        } else {
            return fail(number, "unknown line kind " + w[0]);
        }
    }
    return true;
}

void WriteCpp(const std::vector<Owner>& owners, const std::string& file_name, std::string& cpp)
{
    std::ostringstream out;
    // The base name only: the same rows compile to the same object wherever the tree lies.
    const std::string base = file_name.substr(file_name.find_last_of('/') + 1);
    out << "// Generated from " << base << " by tools/parammap; never edited.\n"
        << "#include \"Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapTable.h\"\n\n"
        << "const s_ParamMapRow s_param_map_table[] = {\n";
    int count = 0;
    char key[32];
    for (const Owner& owner : owners) {
        std::snprintf(key, sizeof(key), "0x%016llxull", static_cast<unsigned long long>(owner.key));
        for (const Row& row : owner.rows) {
            out << "    {" << key << ", " << row.id << "u, " << row.count << ", " << row.code << ", 0, " << row.flag
                << ", " << c_version_text[row.version] << ", \"" << row.path << "\"},\n";
            count++;
        }
    }
    out << "    {0ull, 0xffffffffu, 0, 2, 0, 0, 0.0, \"\"},\n};\n\n"
        << "const int s_param_map_row_count = " << count << ";\n";
    cpp = out.str();
}

} // namespace

bool GenerateParamMapTable(const std::string& text, const std::string& file_name, std::string& cpp,
                           std::string& error)
{
    Failure fail(file_name, error);
    std::vector<Owner> owners;
    Sequence sequences[c_versions];
    if (!ParseFile(text, owners, sequences, fail))
        return false;
    if (owners.empty())
        return fail(1, "no owner lines");
    if (!CheckSlotOrder(owners, fail))
        return false;
    std::int64_t sequence_end[c_versions] = {0, 0, 0};
    for (int v = 1; v < c_versions; v++)
        if (!CheckSequence(owners, v, sequences[v], sequence_end[v], fail))
            return false;
    // One sequence over both versions: 2018.1 goes on where 5.2507 ended.
    if (sequences[2].first != sequence_end[1] + 1)
        return fail(sequences[2].line, "the 2018.1 sequence starts at " + std::to_string(sequences[2].first) +
                                           ", not one above the 5.2507 sequence's last id " +
                                           std::to_string(sequence_end[1]));
    for (Owner& owner : owners) {
        int retired = 0;
        for (const Row& row : owner.rows)
            retired += row.flag;
        if (retired != owner.retired)
            return fail(owner.line, owner.name + ": " + std::to_string(retired) + " retired rows, the owner line has " +
                                        std::to_string(owner.retired));
        for (int v = 0; v < c_versions; v++)
            if (!CompleteVersion(owner, v, fail))
                return false;
        // Table order: 5.2036 as the file has it, reserved rows after; the
        // shared sequences by id (pages keep their file order).
        std::stable_sort(owner.rows.begin(), owner.rows.end(), [](const Row& a, const Row& b) {
            if (a.version != b.version)
                return a.version < b.version;
            if (a.version == 0)
                return a.line != 0 && b.line == 0;
            return a.id < b.id;
        });
    }
    WriteCpp(owners, file_name, cpp);
    return true;
}
