// The recording stand-in of the host's system-I/O service, and the factory and
// master scale the host adapter would otherwise provide.
#include "platform/system/RecordingSysIO.h"

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"

namespace {

double s_master_scale = 1.0;

} // namespace

SysIO* CreateSysIO()
{
    return new orbak_platform::RecordingSysIO();
}

double GetMasterScale()
{
    return s_master_scale;
}

namespace orbak_platform {

RecordingSysIO& RecordingSysIO::Installed()
{
    // CreateSysIO above makes every instance of this program.
    return static_cast<RecordingSysIO&>(GetSysIO());
}

void RecordingSysIO::Reset()
{
    m_calls.clear();
    m_questions.clear();
    m_inputs.clear();
    m_selections.clear();
    m_plugin_path.clear();
    m_plugin_path_fails = false;
    m_input.clear();
    m_message_shown = false;
    s_master_scale = 1.0;
}

void RecordingSysIO::AnswerQuestion(bool yes)
{
    m_questions.push_back(yes);
}

void RecordingSysIO::AnswerInput(const char* text)
{
    m_inputs.push_back(text != nullptr ? text : "");
}

void RecordingSysIO::AnswerSelection(const char* path)
{
    m_selections.push_back(std::string(path != nullptr ? path : ""));
}

void RecordingSysIO::CancelSelection()
{
    m_selections.push_back(std::nullopt);
}

void RecordingSysIO::SetPluginPath(const char* path)
{
    m_plugin_path = path != nullptr ? path : "";
}

void RecordingSysIO::SetPluginPathFails(bool fails)
{
    m_plugin_path_fails = fails;
}

void RecordingSysIO::SetMasterScale(double scale)
{
    s_master_scale = scale;
}

double RecordingSysIO::MasterScale()
{
    return s_master_scale;
}

void RecordingSysIO::Record(const char* op, const char* text, const char* detail, int filter)
{
    m_calls.push_back(Call{op, text != nullptr ? text : "", detail != nullptr ? detail : "", filter});
}

void RecordingSysIO::MessageA(const char* headline, const char* detail)
{
    Record("MessageA", headline, detail, -1);
}

void RecordingSysIO::MessageB(const char* headline, const char* detail)
{
    Record("MessageB", headline, detail, -1);
}

void RecordingSysIO::MessageC(const char* headline, const char* detail)
{
    Record("MessageC", headline, detail, -1);
}

bool RecordingSysIO::Question(const char* headline, const char* detail)
{
    Record("Question", headline, detail, -1);
    if (m_questions.empty())
        return false;
    const bool yes = m_questions.front();
    m_questions.pop_front();
    return yes;
}

const char* RecordingSysIO::InputString(const char* start_text)
{
    Record("InputString", start_text, nullptr, -1);
    m_input.clear();
    if (!m_inputs.empty()) {
        m_input = m_inputs.front();
        m_inputs.pop_front();
    }
    return m_input.c_str();
}

bool RecordingSysIO::Select(DynamicString<char>& out)
{
    if (m_selections.empty())
        return false;
    const std::optional<std::string> answer = m_selections.front();
    m_selections.pop_front();
    if (!answer)
        return false;
    out.SetString(answer->c_str());
    return true;
}

bool RecordingSysIO::SelectFileLoad(DynamicString<char>& out, const char* title, int filter)
{
    Record("SelectFileLoad", title, nullptr, filter);
    return Select(out);
}

bool RecordingSysIO::SelectFileSave(DynamicString<char>& out, const char* title, int filter)
{
    Record("SelectFileSave", title, nullptr, filter);
    return Select(out);
}

bool RecordingSysIO::SelectDir(DynamicString<char>& out, const char* title)
{
    Record("SelectDir", title, nullptr, -1);
    return Select(out);
}

bool RecordingSysIO::PluginPath(DynamicString<char>& out)
{
    if (m_plugin_path_fails)
        return false;
    out.SetString(m_plugin_path.c_str());
    return true;
}

const char* RecordingSysIO::HostName() const
{
    return "Cinema 4D";
}

double RecordingSysIO::HostVersion() const
{
    return 21.0;
}

const char* RecordingSysIO::HostShortName() const
{
    return "C4D";
}

} // namespace orbak_platform
