// HCell::Export and HCell::Import, Tag::ExportValue and Tag::ImportValue: the
// cell stream of CellStream.h.
//
// An import changes the values in place, as it reads them, so that every
// later record (a legacy value carried to a place a record filled before, a
// tag path resolved through a group already read) sees what the earlier ones
// did. Before a value changes, an import log keeps it twice: its own bytes
// (its Export), and a copy (its Copy) for what a stream does not give back
// exactly, such as a length stored in metres but held in document units (a
// scalar value keeps only its member, which is all its bytes). A failure puts
// both back, from the newest change to the oldest. Change marks
// wait in the log until the outermost import has succeeded. An HCell held by
// a tag is read by its own Import, which joins the log of the import reading
// it, so that a failure further on in the outer stream takes the group's
// changes back too.
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Arrays/String/Modules/Unicode.h"
#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/MemBlock.h"

// Counts, keys and sizes go to the stream as their raw bytes, and a stored
// character's low byte comes first.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(std::int32_t) == 4 && sizeof(std::int16_t) == 2 && sizeof(std::uint64_t) == 8);

namespace {

// The version text this program writes, in string form, made once. It
// follows the eight bytes kept for a record's size, so that both go to the
// stream in one write.
struct VersionImage {
    char m_text[32];
    int m_count;
    unsigned char m_head[8 + 4 + 2 * 32];
    // The bytes of the version text alone, m_size of them.
    std::uint64_t m_size;
    const unsigned char* Bytes() const { return m_head + 8; }
};

VersionImage MakeVersionImage()
{
    VersionImage image{};
    image.m_count = StrPrintf(image.m_text, sizeof(image.m_text), "%f", kCellStreamVersion);
    ASRT(image.m_count>0 && image.m_count<32);
    const std::int32_t count = image.m_count;
    std::memcpy(image.m_head + 8, &count, sizeof(count));
    for (int i = 0; i < count; i++) {
        const std::int16_t c = static_cast<signed char>(image.m_text[i]);
        std::memcpy(image.m_head + 8 + 4 + 2 * i, &c, sizeof(c));
    }
    image.m_size = 4 + 2 * static_cast<std::uint64_t>(count);
    return image;
}

const VersionImage& CurrentVersionImage()
{
    static const VersionImage image = MakeVersionImage();
    return image;
}

// A text in string form, read into memory that the next read reuses. Its
// 16-bit values stay as read until its 8-bit characters are asked for, so
// that matching it against a known text takes one pass and no copy; a short
// text needs no heap.
class StreamText {
public:
    StreamText() : m_raw(m_short), m_count(0), m_narrowed(false) {}
    StreamText(const StreamText&) = delete;
    StreamText& operator=(const StreamText&) = delete;

    // Refuses a count the stream cannot hold before allocating anything.
    bool Read(MemBlockReader& reader)
    {
        std::int32_t count = 0;
        if (!reader.ReadNext(count) || count < 0)
            return false;
        const std::uint64_t bytes = 2 * static_cast<std::uint64_t>(count);
        if (reader.RemainingSize() < bytes || bytes >= static_cast<std::uint64_t>(INT32_MAX))
            return false;
        // One byte more for the terminator of the 8-bit form.
        if (bytes + 1 <= sizeof(m_short)) {
            m_raw = m_short;
        } else {
            m_long.ReAllocArray(static_cast<int>(bytes) + 1);
            m_raw = m_long.GetMP(0);
        }
        m_count = 0;
        m_narrowed = false;
        if (!reader.ReadNextRaw(m_raw, bytes))
            return false;
        m_count = count;
        return true;
    }

    // The 8-bit characters (the low byte of each value) and a terminator.
    const char* String()
    {
        if (!m_narrowed) {
            for (int i = 0; i < m_count; i++)
                m_raw[i] = m_raw[2 * i];
            m_raw[m_count] = 0;
            m_narrowed = true;
        }
        return reinterpret_cast<const char*>(m_raw);
    }
    int StrCount() const { return m_count; }

    // Every character, so that a stored zero cannot cut a name short.
    bool Equals(const DynamicString<char>& name) const
    {
        if (m_count != name.StrCount())
            return false;
        const char* text = name.String();
        if (m_narrowed)
            return std::memcmp(m_raw, text, m_count) == 0;
        for (int i = 0; i < m_count; i++)
            if (m_raw[2 * i] != static_cast<unsigned char>(text[i]))
                return false;
        return true;
    }

