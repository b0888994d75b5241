#include "platform/host/sim/CallRecords.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sim/Host.h"
#include "testing/TempDir.h"

namespace CallRecords_test {

using orbak_host::CallEntry;
using orbak_host::CallRecords;
using orbak_host::Host;
using orbak_host::LogArgs;

std::string Line(const CallEntry& e)
{
    return std::to_string(e.seq) + " " + std::to_string(e.depth) + " " + e.name + "(" + e.args + ")" + (e.result.empty() ? "" : "=" + e.result);
}

std::vector<std::string> Lines(const std::vector<CallEntry>& log)
{
    std::vector<std::string> out;
    for (const CallEntry& e : log)
        out.push_back(Line(e));
    return out;
}

// Every form a number waits in reads back as printf's %g of the number, an
// integer as itself.
TEST(CallRecords, NumbersReadBackAsTheLogWritesThem)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        LogArgs args;
        const char* text;
    } cases[] = {
        {LogArgs(), ""},
        {LogArgs().Number(1).Number(0.5).Number(0).Integer(0), "1, 0.5, 0, 0"},
        {LogArgs().Number(0.1).Number(-0.0).Number(-1000000.0).Number(1e-7), "0.1, -0, -1e+06, 1e-07"},
        // Not floats: 2^24 + 1, one whose float reads otherwise, a large and
        // a small double.
        {LogArgs().Number(16777217).Number(1.000045).Number(1e300).Number(-2.5e-310), "1.67772e+07, 1.00005, 1e+300, -2.5e-310"},
        {LogArgs().Integer(-2147483647 - 1).Integer(2147483647).Number(inf).Number(-inf), "-2147483648, 2147483647, inf, -inf"},
        {LogArgs().Number(1.0 / 3).Number(3).Number(640.5).Number(-7).Number(123456.7).Integer(12).Number(2), "0.333333, 3, 640.5, -7, 123457, 12, 2"},
    };
    CallRecords records;
    std::uint64_t seq = 1;
    for (const auto& c : cases)
        records.AddNumbers(seq++, "call", "", 0, c.args);
    std::vector<CallEntry> log;
    records.WriteOut(log);
    ASSERT_EQ(log.size(), std::size(cases));
    for (std::size_t i = 0; i < log.size(); i++)
        EXPECT_EQ(log[i].args, cases[i].text) << i;
    EXPECT_EQ(records.Count(), 0u);
}

// The host logs number calls and text calls, module calls with their depth
// and results, and marks, in the order they came, whenever the log is read.
TEST(CallRecords, TheHostsLogKeepsItsOrderNumbersDepthsAndResultsWhenReadLate)
{
    Host host;
    host.Log("first", "\"a\"", "true");
    host.LogNumbers("BaseDraw::SetPen", LogArgs().Number(1).Number(0).Number(0).Integer(0));
    {
        Host::ModuleCall call(host, "ToolData::Draw", "1, 2");
        host.LogNumbers("BaseDraw::DrawLine2D", LogArgs().Number(0.25).Number(1).Number(-1e6).Number(3).Number(4).Number(-1e6), "refused");
        const std::uint64_t line = host.LogNumbers("BaseDraw::DrawHandle2D", LogArgs().Number(4).Number(5).Number(-1e6).Integer(2));
        host.SetResult(line, "late");
        call.Result("1");
    }
    host.Mark("step");
    host.LogNumbers("BaseDraw::SetMatrix_Screen", LogArgs());
    host.SetResult(99, "nothing");
    EXPECT_EQ(host.LastMark(), 6u);
    EXPECT_EQ(Lines(host.Calls()), (std::vector<std::string>{
                                       "1 0 first(\"a\")=true",
                                       "2 0 BaseDraw::SetPen(1, 0, 0, 0)",
                                       "3 0 ToolData::Draw(1, 2)=1",
                                       "4 1 BaseDraw::DrawLine2D(0.25, 1, -1e+06, 3, 4, -1e+06)=refused",
                                       "5 1 BaseDraw::DrawHandle2D(4, 5, -1e+06, 2)=late",
                                       "6 0 mark(step)",
                                       "7 0 BaseDraw::SetMatrix_Screen()",
                                   }));
    // Read, the log goes on from where it was.
    EXPECT_EQ(host.LogNumbers("BaseDraw::SetPen", LogArgs().Number(0).Number(0.7).Number(0).Integer(0)), 8u);
    host.Log("last", "");
    host.SetResult(7, "after");
    ASSERT_EQ(host.Calls().size(), 9u);
    EXPECT_EQ(Line(host.Calls()[6]), "7 0 BaseDraw::SetMatrix_Screen()=after");
    EXPECT_EQ(Line(host.Calls()[7]), "8 0 BaseDraw::SetPen(0, 0.7, 0, 0)");
    EXPECT_EQ(Line(host.Calls()[8]), "9 0 last()");
}

