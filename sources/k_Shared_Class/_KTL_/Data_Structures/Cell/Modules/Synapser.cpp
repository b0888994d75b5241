#include "_KTL_/Data_Structures/Cell/Modules/Synapser.h"

#include <algorithm>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// A slave of Cell that shares the record of any reference; also reads a
// reference's record, which identifies the connected cell.
class SharedConnection : public SSlave<Cell> {
public:
    explicit SharedConnection(const SSlaveBase& ref) { Share(ref); }

    static SRefCounter* Record(const SSlaveBase& ref) { return RecordOf(ref); }
};

// A shorter list is searched in place: its index would cost more than it saves.
constexpr int kIndexFrom = 16;

// The follow mark the next list to grow long takes: one bit of
// SRefCounter::kFollowMarks in turn, lists beyond seven sharing them.
std::uint8_t s_next_mark = 1;

std::uint8_t TakeFollowMark()
{
    const std::uint8_t mark = s_next_mark;
    s_next_mark = std::uint8_t(s_next_mark << 1);
    if ((s_next_mark & SRefCounter::kFollowMarks) == 0)
        s_next_mark = 1;
    return mark;
}

// The slots of the block beneath a list of count_mem slots: as many for a
// short list; for a long one the next power of two, so that a list grown a
// few slots at a time by the rules moves only when it doubles, not every few
// connections (an option tag's list gains one with every new object).
constexpr int kExactRoomTo = 64;

int Room(int count_mem)
{
    if (count_mem <= kExactRoomTo)
        return count_mem;
    int room = kExactRoomTo;
    while (room < count_mem)
        room *= 2;
    return room;
}

} // namespace

Synapser::~Synapser() = default;

std::size_t Synapser::Index::Home(const SRefCounter* rec) const
{
    // Records lie at aligned addresses a block apart: mixed, so that the low
    // bits that pick the slot differ.
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(rec);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h) & (m_slots.size() - 1);
}

int Synapser::Index::Find(const SRefCounter* rec) const
{
    if (m_slots.empty())
        return -1;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = Home(rec);; i = (i + 1) & mask) {
        if (m_slots[i].m_rec == rec)
            return m_slots[i].m_position;
        if (m_slots[i].m_rec == nullptr)
            return -1;
    }
}

void Synapser::Index::Grow(std::size_t slots)
{
    std::vector<Slot> old(slots, Slot{nullptr, 0});
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old)
        if (slot.m_rec != nullptr) {
            std::size_t i = Home(slot.m_rec);
            while (m_slots[i].m_rec != nullptr)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
}

void Synapser::Index::Reserve(std::size_t count)
{
    std::size_t slots = m_slots.empty() ? 32 : m_slots.size();
    while (slots < 2 * count)
        slots *= 2;
    if (slots != m_slots.size())
        Grow(slots);
}

void Synapser::Index::Set(const SRefCounter* rec, int position)
{
    ASRT(rec != nullptr);
    Reserve(m_count + 1);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = Home(rec);
    while (m_slots[i].m_rec != nullptr && m_slots[i].m_rec != rec)
        i = (i + 1) & mask;
    if (m_slots[i].m_rec == nullptr)
        m_count++;
    m_slots[i] = Slot{rec, position};
}

void Synapser::Index::Erase(const SRefCounter* rec)
{
    if (m_slots.empty() || rec == nullptr)
        return;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = Home(rec);
    while (m_slots[i].m_rec != rec) {
        if (m_slots[i].m_rec == nullptr)
            return;
        i = (i + 1) & mask;
    }
    // The records after the gap move back into it unless they would leave
    // their home slot behind them, so that no search stops short of one.
    for (std::size_t j = (i + 1) & mask; m_slots[j].m_rec != nullptr; j = (j + 1) & mask) {
        const std::size_t home = Home(m_slots[j].m_rec);
        const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (!stays) {
            m_slots[i] = m_slots[j];
            i = j;
        }
    }
    m_slots[i] = Slot{nullptr, 0};
    m_count--;
}

void Synapser::Index::Clear()
{
    std::vector<Slot>().swap(m_slots);
    m_count = 0;
}

int Synapser::Position(const SRefCounter* rec) const
{
    if (rec == nullptr)
        return -1;
    if (m_cont.Count() > kIndexFrom) {
        return m_index.Find(rec);
    }
    for (int i = 0; i < m_cont.Count(); i++)
        if (SharedConnection::Record(m_cont.Get(i)) == rec)
            return i;
    return -1;
}

bool Synapser::Find(const SSlaveBase& cell) const
{
    return Position(SharedConnection::Record(cell)) >= 0;
}

bool Synapser::IsConnected(const SSlaveBase& cell) const
{
    return Find(cell);
}

void Synapser::Reindex()
{
    m_index.Clear();
    if (m_cont.Count() <= kIndexFrom)
        return;
    // A long list gives each cell it follows its follow mark, and then each
    // cell it connects, so that its short walk knows which entries of the log
    // of cells marked unchanged may be its own.
    if (m_mark == 0)
        m_mark = TakeFollowMark();
    m_index.Reserve(static_cast<std::size_t>(m_cont.Count()));
    for (int i = 0; i < m_cont.Count(); i++)
        if (SRefCounter* rec = SharedConnection::Record(m_cont.Get(i))) {
            rec->SetFollowed(m_mark);
            m_index.Set(rec, i);
        }
}

