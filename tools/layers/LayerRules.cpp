/*
 * Compares the source tree with the layer table by reading text alone; neither a compiler nor
 * CMake takes part. ParseTable turns the markdown rows into layers, which LayerTable then looks up
 * by folder or by target. CheckTree first goes through the sources and notes which libraries each
 * one includes, then holds the link lists of the CMakeLists.txt files against those notes, so the
 * second pass needs the first to be complete. The Layer pointers handed around point into
 * `layers`, so the table must not change while they are in use.
 */
#include "tools/layers/LayerRules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace layers {

namespace fs = std::filesystem;

namespace {

// The cast matters: isspace is undefined for negative values, which the bytes of non-ASCII text
// can be where char is signed. Text of blanks only gives an empty string.
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// The cells of a markdown table row ("| a | b |" -> {"a", "b"}); empty when it is no row.
std::vector<std::string> Cells(std::string_view line) {
    std::string t = Trim(line);
    // The length test keeps a lone "|" from counting as both the opening and the closing bar.
    if (t.size() < 2 || t.front() != '|' || t.back() != '|') return {};
    std::vector<std::string> out;
    std::string_view body(t);
    body = body.substr(1, body.size() - 2);
    size_t start = 0;
    // Runs one step past the end so that the last cell, which has no bar after it, is closed too.
    // Even "||" therefore gives one empty cell, and an empty result means only "no row".
    for (size_t i = 0; i <= body.size(); ++i) {
        if (i == body.size() || body[i] == '|') {
            std::string cell = Trim(body.substr(start, i - start));
            // Backticks around names are decoration.
            if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`') cell = cell.substr(1, cell.size() - 2);
            out.push_back(cell);
            start = i + 1;
        }
    }
    return out;
}

// Matches whole folder names: "src/engine" holds "src/engine/Log.h", but not "src/engineering/A.h"
// and not itself.
bool Holds(std::string_view folder, std::string_view path) {
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Always gives forward slashes, as the folders in the table have, and resolves "..":
// "src/a/../b/X.h" becomes "src/b/X.h".
std::string Relative(const fs::path& root, const fs::path& p) {
    return fs::relative(p, root).generic_string();
}

// The project targets a CMakeLists.txt links, per target it names: rushfire_library(NAME DEPS ...
// PRIVATE_DEPS ...), add_executable(NAME ...) with target_link_libraries(NAME ...). Comments and
// generator expressions are dropped; `$<TARGET_NAME_IF_EXISTS:x>` counts as x.
struct LinkLine {
    std::string target;
    // Every word after the target that is no keyword, system libraries included; CheckTree picks
    // out those the table knows.
    std::vector<std::string> deps;
};
std::vector<LinkLine> ReadLinkLines(const std::string& text) {
    std::string clean;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Comments go first, since a bracket inside one would end the match below too early. The
        // lines are joined again because a call may span several.
        size_t hash = line.find('#');
        if (hash != std::string::npos) line = line.substr(0, hash);
        clean += line + "\n";
    }
    static const std::regex call(R"((rushfire_library|target_link_libraries)\s*\(([^)]*)\))");
    static const std::regex ifExists(R"(\$<TARGET_NAME_IF_EXISTS:([A-Za-z0-9_]+)>)");
    std::vector<LinkLine> out;
    for (auto it = std::sregex_iterator(clean.begin(), clean.end(), call); it != std::sregex_iterator(); ++it) {
        // Replaced before the split into words: "level DEPS engine_core
        // $<TARGET_NAME_IF_EXISTS:bot>" gives the target level with engine_core and bot. Another
        // generator expression stays as a word and drops out later, as no row has that name.
        std::string args = std::regex_replace((*it)[2].str(), ifExists, "$1");
        std::istringstream words(args);
        LinkLine link;
        words >> link.target;
        for (std::string w; words >> w;) {
            static const std::set<std::string> keywords = {"DEPS", "PRIVATE_DEPS", "PUBLIC", "PRIVATE", "INTERFACE"};
            if (keywords.count(w) == 0) link.deps.push_back(w);
        }
        out.push_back(std::move(link));
    }
    return out;
}

}  // namespace

// All folders that hold the path are beginnings of it, so the longest is the innermost. If two
// rows name the same folder, the first wins; with no match the result is null.
const Layer* LayerTable::OwnerOfFile(std::string_view path) const {
    const Layer* best = nullptr;
    for (const Layer& l : layers)
        if (Holds(l.folder, path) && (best == nullptr || l.folder.size() > best->folder.size())) best = &l;
    return best;
}

const Layer* LayerTable::OwnerOfInclude(std::string_view include) const {
    return OwnerOfFile("src/" + std::string(include));
}

const Layer* LayerTable::ByTarget(std::string_view target) const {
    for (const Layer& l : layers)
        if (l.target == target) return &l;
    return nullptr;
}

// A faulty row adds an error and is left out while reading goes on, so one run shows the faults of
// all rows.
TableParse ParseTable(std::string_view markdown, std::string_view fileName) {
    TableParse out;
    std::istringstream in{std::string(markdown)};
    int lineNo = 0;
    bool inTable = false, found = false;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        std::vector<std::string> cells = Cells(line);
        if (!inTable) {
            if (!found && cells.size() >= 3 && cells[0] == "rank" && cells[1] == "library" && cells[2] == "folder") {
                inTable = found = true;
            }
            continue;
        }
        if (cells.empty()) break;  // the table ended
        // An empty cell needs its own test, because find_first_not_of gives npos for it as well; a
        // row without a rank must go on to the error below.
        if (!cells[0].empty() && cells[0].find_first_not_of("-: ") == std::string::npos) continue;  // the rule
        auto where = std::string(fileName) + ":" + std::to_string(lineNo) + ": ";
        if (cells.size() < 3) {
            out.errors.push_back(where + "a layer row needs a rank, a library and a folder");
            continue;
        }
        Layer l;
        try {
            size_t used = 0;
            l.rank = std::stoi(cells[0], &used);
            // stoi stops at the first character that is no digit: "2a" gives 2 with `used` at 1 of
            // 2 characters, and is refused here. The throw shares the handler with stoi's own
            // errors for text and for numbers too large.
            if (used != cells[0].size() || l.rank < 1) throw std::invalid_argument("rank");
        } catch (const std::exception&) {
            out.errors.push_back(where + "the rank \"" + cells[0] + "\" is not a whole number of 1 or more");
            continue;
        }
        l.target = cells[1];
        // Closing slashes are cut because Holds expects the slash right after the folder's name. A
        // bare "src/" turns into "src" and fails the next test, so no row can claim the whole
        // tree.
        l.folder = cells[2];
        while (!l.folder.empty() && l.folder.back() == '/') l.folder.pop_back();
        if (l.target.empty() || l.folder.rfind("src/", 0) != 0) {
            out.errors.push_back(where + "a layer row names its library and a folder under src/");
            continue;
        }
        if (out.table.ByTarget(l.target) != nullptr) {
            out.errors.push_back(where + "the library " + l.target + " has a row already");
            continue;
        }
        // Compared with the last row that was accepted. Equal ranks pass, as siblings share one.
        if (!out.table.layers.empty() && l.rank < out.table.layers.back().rank) {
            out.errors.push_back(where + "the rows go from the bottom up: rank " + cells[0] + " comes after rank " +
                                 std::to_string(out.table.layers.back().rank));
            continue;
        }
        out.table.layers.push_back(std::move(l));
    }
    if (!found) out.errors.push_back(std::string(fileName) + ": no table with the header | rank | library | folder |");
    return out;
}

std::vector<Violation> CheckTree(const fs::path& root, const LayerTable& table) {
    std::vector<Violation> out;
    // Matches only quoted includes that start their line, so <...> headers and commented-out
    // includes do not count. Preprocessor conditions are not evaluated: an include inside an #if
    // counts.
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    // For each library, the libraries its sources include.
    std::map<std::string, std::set<std::string>> included;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root / "src")) {
        if (!e.is_regular_file()) continue;
        std::string ext = e.path().extension().string();
        if (ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".inl") files.push_back(e.path());
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        std::string rel = Relative(root, p);
        const Layer* own = table.OwnerOfFile(rel);
        if (own == nullptr) {
            out.push_back({rel, 0, "no row of the layer table holds this file's folder"});
            continue;
        }
        std::istringstream in(ReadFile(p));
        int lineNo = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(line, m, includeLine)) continue;
            std::string inc = m[1].str();
            const Layer* to = table.OwnerOfInclude(inc);
            if (to == nullptr) {
                // A path beside the file belongs to the file's own library.
                if (fs::exists(p.parent_path() / inc)) to = table.OwnerOfFile(Relative(root, p.parent_path() / inc));
                // Neither under a folder of the table nor beside the file in one: not a library of
                // the table, so no rule applies.
                if (to == nullptr) continue;
            }
            if (to == own) continue;
            // Noted before the ranks are compared, so a forbidden include still counts as a use
            // when the link lists are checked.
            included[own->target].insert(to->target);
            // From rank 2, an include of rank 3 is reported as above, one of rank 2 as beside, and
            // one of rank 1 passes.
            if (to->rank >= own->rank)
                out.push_back({rel, lineNo,
                               own->target + " (rank " + std::to_string(own->rank) + ") includes \"" + inc + "\" of " +
                                   to->target + " (rank " + std::to_string(to->rank) + "), " +
                                   (to->rank > own->rank ? "a library above it" : "a library beside it")});
        }
    }
    // The link lines of each library's folder.
    for (const Layer& l : table.layers) {
        fs::path lists = root / l.folder / "CMakeLists.txt";
        std::string rel = Relative(root, lists);
        if (!fs::exists(lists)) {
            // A row whose folder does not exist is passed over without a violation.
            if (fs::exists(root / l.folder)) out.push_back({rel, 0, "the library " + l.target + " has no CMakeLists.txt"});
            continue;
        }
        std::set<std::string> linked;
        for (const LinkLine& link : ReadLinkLines(ReadFile(lists))) {
            if (link.target != l.target) {
                // Targets that are not in the table, such as an executable built in the same
                // folder, may link what they like.
                if (table.ByTarget(link.target) != nullptr)
                    out.push_back({rel, 0, "links the library " + link.target + ", which belongs to its own folder"});
                continue;
            }
            for (const std::string& d : link.deps) {
                const Layer* dep = table.ByTarget(d);
                if (dep == nullptr) continue;  // a system library
                linked.insert(d);
                // A library that lists itself passes both tests here, but the last loop reports
                // it, since includes within a library are never noted.
                if (dep->rank > l.rank)
                    out.push_back({rel, 0, l.target + " links " + d + ", a library above it"});
                else if (dep->rank == l.rank && dep != &l)
                    out.push_back({rel, 0, l.target + " links " + d + ", a library beside it"});
            }
        }
        // Both directions are compared: what is included must be listed, and what is listed must
        // be included.
        for (const std::string& d : included[l.target])
            if (linked.count(d) == 0)
                out.push_back({rel, 0, l.target + " includes " + d + " but does not list it among its dependencies"});
        for (const std::string& d : linked)
            if (included[l.target].count(d) == 0)
                out.push_back({rel, 0, l.target + " lists " + d + " but includes nothing of it"});
    }
    return out;
}

std::string Describe(const Violation& v) {
// GCC 12 at -O3 takes the text put in front of a string for an overlapping copy (a false
// -Wrestrict inside std::string's operator+).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    return v.file + (v.line > 0 ? ":" + std::to_string(v.line) : std::string()) + ": " + v.message;
#pragma GCC diagnostic pop
}

}  // namespace layers
