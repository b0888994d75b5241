#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"

#include <cstdio>

namespace {

std::vector<std::string>& Notes()
{
    thread_local std::vector<std::string> notes;
    return notes;
}

std::uint64_t& Made()
{
    thread_local std::uint64_t made = 0;
    return made;
}

} // namespace

void BuildingNote(const std::string& text)
{
    std::vector<std::string>& notes = Notes();
    if (notes.size() >= 64)
        notes.erase(notes.begin());
    notes.push_back(text);
    Made()++;
}

std::uint64_t BuildingNotesMade()
{
    return Made();
}

const std::vector<std::string>& BuildingNotes()
{
    return Notes();
}

void ClearBuildingNotes()
{
    Notes().clear();
}

std::string NoteNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
