// A box K0 under a solid box P and a box G0 under K0, their boolean modes switched one at a time in seeded orders:
// after each switch every object's message is the one the same tree gives
// when it is built with those modes from the start. A modifier's note reads
// whether its parent has a mesh of its own, which its parent's mode decides;
// P is in its edit, so that the switches rebuild only what they touch.
#include <map>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace NestedModeNotes_test {

namespace {

using orbak_objcheck::FileContents;

const char* const kNodes[] = {"K0", "G0"};

// Box sizes by the panel's ids; K0 stands on P, G0 lies below K0, apart.
const char* const kSizes[] = {
    "5384 0\nset P 5391 1\nset P 5389 4\nset P 5390 3\nset P 5394 1\n",
    "5384 0\nset K0 5391 1\nset K0 5389 1\nset K0 5390 1\nset K0 5394 1\n",
    "5384 0\nset G0 5391 1\nset G0 5389 0.5\nset G0 5390 0.5\nset G0 5394 -1\n",
};

std::string SetMode(const char* node, int mode)
{
    return std::string("describe ") + node + "\nset " + node + " \"Boolean Mode\" " + std::to_string(mode) + "\n";
}

// The tree in the active document, with the modes given, then evaluated.
std::string Tree(const int (&modes)[2])
{
    std::string s = "add plugin 1037406 P\nadd plugin 1037406 K0 under P\nadd plugin 1037406 G0 under K0\n"
                    "select P\nevaluate\n";
    const char* const all[] = {"P", "K0", "G0"};
    // P taken into its edit, as the choice tool's press on it does.
    for (int i = 0; i < 3; i++)
        s += std::string("describe ") + all[i] + (i == 0 ? "\npress P \"Edit\"" : "") + "\nset " + all[i] + " " + kSizes[i];
    for (int i = 0; i < 2; i++)
        s += SetMode(kNodes[i], modes[i]);
    return s + "evaluate\n";
}

// Each object's message by document and node, from a write's summary.
std::map<std::string, std::map<std::string, std::string>> Messages(const std::string& summary)
{
    std::map<std::string, std::map<std::string, std::string>> out;
    std::string doc;
    std::size_t at = 0;
    while (at < summary.size()) {
        std::size_t end = summary.find('\n', at);
        if (end == std::string::npos)
            end = summary.size();
        const std::string line = summary.substr(at, end - at);
        at = end + 1;
        if (line.rfind("document \"", 0) == 0) {
            doc = line.substr(10, line.find('"', 10) - 10);
            continue;
        }
        const std::size_t plugin = line.find("plugin 1037406 \"");
        if (plugin == std::string::npos)
            continue;
        const std::size_t name = plugin + 16;
        const std::string node = line.substr(name, line.find('"', name) - name);
        const std::size_t message = line.find(" message \"");
        out[doc][node] = message == std::string::npos ? "" : line.substr(message + 10);
    }
    return out;
}

TEST(NestedModeNotes, EachNoteAfterASwitchIsTheOneTheTreeBuiltSoGives)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-nested-mode-notes");
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> node(0, 1), mode(0, 3);
        int modes[2] = {2, 3};
        const std::string out = folder + "/" + std::to_string(seed);
        SCOPED_TRACE(out);
        constexpr int kSteps = 8;
        std::string steps[kSteps];
        // The trees built with each step's modes come first: a switch of
        // documents evaluates the active one's objects anew.
        std::string s = "doc A\nanswer question yes\ncommand 1040105\n", switches;
        for (int k = 0; k < kSteps; k++) {
            const int n = node(rng);
            int m = mode(rng);
            if (m == modes[n])
                m = (m + 1) % 4;
            modes[n] = m;
            steps[k] = std::string(kNodes[n]) + " " + std::to_string(m);
            s += "doc F" + std::to_string(k) + "\n" + Tree(modes);
            switches += SetMode(kNodes[n], m) + "evaluate\nwrite s" + std::to_string(k) + "\n";
        }
        const int first[2] = {2, 3};
        s += "doc A\n" + Tree(first) + switches;
        ASSERT_TRUE(orbak_driverscript::RunDriver(s, out)) << "see " << out << "/driver.txt";
        for (int k = 0; k < kSteps; k++) {
            SCOPED_TRACE("after " + steps[k]);
            const auto messages = Messages(FileContents(out + "/s" + std::to_string(k) + "/summary.txt"));
            const std::string fresh = "F" + std::to_string(k);
            ASSERT_EQ(messages.count("A"), 1u);
            ASSERT_EQ(messages.count(fresh), 1u);
            ASSERT_EQ(messages.at("A").size(), 3u);
            EXPECT_EQ(messages.at("A"), messages.at(fresh));
        }
    }
}

} // namespace

} // namespace NestedModeNotes_test