// A module call with a quoted text before its numbers (each object's Draw
// of a redraw) reads as its text form would, nested ones with the results
// they were given last, innermost first; a log dropped forgets each step's
// calls at its mark and numbers on.
TEST(CallRecords, QuotedCallsReadAsTextAndADroppedLogForgetsEachStep)
{
    Host host;
    {
        Host::ModuleCall outer(host, "ObjectData::Draw", "Wall", LogArgs().Integer(0));
        {
            Host::ModuleCall inner(host, "ObjectData::Draw", "Wall.1", LogArgs().Integer(2).Number(0.5));
            inner.Result("1");
        }
        Host::ModuleCall again(host, "ObjectData::Draw", "Wall", LogArgs());
        again.Result("2");
        outer.Result("x");
        outer.Result("2");
    }
    host.Log("ObjectData::Draw", "\"Wall\", 2", "2");
    EXPECT_EQ(Lines(host.Calls()), (std::vector<std::string>{
                                       "1 0 ObjectData::Draw(\"Wall\", 0)=2",
                                       "2 1 ObjectData::Draw(\"Wall.1\", 2, 0.5)=1",
                                       "3 1 ObjectData::Draw(\"Wall\")=2",
                                       "4 0 ObjectData::Draw(\"Wall\", 2)=2",
                                   }));
    host.DropLog();
    EXPECT_EQ(host.LogStart(), 4u);
    {
        Host::ModuleCall call(host, "ObjectData::Draw", "Wall", LogArgs().Integer(0));
        host.Mark("inside");
        call.Result("2");
    }
    host.Mark("step");
    EXPECT_EQ(host.LogStart(), 6u);
    EXPECT_EQ(host.LastMark(), 7u);
    host.SetResult(5, "too late");
    host.LogNumbers("BaseDraw::SetPen", LogArgs().Number(1).Integer(0));
    EXPECT_EQ(Lines(host.Calls()), (std::vector<std::string>{"7 0 mark(step)", "8 0 BaseDraw::SetPen(1, 0)"}));
}

// Far more calls than a block holds, of every size, read back in order.
TEST(CallRecords, ManyCallsAcrossBlocksReadBackInOrder)
{
    CallRecords records;
    constexpr int kCalls = 30000;
    for (int i = 0; i < kCalls; i++) {
        LogArgs args;
        for (int k = 0; k <= i % LogArgs::kMax; k++)
            args.Number(i + k / 10.0);
        if (i % 1000 == 999)
            records.AddText({std::uint64_t(i + 1), 1, "text", std::to_string(i), ""});
        else
            records.AddNumbers(std::uint64_t(i + 1), i % 2 ? "odd" : "even", "", i % 3, args);
    }
    records.SetResult(1000, "set");
    std::vector<CallEntry> log;
    records.WriteOut(log);
    ASSERT_EQ(log.size(), std::size_t(kCalls));
    for (int i = 0; i < kCalls; i += 997) {
        const CallEntry& e = log[std::size_t(i)];
        EXPECT_EQ(e.seq, std::uint64_t(i + 1));
        if (i % 1000 == 999) {
            EXPECT_EQ(e.args, std::to_string(i));
            continue;
        }
        EXPECT_EQ(e.name, i % 2 ? "odd" : "even");
        EXPECT_EQ(e.depth, i % 3);
        LogArgs args;
        for (int k = 0; k <= i % LogArgs::kMax; k++)
            args.Number(i + k / 10.0);
        EXPECT_EQ(e.args, args.Text()) << i;
    }
    EXPECT_EQ(log[999].result, "set");
    EXPECT_EQ(log[kCalls - 1].args, std::to_string(kCalls - 1));
}

// Streamed to a file, the log keeps only the calls since the last step's
// mark; the file gets every call in order, results that came late included,
// with the numbers of a log kept whole.
TEST(CallRecords, AStreamedLogWritesOutEachStepAndKeepsTheCallsSinceItsMark)
{
    orbak_testing::TempDir dir;
    Host host;
    ASSERT_TRUE(host.StreamLog(dir.File("calls.log")));
    host.Log("first", "\"a\"", "true");
    {
        Host::ModuleCall call(host, "ToolData::Draw", "1, 2");
        const std::uint64_t line = host.LogNumbers("BaseDraw::DrawHandle2D", LogArgs().Number(4).Integer(2));
        host.SetResult(line, "late");
        call.Result("1");
    }
    host.Mark("step 1");
    EXPECT_EQ(host.LogStart(), 3u);
    host.LogNumbers("BaseDraw::SetPen", LogArgs().Number(1).Integer(0));
    host.Mark("expect", false);
    host.Log("second", "");
    EXPECT_EQ(host.LastMark(), 4u);
    EXPECT_EQ(Lines(host.Calls()), (std::vector<std::string>{"4 0 mark(step 1)", "5 0 BaseDraw::SetPen(1, 0)", "6 0 mark(expect)", "7 0 second()"}));
    host.Mark("step 2");
    EXPECT_EQ(host.LogStart(), 7u);
    EXPECT_EQ(host.LastMark(), 8u);
    host.SetResult(2, "too late");
    host.LogNumbers("BaseDraw::SetMatrix_Screen", LogArgs());
    ASSERT_TRUE(host.FinishLog());
    std::ifstream in(dir.File("calls.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "1 first(\"a\") = true",
                         "2 ToolData::Draw(1, 2) = 1",
                         "3   BaseDraw::DrawHandle2D(4, 2) = late",
                         "4 mark(step 1)",
                         "5 BaseDraw::SetPen(1, 0)",
                         "6 mark(expect)",
                         "7 second()",
                         "8 mark(step 2)",
                         "9 BaseDraw::SetMatrix_Screen()",
                     }));
}

// A process stopped by abort (as an assertion stops it) leaves the file
// with every call logged up to then, those since the last mark included.
TEST(CallRecords, AStreamedLogIsWrittenOutWhenTheProcessAborts)
{
    orbak_testing::TempDir dir;
    const std::string path = dir.File("calls.log");
    EXPECT_DEATH(
        {
            Host host;
            if (host.StreamLog(path)) {
                host.Log("first", "");
                host.Mark("step 1");
                host.LogNumbers("BaseDraw::SetPen", LogArgs().Number(0.25).Integer(3));
                std::abort();
            }
        },
        "");
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"1 first()", "2 mark(step 1)", "3 BaseDraw::SetPen(0.25, 3)"}));
}

} // namespace CallRecords_test
