// The building objects' notes: why a build made nothing of what it was asked
// for (a count too large, a size whose coordinates would not be finite). The
// builders report no errors to the user; the notes of the thread's last
// builds stay here for whoever wants to show or check them, the oldest
// dropped beyond 64.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

void BuildingNote(const std::string& text);
const std::vector<std::string>& BuildingNotes();
// How many notes the thread has made, dropped and cleared ones too: the notes
// of one build are the last ones made since it started.
std::uint64_t BuildingNotesMade();
void ClearBuildingNotes();
// A number as a note shows it: six significant digits, so that a width of
// 1e308 reads as one.
std::string NoteNumber(double value);