    // The values as read are exactly these count values (bytes in stream
    // order), as when the text is one this program wrote.
    bool IsImage(const unsigned char* values, int count) const
    {
        return !m_narrowed && m_count == count && std::memcmp(m_raw, values, 2 * static_cast<std::size_t>(count)) == 0;
    }

private:
    unsigned char m_short[64];
    DynamicArray<unsigned char> m_long;
    unsigned char* m_raw;
    int m_count;
    bool m_narrowed;
};

// The text this program writes is recognised without scanning it.
double ParseVersion(StreamText& text)
{
    const VersionImage& current = CurrentVersionImage();
    if (text.IsImage(current.Bytes() + 4, current.m_count))
        return kCellStreamVersion;
    if (text.StrCount() == current.m_count && std::memcmp(text.String(), current.m_text, current.m_count) == 0)
        return kCellStreamVersion;
    return ::ParseVersion(text.String(), text.StrCount());
}

// Counts the tags whose IsTag is true, and asks for their values and names:
// a cell's tags, values and names lie apart in the heap, and a stream then
// visits each of them in block order, so asking for them while counting lets
// their loads overlap instead of following one another.
int CountTags(const Container<BTag>& tags)
{
    int count = 0;
    for (int i = 0; i < tags.Count(); i++) {
        const BTag& btag = tags.Get(i);
        if (!btag.IsTag())
            continue;
        count++;
        const Tag& tag = static_cast<const Tag&>(btag);
        if (tag.IsData())
            __builtin_prefetch(&tag.Get());
        __builtin_prefetch(tag.Name().String());
    }
    return count;
}

// Past the record's bytes, whatever its stored size claims.
void SkipRecord(MemBlockReader& reader, std::uint64_t after_size, std::uint64_t size)
{
    const std::uint64_t end = size > UINT64_MAX - after_size ? UINT64_MAX : after_size + size;
    reader.SetPosition(end);
}

// The scalar value cells of ValueCell.h, by their exact keys: their bytes
// give them back exactly and they hold no tags, so the log keeps no copy of
// them and no walk up the class tree asks whether they are groups. Most tags
// hold one of them.
bool IsScalarValue(std::uint64_t key)
{
    return key == CellKey::DblCell || key == CellKey::IntCell || key == CellKey::BoolCell ||
           key == CellKey::FloatCell || key == CellKey::U64Cell;
}

// Calls f with value as the one of Scalars whose key is key; false, without
// a call, when none is.
template <class... Scalars, class F>
bool AsScalar(Cell& value, std::uint64_t key, F&& f)
{
    return ((key == Scalars::CellSKeyStat() && (f(static_cast<Scalars&>(value)), true)) || ...);
}

// The same for the scalar value cells of IsScalarValue.
template <class F>
bool WithScalarValue(Cell& value, std::uint64_t key, F&& f)
{
    return AsScalar<DblCell, IntCell, BoolCell, FloatCell, U64Cell>(value, key, f);
}

// A value as an import log keeps it.
struct Backup {
    Cell* m_value;
    Cell* m_copy;
    // Where the value's bytes begin in the log's bytes; for a scalar, the
    // bytes of its member.
    std::uint64_t m_pos;
    bool m_restored;
    bool m_scalar;
};

// The lists of an import log. A log that closes leaves its lists, memory and
// all, to the next log of its thread: a document imports cell after cell,
// and each import would otherwise allocate and free the same lists again. A
// log opened while another holds them (an import inside an import) has
// lists of its own.
struct LogLists {
    DynamicArray<Backup> m_backups;
    DynamicArray<Cell*> m_marks;
    bool m_taken = false;
};

thread_local LogLists t_log_lists;

// What an import has changed, so that a failure can put it back, and the
// marks it sets once it has succeeded.
class ImportLog {
public:
    struct Savepoint {
        int m_backups;
        int m_marks;
    };

    ImportLog()
        : m_bytes(1024), m_writer(m_bytes), m_lists(t_log_lists.m_taken ? m_own_lists : t_log_lists),
          m_backups(m_lists.m_backups), m_marks(m_lists.m_marks), m_restored_end(0)
    {
        m_lists.m_taken = true;
    }
    ImportLog(const ImportLog&) = delete;
    ImportLog& operator=(const ImportLog&) = delete;
    // The lists that stay for the next log keep memory for a few blocks of
    // tags, not what one huge import needed.
    ~ImportLog()
    {
        for (int i = 0; i < m_backups.Count(); i++)
            delete m_backups.Get(i).m_copy;
        m_backups.Reset();
        m_marks.Reset();
        if (m_backups.CountMem() > kKeptEntries)
            m_backups.ResetMemArray();
        if (m_marks.CountMem() > kKeptEntries)
            m_marks.ResetMemArray();
        m_lists.m_taken = false;
    }

