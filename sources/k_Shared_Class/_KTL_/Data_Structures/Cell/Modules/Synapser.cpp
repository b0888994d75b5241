#include "_KTL_/Data_Structures/Cell/Modules/Synapser.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// A slave of Cell that shares the record of any reference; also reads a
// reference's record, which identifies the connected cell.
class SharedConnection : public SSlave<Cell> {
public:
    explicit SharedConnection(const SSlaveBase& ref) { Share(ref); }

    static const SRefCounter* Record(const SSlaveBase& ref) { return RecordOf(ref); }
};

} // namespace

Synapser::~Synapser() = default;

bool Synapser::Find(const SSlaveBase& cell) const
{
    const SRefCounter* rec = SharedConnection::Record(cell);
    if (rec == nullptr)
        return false;
    for (int i = 0; i < m_cont.Count(); i++)
        if (SharedConnection::Record(m_cont.Get(i)) == rec)
            return true;
    return false;
}

bool Synapser::IsConnected(const SSlaveBase& cell) const
{
    return Find(cell);
}

void Synapser::AddAndShrink(const SSlaveBase& cell)
{
    ASRT("Cell is already connected to synapser!" && !Find(cell));
    int kept = 0;
    for (int i = 0; i < m_cont.m_count; i++) {
        if (m_cont.m_array[i]->IsObj())
            m_cont.m_array[kept++] = m_cont.m_array[i];
        else
            delete m_cont.m_array[i];
    }
    m_cont.m_count = kept;
    m_cont.m_array = MoveItemToCont(m_cont.m_array, m_cont.m_count, m_cont.m_count_mem,
                                    new SSlave<Cell>(SharedConnection(cell)), 4);
}

int Synapser::Disconnect(const SSlaveBase& cell)
{
    // The caller's reference may be one of the connections; the copy keeps
    // the record it names alive while that connection goes.
    const SharedConnection held(cell);
    const SRefCounter* rec = SharedConnection::Record(held);
    if (rec != nullptr) {
        for (int i = 0; i < m_cont.Count(); i++) {
            if (SharedConnection::Record(m_cont.Get(i)) == rec) {
                m_cont.DeleteFast(i);
                break;
            }
        }
    }
    return m_cont.Count();
}

void Synapser::SetDirtConnectedCells()
{
    for (int i = 0; i < m_cont.Count();) {
        SSlave<Cell>& conn = m_cont.GetM(i);
        if (!conn.IsObj()) {
            m_cont.DeleteFast(i);
            continue;
        }
        Cell& cell = conn.ObjM();
        if (!cell.IsDirt())
            cell.SetDirt();
        i++;
    }
}

SSlave<Cell> Synapser::ProcessingConnectedCells(const Cell& msg)
{
    SSlave<Cell> result;
    int count = 0;
    for (int i = 0; i < m_cont.Count();) {
        SSlave<Cell>& conn = m_cont.GetM(i);
        if (!conn.IsObj()) {
            m_cont.DeleteFast(i);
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
        m_cont.m_array = MoveItemToCont(m_cont.m_array, m_cont.m_count, m_cont.m_count_mem,
                                        new SSlave<Cell>(src.m_cont.Get(i)), 1);
}
