// The parallel loop. TrEvalClass runs an object's evaluation over its items:
// small jobs on the calling thread, larger ones on one thread per chunk, each
// chunk a contiguous run of ceil(n / threads) items. Every thread writes only
// its own result list, chosen by the thread-local worker index g_trI; after
// all threads are joined the lists are appended to the object's own list in
// thread order, so the joined list comes out in item order. Nothing is locked.
//
// What the evaluated class T provides (the loop only borrows the object):
//   int CountTR()             the items to evaluate, read again before each chunk;
//   int SerialLimitTR()       the largest count that stays on the calling thread
//                             when the thread count is automatic;
//   void EvalTR(Interval)     evaluates StartI .. EndNextI-1 into ListTR() when
//                             g_trI is -1, else into ThreadListsTR() item g_trI;
//   ThreadListsTR()           a Container of per-thread lists, empty before the run;
//   ListTR()                  the object's own list: a DynamicArray (per-thread
//                             lists are copied in) or a Container (moved in).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>
#include <system_error>
#include <thread>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Modules/AddFunc.h"
#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Lang/Asrt.h"

// The index of the current worker thread; -1 in every other thread.
extern thread_local int g_trI;

// The usable hardware threads at load time, then the thread count of the last run.
extern int g_trCount;

// The hardware threads this process may run on (its CPU affinity, where the
// system tells it), at least 1; read again on every call.
int TrHardwareThreads();

// Starts one worker thread. A refusal of the system arrives as
// std::system_error; tests put in a starter that refuses on demand.
using TrThreadStarter = std::thread (*)(void (*body)(void*), void* arg);
std::thread TrStartThread(void (*body)(void*), void* arg);
extern TrThreadStarter g_trThreadStarter;

template <class V>
inline void TrJoinList(DynamicArray<V>& list, const DynamicArray<V>& part)
{
    ::AddArrayToArray(list.m_array, list.m_count, list.m_count_mem, part.m_array, part.m_count, part.m_count_mem);
}

template <class V>
inline void TrJoinList(Container<V>& list, Container<V>& part)
{
    MoveCont(list, part);
}

template <class T>
class TrEvalClass {
public:
    // thread_count -1 chooses the count: the calling thread alone up to the
    // object's serial limit, else one thread per usable hardware thread.
    // Returns when every result is in the object's own list.
    TrEvalClass(T* object, int thread_count)
    {
        ASRT(g_trI==-1);
        if (thread_count == -1) {
            const int n = object->CountTR();
            if (n <= object->SerialLimitTR()) {
                g_trCount = 1;
                object->EvalTR(Interval(0, n));
                return;
            }
            thread_count = TrHardwareThreads();
        }
        ASRT(thread_count>=1);
        g_trCount = thread_count;
        if (thread_count == 1) {
            object->EvalTR(Interval(0, object->CountTR()));
            return;
        }
        auto& lists = object->ThreadListsTR();
        AllocContNew(lists.m_array, lists.m_count, lists.m_count_mem, thread_count);
        // In integers: a float quotient rounds counts above 2^24, and the
        // last items would fall behind the last chunk.
        const int core_incr =
            static_cast<int>((static_cast<std::int64_t>(object->CountTR()) + thread_count - 1) / thread_count);
        ASRT(core_incr>0);
        RunChunks(object, thread_count, core_incr);
        auto& list = object->ListTR();
        for (int i = 0; i < lists.Count(); i++)
            TrJoinList(list, lists.GetM(i));
    }

    static void WorkerMain(T* context, int j, Interval range)
    {
        g_trI = j;
        context->EvalTR(range);
    }

private:
    struct Work {
        T* context;
        int j;
        Interval range;
    };

    static void WorkerBody(void* work)
    {
        const Work* w = static_cast<const Work*>(work);
        WorkerMain(w->context, w->j, w->range);
    }

    static void RunChunks(T* object, int thread_count, int core_incr)
    {
        // Room for every thread at once, so no thread object is ever moved.
        std::thread* threads = AllocItems<std::thread>(thread_count);
        Work* work = AllocItems<Work>(thread_count);
        int started = 0;
        bool can_start = true;
        for (int j = 0; j < thread_count; j++) {
            const int count = object->CountTR();
            if (static_cast<std::int64_t>(j) * core_incr >= count)
                break;
            Interval range(j * core_incr, core_incr);
            range.ClampCountEnd(count);
            if (can_start) {
                new (work + j) Work{object, j, range};
                try {
                    new (threads + started) std::thread(g_trThreadStarter(&WorkerBody, work + j));
                    started++;
                    continue;
                } catch (const std::system_error&) {
                    can_start = false;
                }
            }
            // The system refused a thread: this chunk and every later one run
            // here, each into its own list, so the join keeps the item order.
            g_trI = j;
            object->EvalTR(range);
            g_trI = -1;
        }
        for (int i = 0; i < started; i++) {
            threads[i].join();
            threads[i].~thread();
        }
        std::free(static_cast<void*>(threads));
        std::free(static_cast<void*>(work));
    }
};
