// orbak_parammap TABLE.txt OUT.cpp: the build's step that turns the
// parameter table's data file into the module's constant rows.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ParamMapGen.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: orbak_parammap TABLE.txt OUT.cpp\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string cpp;
    std::string error;
    if (!GenerateParamMapTable(text.str(), argv[1], cpp, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << cpp;
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
