#pragma once
// What a run of the program left in a file (its standard output or error), read whole; the file
// is removed.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::remove(path.c_str());
    return ss.str();
}

}  // namespace e2e