void Synapser::Append(SSlave<Cell>* conn, int countplus)
{
    if (m_cont.m_count == m_cont.m_count_mem) {
        const int count_mem = m_cont.m_count_mem + countplus;
        if (m_cont.m_count_mem == 0)
            m_cont.m_array = AllocItems<SSlave<Cell>*>(Room(count_mem));
        else if (Room(count_mem) != Room(m_cont.m_count_mem))
            m_cont.m_array = ReAllocItems(m_cont.m_array, Room(count_mem));
        m_cont.m_count_mem = count_mem;
    }
    m_cont.m_array[m_cont.m_count] = conn;
    m_cont.m_count++;
}

void Synapser::RemoveAt(int index)
{
    const int last = m_cont.Count() - 1;
    if (m_cont.Count() > kIndexFrom) {
        m_index.Erase(SharedConnection::Record(m_cont.Get(index)));
        if (index != last)
            if (const SRefCounter* moved = SharedConnection::Record(m_cont.Get(last)))
                m_index.Set(moved, index);
    }
    m_cont.DeleteFast(index);
    // Down to a short list: searched in place from now on.
    if (m_cont.Count() == kIndexFrom)
        m_index.Clear();
}

int Synapser::FirstDead() const
{
    const std::uint64_t end = SRefCounter::GoneEnd();
    int first = m_cont.Count();
    if (m_clean_at < SRefCounter::GoneBegin() || end - m_clean_at > std::uint64_t(m_cont.Count())) {
        for (int i = 0; i < m_cont.Count(); i++)
            if (!m_cont.Get(i).IsObj())
                return i;
        return first;
    }
    // A record logged may since be another cell's: only a dead connection counts.
    for (std::uint64_t k = m_clean_at; k < end; k++) {
        const int at = Position(SRefCounter::GoneAt(k));
        if (at >= 0 && at < first && !m_cont.Get(at).IsObj())
            first = at;
    }
    return first;
}

void Synapser::AddAndShrink(const SSlaveBase& cell)
{
    ASRT("Cell is already connected to synapser!" && !Find(cell));
    const std::uint64_t gone = SRefCounter::GoneEnd();
    if (gone != m_clean_at) {
        const int first = FirstDead();
        if (first < m_cont.m_count) {
            const bool indexed = m_cont.Count() > kIndexFrom;
            int kept = first;
            for (int i = first; i < m_cont.m_count; i++) {
                SSlave<Cell>* conn = m_cont.m_array[i];
                if (conn->IsObj()) {
                    m_cont.m_array[kept] = conn;
                    if (indexed)
                        m_index.Set(SharedConnection::Record(*conn), kept);
                    kept++;
                } else {
                    if (indexed)
                        m_index.Erase(SharedConnection::Record(*conn));
                    delete conn;
                }
            }
            m_cont.m_count = kept;
            if (indexed && kept <= kIndexFrom)
                m_index.Clear();
        }
        m_clean_at = gone;
    }
    SRefCounter* rec = SharedConnection::Record(cell);
    if (rec != nullptr)
        rec->SetFollowed(m_mark);
    Append(new SSlave<Cell>(SharedConnection(cell)), 4);
    NoteUnmarked(rec);
    if (m_cont.Count() == kIndexFrom + 1)
        Reindex();
    else if (m_cont.Count() > kIndexFrom && rec != nullptr)
        m_index.Set(rec, m_cont.Count() - 1);
}

int Synapser::Disconnect(const SSlaveBase& cell)
{
    // The caller's reference may be one of the connections; the copy keeps
    // the record it names alive while that connection goes.
    const SharedConnection held(cell);
    const int at = Position(SharedConnection::Record(held));
    if (at >= 0)
        RemoveAt(at);
    return m_cont.Count();
}

void Synapser::Retarget(int index, Cell& cell)
{
    SSlave<Cell>& conn = m_cont.GetM(index);
    const bool indexed = m_cont.Count() > kIndexFrom;
    if (indexed)
        m_index.Erase(SharedConnection::Record(conn));
    conn = &cell;
    SRefCounter* rec = SharedConnection::Record(conn);
    if (rec != nullptr) {
        rec->SetFollowed(m_mark);
        if (indexed)
            m_index.Set(rec, index);
    }
    NoteUnmarked(rec);
}

void Synapser::SetDirtConnectedCells()
{
    const PassingOn passing;
    // A walk within a walk of this list (a cell that passes the change back)
    // is a whole one, and the outer one trusts nothing it learnt.
    if (m_walking) {
        SetDirtAll();
        m_marked = false;
        return;
    }
    m_walking = true;
    if (!SetDirtSince())
        SetDirtAll();
    m_walking = false;
}

