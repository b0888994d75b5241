// The options files of the process-wide record and option tree: the system
// layer's readers and writers (system/OptionsIO_templates.h), made once, in
// OptionsIO.cpp, for the options record and Opt.
//
// Start-up puts a new record into g_c4options and a new Opt into g_opt, then
// calls LoadOptions(g_c4options, g_opt); shut-down calls
// SaveOptions(g_c4options, g_opt) and then deletes the shape-library root, the
// tree and the record, in that order. Tools and utilities save after a drag.
#pragma once

#include <cstdint>

#include "C4D/Legacy/Options/C4Options.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/OptionsIO_templates.h"

extern template bool ImportOptionsTree<Opt>(SObject<Opt>&, const unsigned char*, std::uint64_t);
extern template bool LoadOptions<s_C4Options, Opt>(SObject<s_C4Options>&, SObject<Opt>&);
extern template bool SaveOptions<s_C4Options, Opt>(SObject<s_C4Options>&, SObject<Opt>&);
