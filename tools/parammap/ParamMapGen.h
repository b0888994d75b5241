// The parameter table's generator: reads ParamMapTable.txt and writes the
// constant rows of s_param_map_table as C++.
//
// The file, line by line ('#' starts a comment):
//   sequence VERSION FIRST OWNER...   the owners of one shared id sequence
//                                     (5.2507, 2018.1) in id order from FIRST
//   owner NAME KEY R5.2036 R5.2507 R2018.1 RETIRED
//                                     an owner in table order; each R is
//                                     LOW-HIGH/ROWS or ID/ROWS (the lowest
//                                     first id, the highest id used, the row
//                                     count) or "-"; RETIRED counts flag rows
//   row ID COUNT CODE VERSION FLAG "PATH" [switch]
//                                     a row of the owner above; ID "-" takes
//                                     the first free ids (in line order);
//                                     "switch" marks a switch page's row,
//                                     whose ids may repeat on other pages
// Rows the owner line counts and the file lacks are made up as reserved
// rows (code 2, path "#"): 5.2036 one id each, first the range's ends, then
// the lowest free ids; the shared sequences fill every free run, each run
// with at least a seventh of its length in rows, the rest to the runs in
// order at most one row per id, each run's ids split evenly.
#pragma once

#include <string>

// False with "FILE:LINE: why" in error when the file does not describe a
// table that loads as the owner lines say.
bool GenerateParamMapTable(const std::string& text, const std::string& file_name, std::string& cpp,
                           std::string& error);
