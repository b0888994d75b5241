// Synapser: the cells that follow one tag. When the tag changes, every
// connected cell is marked changed; a message can be sent to all of them.
//
// Each connection is a slave reference sharing the record of the connected
// cell's own master, so only self-mastered cells (every HCell and every tag)
// can be connected, and a connection never owns or keeps its cell. Two
// connections are the same when they share the record, whatever reference
// object names it. A connection whose cell was destroyed is dead; the walks
// drop dead connections as they meet them (the last connection moves into the
// gap), AddAndShrink drops them all keeping the order of the others.
//
// Growth: AddAndShrink grows a full array by 4 slots, Copy by one; the block
// beneath a list of more than 64 slots is the next power of two of them.
//
// An option tag is followed by the same tag of every object of its class in
// every open document, so lists grow to thousands. A hashed index from record
// to position stands beside a list of more than a few connections, and the
// list remembers how far it has read the log of followed cells gone
// (SRefCounter::GoneEnd) when it last had no dead connection: AddAndShrink
// looks up only the records gone since, and moves up only the connections
// after the first dead one. The order is the one the rules give.
//
// Marking: such a list is mostly marked already, since its cells are refreshed
// one at a time (an object's panel) while the tag changes often. After a walk
// the list knows which of its cells were left unmarked, and from the log of
// followed cells marked unchanged (SRefCounter::CleanEnd) which may have been
// refreshed since; a later walk looks at those and at the records gone, and
// marks what the whole walk would mark, in list order. The log holds every
// followed cell refreshed, most of them followed by other lists: a long list
// gives its cells a follow mark of its own (SRefCounter::SetFollowed) and
// looks up only the log's entries that carry it.
#pragma once

#include <cstdint>
#include <vector>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

class Synapser {
public:
    Synapser() = default;
    // Copies go through Copy, which tags call on purpose.
    Synapser(const Synapser&) = delete;
    Synapser& operator=(const Synapser&) = delete;
    virtual ~Synapser();

    // Connections, dead ones included until a walk removes them.
    int Count() const { return m_cont.Count(); }
    const SSlave<Cell>& Get(int index) const { return m_cont.Get(index); }
    // The connection at index follows cell from now on (a clone's tags
    // moved onto the clones of their cells); cell is not connected yet.
    void Retarget(int index, Cell& cell);

    // cell is the connected cell's own master (its ThisSMM) or any reference
    // sharing its record.
    void AddAndShrink(const SSlaveBase& cell);
    // Answers the number of connections left.
    int Disconnect(const SSlaveBase& cell);
    bool IsConnected(const SSlaveBase& cell) const;

    // Marks every live connected cell that is not marked yet.
    void SetDirtConnectedCells();
    // Whether a cell is being marked by a walk of some list now: a change
    // passed on, not one of the cell's own.
    static bool IsPassingOn() { return s_passing != 0; }
    // Marks as a walk does while it lives; for walks of a list's own.
    struct PassingOn {
        PassingOn() { s_passing++; }
        ~PassingOn() { s_passing--; }
        PassingOn(const PassingOn&) = delete;
        PassingOn& operator=(const PassingOn&) = delete;
    };
    // The one live result that the connected cells answer, or none.
    SSlave<Cell> ProcessingConnectedCells(const Cell& msg);

    // This list becomes the source's: the same records in the same order.
    void Copy(const Synapser& src);

private:
    bool Find(const SSlaveBase& cell) const;
    // The position of the connection sharing rec, or -1.
    int Position(const SRefCounter* rec) const;
    // Appends conn, a full list growing by countplus slots.
    void Append(SSlave<Cell>* conn, int countplus);
    // Removes the connection at index; the last one moves into its place.
    void RemoveAt(int index);
    // The index anew from the list, or none for a short list.
    void Reindex();
    // The first dead connection, by the records gone since the list last had
    // none; Count() when there is none.
    int FirstDead() const;

    // The walks of SetDirtConnectedCells: the whole list, or only the cells
    // it may find unmarked; false when the short walk cannot tell.
    void SetDirtAll();
    bool SetDirtSince();
    // Removes every dead connection as the whole walk would: the lowest
    // first, the last moving into its place; false when the log of records
    // gone no longer reaches back to the last clean list.
    bool RemoveDeadSince();
    // A connection the last walk did not see: the next one looks at it.
    void NoteUnmarked(const SRefCounter* rec);

    // Record to position in one open-addressed block: a lookup reads one
    // slot or a few beside it, where a node table read a bucket and then a
    // node allocated with its connection somewhere in the heap (a document of
    // thousands of objects spreads them over all of it).
    class Index {
    public:
        // The position of rec, or -1.
        int Find(const SRefCounter* rec) const;
        void Set(const SRefCounter* rec, int position);
        void Erase(const SRefCounter* rec);
        // Room for count records without growing.
        void Reserve(std::size_t count);
        void Clear();

    private:
        struct Slot {
            const SRefCounter* m_rec;
            int m_position;
        };
        std::size_t Home(const SRefCounter* rec) const;
        void Grow(std::size_t slots);

        // A power of two of slots, at most half of them held; none when empty.
        std::vector<Slot> m_slots;
        std::size_t m_count = 0;
    };

    Container<SSlave<Cell> > m_cont;
    // Record to position, for a list of more than kIndexFrom connections.
    Index m_index;
    // GoneEnd when the list last held no dead connection.
    std::uint64_t m_clean_at = SRefCounter::GoneEnd();
    // CleanEnd when the last walk began, and the records that walk left
    // unmarked or that were connected since; m_marked false when no walk
    // since the list was last copied or changed beyond these.
    std::uint64_t m_marked_at = 0;
    std::vector<const SRefCounter*> m_unmarked;
    bool m_marked = false;
    bool m_walking = false;
    // This list's follow mark, none until it first grew long.
    std::uint8_t m_mark = 0;

    static inline int s_passing = 0;
};
