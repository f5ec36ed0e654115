// Checks the layer rule of the source tree: no library includes or links one above it in the
// "Layers" table of docs/architecture.md, and each lists the libraries it includes.
//   rushfire-layer-check [--root DIR] [--table FILE]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/layers/LayerRules.h"

// Returns 0 when the tree keeps the rule, 1 when there are violations, and 2 when the check could
// not be made: an unknown option, an unreadable table or a faulty one. Violations and the summary
// go to the standard output, the other troubles to the error output.
int main(int argc, char** argv) {
    std::filesystem::path root = ".";
    std::filesystem::path tableFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option without its value, such as "--root" as the last word, fails the count test and
        // ends up in the unknown-option branch.
        if ((a == "--root" || a == "--table") && i + 1 < argc) {
            (a == "--root" ? root : tableFile) = argv[++i];
        } else if (a == "--help") {
            std::cout << "usage: rushfire-layer-check [--root DIR] [--table FILE]\n"
                         "Checks that no library under DIR/src includes or links one above it in the layer\n"
                         "table (default DIR/docs/architecture.md) and that each lists what it includes.\n";
            return 0;
        } else {
            std::cerr << "rushfire-layer-check: unknown option " << a << " (see --help)\n";
            return 2;
        }
    }
    // Worked out after the loop, so the default follows --root wherever it stands.
    if (tableFile.empty()) tableFile = root / "docs" / "architecture.md";
    std::ifstream in(tableFile);
    if (!in) {
        std::cerr << "rushfire-layer-check: cannot read " << tableFile.string() << "\n";
        return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    layers::TableParse parsed = layers::ParseTable(ss.str(), tableFile.string());
    for (const std::string& e : parsed.errors) std::cerr << e << "\n";
    // Faulty rows are missing from the parsed table, so checking against it would report their
    // files as placed nowhere.
    if (!parsed.errors.empty()) return 2;
    auto violations = layers::CheckTree(root, parsed.table);
    for (const auto& v : violations) std::cout << layers::Describe(v) << "\n";
    std::cout << "layers: " << parsed.table.layers.size() << " libraries, " << violations.size() << " violations\n";
    return violations.empty() ? 0 : 1;
}
