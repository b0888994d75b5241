#include "C4D/PlatfC4d/C4dSysIO.h"

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Lang/Asrt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/HostCalls.h"

namespace {

// The answer of the last InputString.
DynamicString<char> s_input_string;

String ComposeNotice(const char* text, const char* detail)
{
    String shown(text);
    shown += "\n";
    shown += String(detail);
    return shown;
}

// Copies a host text into out; out becomes empty when the host cannot
// convert it.
void ToCString(const String& text, DynamicString<char>& out)
{
    char* copy = text.GetCStringCopy(STRINGENCODING_UTF8);
    if (copy != nullptr)
        out.SetString(copy);
    else
        out.SetString("");
    DeleteMem(copy);
}

// The one-line input: an edit field and the buttons Ok and Cancel.
class StringDialog : public GeModalDialog {
public:
    explicit StringDialog(const char* start_text) : m_start_text(start_text) {}

    Bool CreateLayout() override
    {
        SetTitle("Enter name");
        GroupBegin(5000, 63, 1, 0, String(), 0, 500, 0);
        AddEditText(5001, 56, 0, 0, 0);
        m_edit_id = 5001;
        SetString(m_edit_id, String(m_start_text));
        GroupBegin(5002, 63, 2, 1, String(), 0, 0, 0);
        AddButton(IDC_OK, 56, 0, 0, "Ok");
        AddButton(IDC_CANCEL, 56, 0, 0, "Cancel");
        GroupEnd();
        GroupEnd();
        return true;
    }

    Bool Command(Int32 id, const BaseContainer&) override
    {
        if (id == IDC_OK)
            GetString(m_edit_id, m_entered);
        return true;
    }

    Bool AskClose() override { return false; }

    const String& Entered() const { return m_entered; }

private:
    const char* m_start_text;
    Int32 m_edit_id = 0;
    String m_entered;
};

bool Select(DynamicString<char>& out, const char* title, Int32 mode)
{
    Filename name;
    if (!name.FileSelect(0, mode, String(title)))
        return false;
    ToCString(name.GetString(), out);
    return true;
}

} // namespace

SysIO* CreateSysIO()
{
    return new C4dSysIO();
}

// The host form of the document unit, beside the host form of the service:
// the recording stand-in replaces both together.
double GetMasterScale()
{
    UnitScaleData* data = GetDocumentUnitScaleData(GetActiveDocument());
    Float scale = 1.0;
    Int32 unit = 0;
    data->GetUnitScale(scale, unit);
    FreeUnitScaleData(data);
    static constexpr double kMetres[] = {1000.0, 1.0, 0.01, 0.001, 0.000001, 0.000000001, 1609.344, 0.9144, 0.3048, 0.0254};
    if (unit < 1 || unit > 10)
        ASRT("Invalid document unit!" && false);
    return scale * kMetres[unit - 1];
}

void C4dSysIO::MessageA(const char* text, const char* detail)
{
    MessageDialog(ComposeNotice(text, detail));
}

void C4dSysIO::MessageB(const char* text, const char* detail)
{
    MessageDialog(ComposeNotice(text, detail));
}

void C4dSysIO::MessageC(const char* text, const char* detail)
{
    MessageDialog(ComposeNotice(text, detail));
}

bool C4dSysIO::Question(const char* text, const char* detail)
{
    return QuestionDialog(ComposeNotice(text, detail));
}

const char* C4dSysIO::InputString(const char* start_text)
{
    {
        StringDialog dialog(start_text);
        dialog.Open(-1, -1, 0, 0, false);
        ToCString(dialog.Entered(), s_input_string);
    }
    return s_input_string.IsEmpty() ? "" : s_input_string.String();
}

bool C4dSysIO::SelectFileLoad(DynamicString<char>& out, const char* title, int)
{
    return Select(out, title, 0);
}

bool C4dSysIO::SelectFileSave(DynamicString<char>& out, const char* title, int)
{
    return Select(out, title, 1);
}

bool C4dSysIO::SelectDir(DynamicString<char>& out, const char* title)
{
    return Select(out, title, 2);
}

bool C4dSysIO::ColorDialog(Vec3<double>&)
{
    ASRT(false);
    return false;
}

bool C4dSysIO::PluginPath(DynamicString<char>& out)
{
    ToCString(GeGetPluginPath().GetString(), out);
    return true;
}

const char* C4dSysIO::HostName() const
{
    return "Cinema 4D";
}

double C4dSysIO::HostVersion() const
{
    return OrbakHost().api_version / 1000.0;
}

const char* C4dSysIO::HostShortName() const
{
    return "C4D";
}
