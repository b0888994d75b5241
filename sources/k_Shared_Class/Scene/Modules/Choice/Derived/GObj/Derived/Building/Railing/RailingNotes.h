// The railing generator's notes: why an element it was asked for was not
// built (a count or a division too large to build). The generator reports no
// errors to the user; the notes of the thread's last builds stay here for
// whoever wants to show or check them, the oldest dropped beyond 64.
#pragma once

#include <string>
#include <vector>

void RailingNote(const std::string& text);
const std::vector<std::string>& RailingNotes();
void ClearRailingNotes();
