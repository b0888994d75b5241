#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

#include <cstring>

namespace {

// Beyond this many entries the older half of a log goes: a Synapser that has
// not looked since then walks its list instead. Plain static storage, never
// destroyed and holding nothing on the heap: cells held by other static
// objects still go after this unit's statics at the process's end, and the
// module may be unloaded before the process ends.
constexpr std::size_t kLogKept = std::size_t(1) << 16;

struct RecordLog {
    const SRefCounter* entries[kLogKept];
    // Beside each entry, the follow marks its record had when noted.
    std::uint8_t marks[kLogKept];
    std::size_t count;
    // The number of the first entry kept.
    std::uint64_t base;

    void Note(const SRefCounter* rec, std::uint8_t mark = 0)
    {
        if (count >= kLogKept) {
            const std::size_t half = kLogKept / 2;
            std::memmove(entries, entries + half, (kLogKept - half) * sizeof entries[0]);
            std::memmove(marks, marks + half, (kLogKept - half) * sizeof marks[0]);
            count -= half;
            base += half;
        }
        marks[count] = mark;
        entries[count++] = rec;
    }
    std::uint64_t End() const { return base + count; }
    const SRefCounter* At(std::uint64_t k) const { return entries[std::size_t(k - base)]; }
    std::uint8_t MarksAt(std::uint64_t k) const { return marks[std::size_t(k - base)]; }
};

// The followed records gone, and those marked unchanged.
RecordLog s_gone;
RecordLog s_clean;

} // namespace

void SRefCounter::NoteGone(const SRefCounter* rec) { s_gone.Note(rec); }
std::uint64_t SRefCounter::GoneBegin() { return s_gone.base; }
std::uint64_t SRefCounter::GoneEnd() { return s_gone.End(); }
const SRefCounter* SRefCounter::GoneAt(std::uint64_t k) { return s_gone.At(k); }

void SRefCounter::NoteClean(const SRefCounter* rec) { s_clean.Note(rec, rec->m_follow & kFollowMarks); }
std::uint64_t SRefCounter::CleanBegin() { return s_clean.base; }
std::uint64_t SRefCounter::CleanEnd() { return s_clean.End(); }
const SRefCounter* SRefCounter::CleanAt(std::uint64_t k) { return s_clean.At(k); }
std::uint8_t SRefCounter::CleanMarksAt(std::uint64_t k) { return s_clean.MarksAt(k); }

void SSlaveBase::FreeRecord(SRefCounter* rec)
{
    if (rec->IsInBlock())
        rec->EndInBlock();
    else
        delete rec;
}
