// The roof builds' notes: why a roof was left without a mesh (a point that
// would not be finite, a count too large to build). The builds report no
// errors to the user; the notes of the thread's last builds stay here for
// whoever wants to show or check them, the oldest dropped beyond 64.
#pragma once

#include <string>
#include <vector>

void RoofNote(const std::string& text);
const std::vector<std::string>& RoofNotes();
void ClearRoofNotes();
