// Seed writers: the fuzz targets' seed inputs are made from the fixtures of
// the tests, by writers that live beside those tests but are not tests. An
// area's test binary runs its writers, and nothing else, when it is started
// with --make_seeds=FOLDER (fuzz/make-seeds does so for every area); started
// otherwise it does not even list them, so that no registered test is a
// writer that passes whatever happens.
//
//     ORBAK_SEED_WRITER(Name) { WriteSeeds(SeedFolder("Target"), {...}); }
//     ORBAK_SEED_WRITER_F(Fixture, Name) { ... the fixture's members ... }
//
// A writer's body runs as a test body under the suite name "Seeds": its
// assertions report, and a failed one fails the run.
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace orbak_testing {

struct SeedWriter {
    const char* m_name;
    const char* m_file;
    int m_line;
    ::testing::Test* (*m_make)();
};

// Adds a writer to the binary's list; answers nothing useful.
int AddSeedWriter(const SeedWriter& writer);

// Run by the test main: when argv holds --make_seeds=FOLDER, takes it out,
// registers every writer as a test of the suite "Seeds" and answers true.
bool TakeSeedWriters(int& argc, char** argv);

// The folder of one target's seeds below the folder given with --make_seeds,
// made when missing.
std::string SeedFolder(const char* target);

} // namespace orbak_testing

#define ORBAK_SEED_WRITER_F(Fixture, Name)                                                                         \
    class Name##_SeedWriter : public Fixture {                                                                     \
    public:                                                                                                        \
        void TestBody() override;                                                                                  \
    };                                                                                                             \
    [[maybe_unused]] const int Name##_seed_writer = ::orbak_testing::AddSeedWriter(                                \
        {#Name, __FILE__, __LINE__, []() -> ::testing::Test* { return new Name##_SeedWriter; }});                  \
    void Name##_SeedWriter::TestBody()

#define ORBAK_SEED_WRITER(Name) ORBAK_SEED_WRITER_F(::testing::Test, Name)
