#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingNotes.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"

// The railing's notes are the building objects' notes.
void RailingNote(const std::string& text)
{
    BuildingNote(text);
}

const std::vector<std::string>& RailingNotes()
{
    return BuildingNotes();
}

void ClearRailingNotes()
{
    ClearBuildingNotes();
}
