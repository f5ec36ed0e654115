#pragma once
// The layer rule of the source tree: every library under src/ has a place in one ordered table
// (the "Layers" table of docs/architecture.md, lowest first), and a library may include and link
// only libraries below its own rank. Libraries of one rank are siblings: neither may use the other. The check reads the table from the page itself, so
// the page and the check cannot drift apart: a new library is one new row.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

struct Layer {
    int rank = 0;             // the row's place, 1 at the bottom
    std::string target;       // the CMake target ("engine_core", "gameplay")
    std::string folder;       // relative to the root ("src/engine/core")
};

struct LayerTable {
    std::vector<Layer> layers;
    // The library a source file or an include path belongs to: the longest folder that holds it.
    // `path` is relative to the root ("src/level/Map.cpp") or an include ("level/Map.h", which is
    // read as "src/level/Map.h").
    const Layer* OwnerOfFile(std::string_view path) const;
    const Layer* OwnerOfInclude(std::string_view include) const;
    const Layer* ByTarget(std::string_view target) const;
};

// Reads the table from markdown text: the first table whose header is
// "| rank | library | folder | ... |". An error names the line.
struct TableParse {
    LayerTable table;
    std::vector<std::string> errors;
};
TableParse ParseTable(std::string_view markdown, std::string_view fileName);

struct Violation {
    std::string file;  // relative to the root
    int line = 0;      // 0 when it concerns the whole file
    std::string message;
};

// Checks every .h and .cpp under root/src against the table: an include of a library above the
// including one, or beside it, is a violation, and so is a folder under src/ that the table does not place.
// Each library's CMakeLists.txt is checked too: it must list, in `rushfire_library(... DEPS ...)`
// or target_link_libraries, every library of the project its sources include (its direct
// dependencies), no library above it, and no project library it never includes.
std::vector<Violation> CheckTree(const std::filesystem::path& root, const LayerTable& table);

// One violation per line, "file:line: message".
std::string Describe(const Violation& v);

}  // namespace layers
