#include "Scene/Modules/Opt/OptionsIO.h"

// The loader's last step makes the shape-library root.
#include "Scene/Modules/Lib/Lib.h"

template bool ImportOptionsTree<Opt>(SObject<Opt>&, const unsigned char*, std::uint64_t);
template bool LoadOptions<s_C4Options, Opt>(SObject<s_C4Options>&, SObject<Opt>&);
template bool SaveOptions<s_C4Options, Opt>(SObject<s_C4Options>&, SObject<Opt>&);
