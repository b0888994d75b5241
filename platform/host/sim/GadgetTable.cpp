// The value gadgets of the panels' dialogs: check boxes ("checkbox") and
// number fields ("number") join the dialog's gadget tree as they are added;
// adds and sets are logged ("GeDialog::..."), and each gadget id keeps the
// last value set, by kind. A Get answers false for a gadget without a value
// of its kind, and when the fault point "gadget value" fails it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <type_traits>

#include "platform/host/sim/Host.h"
#include "platform/host/sim/PanelRecords.h"

namespace orbak_host {

namespace {

Host& H() { return TheHost(); }
std::string S(Int32 v) { return std::to_string(v); }
std::string B(bool v) { return v ? "true" : "false"; }
std::string F(Float v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// The gadget values of every dialog, by handle and id; adding a gadget
// forgets what its id held.
std::map<Int32, GeData>& Values(void* handle)
{
    static std::map<void*, std::map<Int32, GeData>> values;
    return values[handle];
}

template <class T>
Bool Get(void* handle, Int32 id, Int32 type, T* out)
{
    if (H().Fail("gadget value"))
        return false;
    const std::map<Int32, GeData>& values = Values(handle);
    const auto it = values.find(id);
    if (it == values.end() || it->second.GetType() != type)
        return false;
    if constexpr (std::is_same_v<T, Float>)
        *out = it->second.GetFloat();
    else if constexpr (std::is_same_v<T, Bool>)
        *out = it->second.GetInt32() != 0;
    else
        *out = it->second.GetInt32();
    return true;
}

Bool AddCheckbox(void* handle, Int32 id, Int32 flags, Int32 w, Int32 h, const String* name)
{
    const std::string args = S(flags) + ", " + S(w) + ", " + S(h);
    H().Log("GeDialog::AddCheckbox", S(id) + ", " + args + ", \"" + (name ? name->Text() : "") + "\"");
    Values(handle).erase(id);
    return DialogGadgets::Of(handle).Add("checkbox", id, name ? name->Text() : "", args) != nullptr;
}

Bool AddEditNumberArrows(void* handle, Int32 id, Int32 flags, Int32 w, Int32 h)
{
    const std::string args = S(flags) + ", " + S(w) + ", " + S(h);
    H().Log("GeDialog::AddEditNumberArrows", S(id) + ", " + args);
    Values(handle).erase(id);
    return DialogGadgets::Of(handle).Add("number", id, "", args) != nullptr;
}

Bool SetBool(void* handle, Int32 id, Bool value, Bool tristate)
{
    H().Log("GeDialog::SetBool", S(id) + ", " + B(value) + ", " + B(tristate));
    Values(handle)[id] = GeData(static_cast<Int32>(value ? 1 : 0));
    return true;
}

Bool GetBool(void* handle, Int32 id, Bool* out) { return Get(handle, id, DA_LONG, out); }

Bool SetInt32(void* handle, Int32 id, Int32 value, Int32 min, Int32 max, Int32 step, Bool tristate, Int32 min2, Int32 max2)
{
    H().Log("GeDialog::SetInt32", S(id) + ", " + S(value) + ", " + S(min) + ", " + S(max) + ", " + S(step) + ", " + B(tristate) + ", " +
                                      S(min2) + ", " + S(max2));
    Values(handle)[id] = GeData(value);
    return true;
}

Bool GetInt32(void* handle, Int32 id, Int32* out) { return Get(handle, id, DA_LONG, out); }

Bool SetFloat(void* handle, Int32 id, Float value, Float min, Float max, Float step, Int32 format, Float min2, Float max2, Bool quad,
              Bool tristate)
{
    H().Log("GeDialog::SetFloat", S(id) + ", " + F(value) + ", " + F(min) + ", " + F(max) + ", " + F(step) + ", " + S(format) + ", " +
                                      F(min2) + ", " + F(max2) + ", " + B(quad) + ", " + B(tristate));
    Values(handle)[id] = GeData(value);
    return true;
}

Bool GetFloat(void* handle, Int32 id, Float* out) { return Get(handle, id, DA_REAL, out); }

} // namespace

// The driver and tests put a value into a gadget as a user would.
// A number typed into a field the dialog set as an integer stays an integer,
// as the host's field keeps its format: cut to a whole number within the
// Int32 range.
void SetGadgetValue(void* handle, Int32 id, const GeData& value)
{
    std::map<Int32, GeData>& values = Values(handle);
    const auto it = values.find(id);
    if (it != values.end() && it->second.GetType() == DA_LONG && value.GetType() == DA_REAL) {
        const Float v = value.GetFloat();
        const Float whole = std::isnan(v) ? 0 : std::clamp(std::trunc(v), Float(INT32_MIN), Float(INT32_MAX));
        it->second = GeData(static_cast<Int32>(whole));
        return;
    }
    values[id] = value;
}

void FillGadgetTable(OrbakHostTable& t)
{
    t.DialogAddCheckbox = AddCheckbox;
    t.DialogAddEditNumberArrows = AddEditNumberArrows;
    t.DialogSetBool = SetBool;
    t.DialogGetBool = GetBool;
    t.DialogSetInt32 = SetInt32;
    t.DialogGetInt32 = GetInt32;
    t.DialogSetFloat = SetFloat;
    t.DialogGetFloat = GetFloat;
}

} // namespace orbak_host