    Savepoint Save() const { return Savepoint{m_backups.Count(), m_marks.Count()}; }

    // Keeps the bytes of value before a change; answers the entry that puts
    // them back, -1 when the value cannot write them. An entry since level
    // whose bytes were put back already still holds the value's bytes, so a
    // run of failed records keeps a value once, not once per record.
    int Keep(Cell& value, const Savepoint& level)
    {
        // Only an entry put back can be taken again: without one since level
        // the search cannot find anything.
        for (int i = m_backups.Count() - 1; m_restored_end > level.m_backups && i >= level.m_backups; i--) {
            Backup& backup = m_backups.GetM(i);
            if (backup.m_value != &value)
                continue;
            if (!backup.m_restored)
                break;
            backup.m_restored = false;
            return i;
        }
        // A scalar's member is all its bytes: the entry holds them itself.
        const std::uint64_t key = value.CellSKey();
        std::uint64_t member = 0;
        const auto keep_member = [&member](auto& scalar) {
            static_assert(sizeof(scalar.m_value) <= sizeof(member));
            std::memcpy(&member, &scalar.m_value, sizeof(scalar.m_value));
        };
        if (WithScalarValue(value, key, keep_member))
            return m_backups.AddItemToArray(Backup{&value, nullptr, member, false, true}, Step(m_backups.Count()));
        const std::uint64_t pos = m_writer.Position();
        if (!value.Export(m_writer))
            return -1;
        // Without a copy the bytes alone put the value back.
        Cell* copy = Cell::CreateFromStream(key);
        if (copy != nullptr)
            copy->Copy(value);
        return m_backups.AddItemToArray(Backup{&value, copy, pos, false, false}, Step(m_backups.Count()));
    }

    // The bytes give back what Copy leaves out (a range, a box), the copy
    // what the bytes do not hold exactly.
    void Restore(int entry)
    {
        Backup& backup = m_backups.GetM(entry);
        if (backup.m_scalar) {
            const auto put_member = [&backup](auto& scalar) {
                std::memcpy(&scalar.m_value, &backup.m_pos, sizeof(scalar.m_value));
            };
            WithScalarValue(*backup.m_value, backup.m_value->CellSKey(), put_member);
        } else {
            MemBlockReader reader(m_bytes);
            reader.SetPosition(backup.m_pos);
            // A value reads what it wrote; a class that cannot is left as its
            // Import leaves it.
            backup.m_value->Import(reader, kCellStreamVersion);
            if (backup.m_copy != nullptr)
                backup.m_value->Copy(*backup.m_copy);
        }
        backup.m_restored = true;
        if (m_restored_end < entry + 1)
            m_restored_end = entry + 1;
    }

    void RollbackTo(const Savepoint& point)
    {
        for (int i = m_backups.Count() - 1; i >= point.m_backups; i--) {
            if (!m_backups.Get(i).m_restored)
                Restore(i);
            delete m_backups.Get(i).m_copy;
        }
        m_backups.SetCount(point.m_backups);
        m_marks.SetCount(point.m_marks);
        if (m_restored_end > point.m_backups)
            m_restored_end = point.m_backups;
    }

    void Mark(Cell& cell) { m_marks.AddItemToArray(&cell, Step(m_marks.Count())); }

    void Commit()
    {
        for (int i = 0; i < m_marks.Count(); i++)
            m_marks.Get(i)->SetDirt();
    }

private:
    static constexpr int kKeptEntries = 1024;

    static int Step(int count) { return count < 8 ? 8 : count; }

