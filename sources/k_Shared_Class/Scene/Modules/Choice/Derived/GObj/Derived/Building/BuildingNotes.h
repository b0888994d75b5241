// The building objects' notes: why a build made nothing of what it was asked
// for (a count too large, a size whose coordinates would not be finite). The
// builders report no errors to the user; the notes of the thread's last
// builds stay here for whoever wants to show or check them, the oldest
// dropped beyond 64.
#pragma once

#include <string>
#include <vector>

void BuildingNote(const std::string& text);
const std::vector<std::string>& BuildingNotes();
void ClearBuildingNotes();
