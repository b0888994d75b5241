#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofNotes.h"

namespace {

std::vector<std::string>& Notes()
{
    thread_local std::vector<std::string> notes;
    return notes;
}

} // namespace

void RoofNote(const std::string& text)
{
    std::vector<std::string>& notes = Notes();
    if (notes.size() >= 64)
        notes.erase(notes.begin());
    notes.push_back(text);
}

const std::vector<std::string>& RoofNotes()
{
    return Notes();
}

void ClearRoofNotes()
{
    Notes().clear();
}