    MemBlock m_bytes;
    MemBlockWriter m_writer;
    LogLists m_own_lists;
    LogLists& m_lists;
    DynamicArray<Backup>& m_backups;
    DynamicArray<Cell*>& m_marks;
    // No entry at or past this index has been put back.
    int m_restored_end;
};

// Handed from the reader of a group's record to the group's own Import.
struct ImportJoin {
    ImportLog* m_log;
    const HCell* m_cell;
};

thread_local ImportJoin t_join{nullptr, nullptr};

bool IsGroup(const Cell& value)
{
    const std::uint64_t key = value.CellSKey();
    // A cell without tags that reads bytes of its own (a list of cells) is
    // kept whole, as a value is: joining the log would keep none of it.
    return !IsScalarValue(key) && Cell::IsInherited(key, CellKey::HCell) &&
           static_cast<const HCell&>(value).Tags().Count() > 0;
}

// One value record from the version text on, into tag's value. A failure
// puts the value back as it was before the record.
bool ImportValueLogged(Tag& tag, MemBlockReader& reader, ImportLog& log, const ImportLog::Savepoint& level,
                       StreamText& text)
{
    if (!tag.IsData() || !text.Read(reader))
        return false;
    const double version = ParseVersion(text);
    Cell& value = tag.GetM();
    std::uint8_t closing = 0;
    if (IsGroup(value)) {
        const ImportLog::Savepoint before = log.Save();
        // An enclosing group that has not joined yet keeps its turn.
        const ImportJoin enclosing = t_join;
        t_join = ImportJoin{&log, static_cast<const HCell*>(&value)};
        bool ok = value.Import(reader, version);
        t_join = enclosing;
        if (ok)
            ok = reader.ReadNext(closing);
        if (!ok) {
            log.RollbackTo(before);
            return false;
        }
    } else {
        const int entry = log.Keep(value, level);
        if (entry < 0)
            return false;
        if (!value.Import(reader, version) || !reader.ReadNext(closing)) {
            log.Restore(entry);
            return false;
        }
    }
    log.Mark(tag);
    return true;
}

bool ReadRecordHead(MemBlockReader& reader, StreamText& name, std::uint64_t& key, std::uint64_t& size)
{
    return name.Read(reader) && reader.ReadNext(key) && reader.ReadNext(size);
}

bool IsStoredTag(const BTag& btag, const StreamText& name, std::uint64_t key)
{
    if (!btag.IsTag())
        return false;
    const Tag& tag = static_cast<const Tag&>(btag);
    return tag.IsData() && tag.Get().CellSKey() == key && name.Equals(tag.Name());
}

// The records a stream of this version holds for the class's block before
// its latest tags came; -1 for a block that never grew.
int OlderCount(const HCell& cell)
{
    const int older = cell.OlderTagsBlockCount();
    if (older < 0 || older > cell.Tags().Count())
        return -1;
    int count = 0;
    for (int i = 0; i < older; i++)
        if (cell.Tags().Get(i).IsTag())
            count++;
    return count;
}

// Data of this version: the i-th record belongs to the i-th tag.
bool ImportByPosition(HCell& cell, MemBlockReader& reader, std::int32_t count, ImportLog& log,
                      const ImportLog::Savepoint& level, StreamText& name, StreamText& text)
{
    if (count != CountTags(cell.Tags()) && count != OlderCount(cell))
        return false;
    int t = 0;
    for (std::int32_t r = 0; r < count; r++, t++) {
        while (!cell.Tags().Get(t).IsTag())
            t++;
        BTag& btag = cell.TagsM().GetM(t);
        std::uint64_t key = 0;
        std::uint64_t size = 0;
        if (!ReadRecordHead(reader, name, key, size))
            return false;
        const std::uint64_t after_size = reader.Position();
        if (!IsStoredTag(btag, name, key)) {
            SkipRecord(reader, after_size, size);
            continue;
        }
        if (!ImportValueLogged(static_cast<Tag&>(btag), reader, log, level, text))
            return false;
    }
    return true;
}

// A stored group carried into a group of its class: tag by tag, each value
// kept for the record's rollback before it takes the stored one. A group of
// another class takes the message in place.
bool CarryGroup(HCell& target, const Cell& msg, ImportLog& log, const ImportLog::Savepoint& level)
{
    if (msg.CellSKey() != target.CellSKey()) {
        target.Processing(msg);
        return true;
    }
    const HCell& from = static_cast<const HCell&>(msg);
    const int count = std::min(target.Tags().Count(), from.Tags().Count());
    for (int i = 0; i < count; i++) {
        BTag& to_tag = target.TagsM().GetM(i);
        const BTag& from_tag = from.Tags().Get(i);
        if (!to_tag.IsTag() || !from_tag.IsTag() || !static_cast<Tag&>(to_tag).IsData() ||
            !static_cast<const Tag&>(from_tag).IsData())
            continue;
        Cell& value = static_cast<Tag&>(to_tag).CellTM<Cell>();
        const Cell& stored = static_cast<const Tag&>(from_tag).Get();
        if (IsGroup(value)) {
            if (!CarryGroup(static_cast<HCell&>(value), stored, log, level))
                return false;
            continue;
        }
        if (log.Keep(value, level) < 0)
            return false;
        value.Processing(stored);
    }
    return true;
}

// A record that the class reads through a legacy tag: the value goes to the
// tag the legacy tag's path reaches, or nowhere when it has no current place.
bool CarryLegacy(HCell& cell, int number, MemBlockReader& reader, std::uint64_t after_size, std::uint64_t size,
                 ImportLog& log, const ImportLog::Savepoint& level, StreamText& text)
{
    SObject<LegacyTag> holder;
    cell.AllocLegacyTag(number, holder);
    ASRT(holder.IsObj());
    LegacyTag& legacy = holder.ObjM();
    {
        // The legacy tag is gone after the record: nothing of its own is
        // marked or kept beyond it; a failed read leaves its default. The
        // record ends where its size says: a cell that drops what it reads
        // (an old panel) reads less than the record holds.
        ImportLog own;
        (void)ImportValueLogged(legacy, reader, own, own.Save(), text);
        SkipRecord(reader, after_size, size);
    }
    if (legacy.TargetVersion() == 0 || !legacy.IsData())
        return true;
    SSlave<HCell> target;
    Index index;
    if (!HCell::TagPathToTag(cell, target, index, legacy.TagPathC(), legacy.TargetVersion()))
        return false;
    if (!target.IsObj() || !index.Is() || index.Int() >= target->Tags().Count())
        return false;
    BTag& btag = target.ObjM().TagsM().GetM(index.Int());
    if (!btag.IsTag() || !static_cast<Tag&>(btag).IsData())
        return true;
    Cell& value = static_cast<Tag&>(btag).CellTM<Cell>();
    // A group cannot be put back by its bytes without marking every tag it
    // holds: its tags are kept one by one.
    if (IsGroup(value))
        return CarryGroup(static_cast<HCell&>(value), legacy.Get(), log, level);
    if (log.Keep(value, level) < 0)
        return false;
    value.Processing(legacy.Get());
    return true;
}

// Older data: records find their tags by name and value key. Stored blocks
// mostly keep their order, so the tag after the one the last record found is
// asked first: a whole block is then not matched name against name.
bool ImportByName(HCell& cell, MemBlockReader& reader, std::int32_t count, double version, ImportLog& log,
                  const ImportLog::Savepoint& level, StreamText& name, StreamText& text)
{
    int next = 0;
    for (std::int32_t r = 0; r < count; r++) {
        std::uint64_t key = 0;
        std::uint64_t size = 0;
        if (!ReadRecordHead(reader, name, key, size))
            return false;
        const std::uint64_t after_size = reader.Position();
        const int legacy = cell.FindLegacyTagKey(name.String(), key, version, std::numeric_limits<double>::max());
        if (legacy >= 0) {
            if (!CarryLegacy(cell, legacy, reader, after_size, size, log, level, text))
                return false;
            continue;
        }
        const int tag_count = cell.Tags().Count();
        int found = next < tag_count && IsStoredTag(cell.Tags().Get(next), name, key) ? next : -1;
        for (int i = 0; found < 0 && i < tag_count; i++)
            if (IsStoredTag(cell.Tags().Get(i), name, key))
                found = i;
        Tag* tag = found >= 0 ? static_cast<Tag*>(&cell.TagsM().GetM(found)) : nullptr;
        if (found >= 0)
            next = found + 1;
        if (tag == nullptr || !ImportValueLogged(*tag, reader, log, level, text))
            SkipRecord(reader, after_size, size);
    }
    return true;
}

bool ImportTags(HCell& cell, MemBlockReader& reader, double version, ImportLog& log, const ImportLog::Savepoint& level)
{
    if (cell.Tags().Count() == 0)
        cell.AllocTags();
    if (version > kCellStreamVersion)
        return false;
    std::int32_t count = 0;
    if (!reader.ReadNext(count) || count < 0)
        return false;
    StreamText name;
    StreamText text;
    const bool read = version == kCellStreamVersion
                          ? ImportByPosition(cell, reader, count, log, level, name, text)
                          : ImportByName(cell, reader, count, version, log, level, name, text);
    if (!read)
        return false;
    log.Mark(cell);
    return true;
}

} // namespace