void Synapser::SetDirtAll()
{
    m_marked_at = SRefCounter::CleanEnd();
    m_clean_at = SRefCounter::GoneEnd();
    m_unmarked.clear();
    // Before the walk: a walk within it leaves it false.
    m_marked = true;
    for (int i = 0; i < m_cont.Count();) {
        SSlave<Cell>& conn = m_cont.GetM(i);
        if (!conn.IsObj()) {
            RemoveAt(i);
            continue;
        }
        Cell& cell = conn.ObjM();
        if (!cell.IsDirt())
            cell.SetDirt();
        // A cell without a mark of its own (an ExTag) is looked at every time.
        if (!cell.IsDirt())
            m_unmarked.push_back(SharedConnection::Record(m_cont.Get(i)));
        i++;
    }
}

void Synapser::NoteUnmarked(const SRefCounter* rec)
{
    if (!m_marked)
        return;
    // Connections made by the hundred without a walk between: the next walk
    // is a whole one.
    if (m_unmarked.size() >= std::size_t(m_cont.Count())) {
        m_marked = false;
        m_unmarked.clear();
        return;
    }
    m_unmarked.push_back(rec);
}

bool Synapser::RemoveDeadSince()
{
    const std::uint64_t end = SRefCounter::GoneEnd();
    if (m_clean_at < SRefCounter::GoneBegin())
        return false;
    std::vector<int> dead;
    for (std::uint64_t k = m_clean_at; k < end; k++) {
        const int at = Position(SRefCounter::GoneAt(k));
        if (at >= 0 && !m_cont.Get(at).IsObj())
            dead.push_back(at);
    }
    // The lowest dead connection goes first; a dead last one that moves into
    // its place is the lowest again.
    std::sort(dead.begin(), dead.end());
    dead.erase(std::unique(dead.begin(), dead.end()), dead.end());
    while (!dead.empty()) {
        const int at = dead.front();
        const int last = m_cont.Count() - 1;
        dead.erase(dead.begin());
        if (!dead.empty() && dead.back() == last && at != last) {
            dead.pop_back();
            dead.insert(dead.begin(), at);
        }
        RemoveAt(at);
    }
    m_clean_at = end;
    return true;
}

bool Synapser::SetDirtSince()
{
    const std::uint64_t clean_end = SRefCounter::CleanEnd();
    // A short list, or more to look at than the list holds: the whole walk.
    if (!m_marked || m_cont.Count() <= kIndexFrom || m_marked_at < SRefCounter::CleanBegin() ||
        clean_end - m_marked_at + m_unmarked.size() > std::uint64_t(m_cont.Count()) / 2 ||
        SRefCounter::GoneEnd() - m_clean_at > std::uint64_t(m_cont.Count()) / 2)
        return false;
    if (!RemoveDeadSince())
        return false;
    std::vector<int> look;
    look.reserve(m_unmarked.size() + std::size_t(clean_end - m_marked_at));
    for (const SRefCounter* rec : m_unmarked)
        if (const int at = Position(rec); at >= 0)
            look.push_back(at);
    for (std::uint64_t k = m_marked_at; k < clean_end; k++)
        if ((SRefCounter::CleanMarksAt(k) & m_mark) != 0)
            if (const int at = Position(SRefCounter::CleanAt(k)); at >= 0)
                look.push_back(at);
    std::sort(look.begin(), look.end());
    look.erase(std::unique(look.begin(), look.end()), look.end());
    std::vector<const SRefCounter*> recs;
    recs.reserve(look.size());
    for (const int at : look)
        recs.push_back(SharedConnection::Record(m_cont.Get(at)));
    m_marked_at = clean_end;
    m_unmarked.clear();
    m_marked = true;
    // By record: a marked cell may change the list.
    for (const SRefCounter* rec : recs) {
        const int at = Position(rec);
        if (at < 0 || !m_cont.Get(at).IsObj())
            continue;
        Cell& cell = m_cont.GetM(at).ObjM();
        if (!cell.IsDirt())
            cell.SetDirt();
        if (!cell.IsDirt())
            m_unmarked.push_back(rec);
    }
    return true;
}

SSlave<Cell> Synapser::ProcessingConnectedCells(const Cell& msg)
{
    SSlave<Cell> result;
    int count = 0;
    for (int i = 0; i < m_cont.Count();) {
        SSlave<Cell>& conn = m_cont.GetM(i);
        if (!conn.IsObj()) {
            RemoveAt(i);
            continue;
        }
        SSlave<Cell> answer = conn.ObjM().Processing(msg);
        if (answer.IsObj()) {
            ASRT("Cannot return correct result from synapser. More than one result found!" && count == 0);
            result = answer;
            count++;
        }
        i++;
    }
    return result;
}

void Synapser::Copy(const Synapser& src)
{
    if (&src == this)
        return;
    m_cont.DeleteItems();
    for (int i = 0; i < src.m_cont.Count(); i++)
        Append(new SSlave<Cell>(src.m_cont.Get(i)), 1);
    Reindex();
    // The same connections: dead ones exactly where the source may have them.
    m_clean_at = src.m_clean_at;
    m_marked = false;
    m_unmarked.clear();
}



