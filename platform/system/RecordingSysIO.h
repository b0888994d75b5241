// The system-I/O service as tests drive it: every dialog and message box is
// recorded, and each answers from a script (a queue per kind of dialog; an
// empty queue answers No, an empty text or a cancel). It also plays the
// document's master scale, which the host would give.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "system/SysIO.h"

namespace orbak_platform {

class RecordingSysIO : public SysIO {
public:
    // One request: op is the operation's name, text the headline, title or
    // start text, detail the detail (empty when none was given).
    struct Call {
        std::string op;
        std::string text;
        std::string detail;
        int filter = -1;
    };

    // The process-wide instance, made when there is none yet.
    static RecordingSysIO& Installed();

    // Forgets the calls and the scripts; the plug-in path becomes empty (and
    // its query successful), the master scale 1 and the message-shown flag
    // false.
    void Reset();

    void AnswerQuestion(bool yes);
    void AnswerInput(const char* text);
    // The next file or folder dialog chooses path, or is cancelled.
    void AnswerSelection(const char* path);
    void CancelSelection();
    void SetPluginPath(const char* path);
    // While set, the plug-in folder query answers false, its path unchanged.
    void SetPluginPathFails(bool fails);
    static void SetMasterScale(double scale);
    static double MasterScale();

    const std::vector<Call>& Calls() const { return m_calls; }

    void MessageA(const char* headline, const char* detail) override;
    void MessageB(const char* headline, const char* detail) override;
    void MessageC(const char* headline, const char* detail) override;
    bool Question(const char* headline, const char* detail) override;
    const char* InputString(const char* start_text) override;
    bool SelectFileLoad(DynamicString<char>& out, const char* title, int filter) override;
    bool SelectFileSave(DynamicString<char>& out, const char* title, int filter) override;
    bool SelectDir(DynamicString<char>& out, const char* title) override;
    bool PluginPath(DynamicString<char>& out) override;
    const char* HostName() const override;
    double HostVersion() const override;
    const char* HostShortName() const override;

private:
    void Record(const char* op, const char* text, const char* detail, int filter);
    bool Select(DynamicString<char>& out);

    std::vector<Call> m_calls;
    std::deque<bool> m_questions;
    std::deque<std::string> m_inputs;
    std::deque<std::optional<std::string> > m_selections;
    std::string m_plugin_path;
    bool m_plugin_path_fails = false;
    std::string m_input;
};

} // namespace orbak_platform