double ParseVersion(const char* text, int count)
{
    if (count == 0 || text[0] == '0')
        return kCellStreamUnversioned;
    double version = 0;
    if (StrScanf(text, "%lf", &version) != 1)
        version = 0;
    return version;
}

namespace {

// A record from head on: head, which ends in the eight bytes kept for the
// record's size (size_at bytes into it) and the version text, then the
// value's bytes and the closing byte, and last the size. A mark stands only
// where a write begins, and the size may lie across two blocks: the bytes of
// head before it go in again with it.
template <std::uint64_t size_at>
bool ExportRecordRest(MemBlockWriter& writer, const unsigned char* head, std::uint64_t head_size, const Cell& value)
{
    static_assert(size_at <= 8);
    const MemBlockMark mark = writer.Mark();
    const std::uint64_t start = writer.Position() + size_at + 8;
    if (!writer.WriteNextRaw(head, head_size))
        return false;
    if (!value.Export(writer))
        return false;
    const std::uint8_t closing = 0;
    if (!writer.WriteNextRaw(&closing, sizeof(closing)))
        return false;
    const std::uint64_t size = writer.Position() - start;
    unsigned char place[16];
    std::memcpy(place, head, size_at);
    std::memcpy(place + size_at, &size, sizeof(size));
    return writer.WriteAtRaw(mark, place, size_at + sizeof(size));
}

} // namespace

