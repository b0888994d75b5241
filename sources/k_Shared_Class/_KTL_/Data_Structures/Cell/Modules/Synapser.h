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
// Growth: AddAndShrink grows a full array by 4 slots, Copy by one.
#pragma once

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
    SSlave<Cell>& GetM(int index) { return m_cont.GetM(index); }

    // cell is the connected cell's own master (its ThisSMM) or any reference
    // sharing its record.
    void AddAndShrink(const SSlaveBase& cell);
    // Answers the number of connections left.
    int Disconnect(const SSlaveBase& cell);
    bool IsConnected(const SSlaveBase& cell) const;

    // Marks every live connected cell that is not marked yet.
    void SetDirtConnectedCells();
    // The one live result that the connected cells answer, or none.
    SSlave<Cell> ProcessingConnectedCells(const Cell& msg);

    // This list becomes the source's: the same records in the same order.
    void Copy(const Synapser& src);

private:
    bool Find(const SSlaveBase& cell) const;

    Container<SSlave<Cell> > m_cont;
};
