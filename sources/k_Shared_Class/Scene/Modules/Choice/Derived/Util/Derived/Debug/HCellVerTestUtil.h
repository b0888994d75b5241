// HCellVerTestUtil: the hidden utility "Debug Tools", which checks that the
// object classes still read what earlier versions wrote. The sample tree
// holds one folder per version with one sample file per object class; a run
// writes the current version's samples, reads every sample of every folder
// back, reports the outcome in one message box and lists each failed sample
// in the log beside the tree. It edits no object and has no tool.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "_KTL_/Data_Structures/Arrays/String/Derived/Path.h"

class HCellVerTestUtil : public Util {
    CELL_HEAD_CLASS(HCellVerTestUtil, Util)

    TAGS_BLOCK(Choice)
    TAG_GROUP_OVERRIDE(1186, Base, Pan, NumPanel)
    TAGS_BLOCK_END(1186)

    // The folder of the current version's samples, below the sample folder.
    static constexpr const char* kVersionFolder = "2018.31 c4d";
    static constexpr const char* kLogName = "HCellVerTest.log";

    HCellVerTestUtil();

    bool IsTool() const override { return false; }
    // The utility at level 0 and the option tree at level 1; the template.
    void IniPanel() override;
    // Runs the test on its message; every message gets the empty reply.
    SSlave<Cell> Processing(const Cell& msg) override;

    // Writes the current samples, loads the whole tree, writes the log and
    // reports.
    void ExecuteTest();
    // One sample per object class that can be created, into folder (made
    // when missing); false when any sample could not be exported or written.
    bool WriteSamples(const Path<char>& folder);
    // Imports every sample of folder and of the folders below it; false when
    // any import failed. Every file is read, whatever came before.
    bool LoadSamples(const Path<char>& folder);
    // One sample file as LoadSamples reads each: a file without a chunk, a
    // class that is not registered or no object, or a failed import is a
    // failure with its log line.
    bool LoadSample(const char* path);

    // The plug-in data folder below HOME, then "Samples"; never stored.
    static Path<char> SampleFolder();
    // The log of the last run, in the sample folder.
    static Path<char> LogFile();

private:
    void LogFailure(const char* path, std::uint64_t key, const char* version, const char* reason);
    // Replaces the log with the lines of this run.
    void WriteLog() const;

    DynamicString<char> m_log;
};

// The message cells of the panel's two buttons.
class HCellVerTestUtil_ExecuteTest : public Cell {
    CELL_HEAD_CLASS(HCellVerTestUtil_ExecuteTest, Cell)
};

class HCellVerTestUtil_OpenLogFile : public Cell {
    CELL_HEAD_CLASS(HCellVerTestUtil_OpenLogFile, Cell)
};