bool HCell::Export(MemBlockWriter& writer) const
{
    const std::int32_t count = CountTags(m_tags);
    if (!writer.WriteNextRaw(&count, sizeof(count)))
        return false;
    ASRT("HCell in tag must have child count == 0(no children), Hierarchy will be NOT exported!" && (IsRoot() || Parent().CellSKey() != 0xddf17e4cd14042e7 || ChildCount() == 0));
    // The key goes to the stream with the size place and the version text,
    // in one write.
    const VersionImage& version = CurrentVersionImage();
    unsigned char head[8 + sizeof(version.m_head)];
    std::memcpy(head + 8, version.m_head, sizeof(version.m_head));
    for (int i = 0; i < m_tags.Count(); i++) {
        const BTag& btag = m_tags.Get(i);
        if (!btag.IsTag())
            continue;
        const Tag& tag = static_cast<const Tag&>(btag);
        const Cell& value = tag.Get();
        const std::uint64_t key = value.CellSKey();
        std::memcpy(head, &key, sizeof(key));
        if (!tag.Name().Export(writer) || !ExportRecordRest<8>(writer, head, 16 + version.m_size, value))
            return false;
    }
    return true;
}

bool HCell::Import(MemBlockReader& reader, double version)
{
    // Only the group whose record is being read joins; any other cell that
    // its class reads first imports on its own.
    ImportLog* joined = nullptr;
    if (t_join.m_cell == this) {
        joined = t_join.m_log;
        t_join = ImportJoin{nullptr, nullptr};
    }
    if (joined != nullptr) {
        const ImportLog::Savepoint level = joined->Save();
        if (ImportTags(*this, reader, version, *joined, level))
            return true;
        joined->RollbackTo(level);
        return false;
    }
    ImportLog log;
    const ImportLog::Savepoint level = log.Save();
    if (!ImportTags(*this, reader, version, log, level)) {
        log.RollbackTo(level);
        return false;
    }
    log.Commit();
    return true;
}

bool HCell::ImportIf(MemBlockReader& reader, double version, bool (*keep)(void* context), void* context)
{
    // The class's Import joins this log, as a group's does its record's.
    ImportLog log;
    const ImportLog::Savepoint level = log.Save();
    const ImportJoin enclosing = t_join;
    t_join = ImportJoin{&log, this};
    const bool read = Import(reader, version);
    t_join = enclosing;
    if (!read || !keep(context)) {
        log.RollbackTo(level);
        return false;
    }
    log.Commit();
    return true;
}

bool Tag::ExportValue(const Tag& tag, MemBlockWriter& writer)
{
    const VersionImage& version = CurrentVersionImage();
    return ExportRecordRest<0>(writer, version.m_head, 8 + version.m_size, tag.Get());
}

bool Tag::ImportValue(Tag& tag, MemBlockReader& reader)
{
    ImportLog log;
    StreamText text;
    if (!ImportValueLogged(tag, reader, log, log.Save(), text))
        return false;
    log.Commit();
    return true;
}
