/*
 * Turns resource paths into files under one root folder and hands back their text or parsed JSON.
 * Clean normalises a path, Resolve tries the extensions of its kind, and the loaders read the file
 * found. Found files and parsed documents are kept in two maps of one process-wide State, which
 * SetRoot and ClearCache empty. A failed load is reported once, to the caller's JsonError where
 * one is given and otherwise to the log. The listing functions walk the disk on each call and use
 * neither map.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
struct State {
    std::optional<fs::path> root;
    std::map<std::string, fs::path, std::less<>> resolved;                 // kind digit + clean path -> file
    // Keyed by file and not by resource path, so a Text and a Template request that resolve to the
    // same .json share one parse.
    std::map<std::string, std::shared_ptr<const Json>, std::less<>> json;  // file -> document
};
// Kept until the process ends and never torn down: freeing every cached document at exit costs
// the program's exit about a millisecond and gives nothing back.
State& S() {
    static State* s = new State;
    return *s;
}

const char* KindName(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text:
            return "text";
        case ResourceKind::Template:
            return "template";
        case ResourceKind::Image:
            return "image";
        case ResourceKind::Sound:
            return "sound";
        case ResourceKind::Stats:
            return "stats";
    }
    return "?";
}

// Normalises a resource path to "a/b/c", refusing anything that could leave the assets folder.
// Authored content names these paths, so a refusal is a content fault worth logging.
std::optional<std::string> Clean(std::string_view path, bool quiet = false) {
    auto refuse = [&](const char* why) {
        if (!quiet) Log::Error("Resources: refused resource path \"" + std::string(path) + "\": " + why);
        return std::nullopt;
    };
    if (path.find('\0') != std::string_view::npos) return refuse("it contains a NUL character");
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return refuse("absolute paths are not allowed");
    if (path.size() >= 2 && path[1] == ':') return refuse("absolute paths are not allowed");
    std::string out;
    size_t start = 0;
    // With <= a path that ends in a separator yields one last empty segment, which is skipped;
    // substr accepts a start equal to the size. The path "a//./b\c" splits into "a", "", ".", "b"
    // and "c" and comes out as "a/b/c", so different spellings share one cache key.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        // A ".." is refused even where the path would stay inside, as in "a/../b", so no depth has
        // to be tracked.
        if (segment == "..") return refuse("it leaves the assets folder");
        if (!segment.empty() && segment != ".") {
            if (!out.empty()) out += '/';
            out += segment;
        }
        start = end + 1;
    }
    if (out.empty()) return refuse("it names no file");
    return out;
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool HasExtensionOf(std::string_view clean, ResourceKind kind) {
    for (const auto& ext : Resources::Extensions(kind))
        if (clean.size() > ext.size() && clean.ends_with(ext)) return true;
    return false;
}

// The whole file in one read of its size (a stream copy through a string buffer costs more than
// the parse of a small file).
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string out(static_cast<size_t>(size), '\0');
    in.seekg(0);
    // An empty file skips the read and answers empty text, which callers can tell from the nullopt
    // of a failed read.
    if (size > 0 && !in.read(out.data(), size)) return std::nullopt;
    if (out.starts_with("\xEF\xBB\xBF")) out.erase(0, 3);
    return out;
}

// Delivers a failure to one place only: a caller that passes an error gets no log line and must
// pass the message on itself.
void Report(JsonError* error, JsonError e) {
    if (error != nullptr)
        *error = std::move(e);
    else
        Log::Error(FormatJsonError(e));
}
}  // namespace

void Resources::SetRoot(fs::path dir) {
    S().root = std::move(dir);
    ClearCache();
}

const fs::path& Resources::Root() {
    auto& s = S();
    if (!s.root) {
        const char* env = std::getenv("RUSHFIRE_ASSETS");
        s.root = fs::path(env != nullptr && *env != '\0' ? env : "./assets");
    }
    return *s.root;
}

// The order is the priority in Resolve: a Text path that has both a .json and a .txt file answers
// the .json.
const std::vector<std::string>& Resources::Extensions(ResourceKind kind) {
    static const std::vector<std::string> text{".json", ".txt", ".tmj"};
    static const std::vector<std::string> json{".json"};
    static const std::vector<std::string> image{".png", ".bmp"};
    static const std::vector<std::string> sound{".ogg", ".wav"};
    switch (kind) {
        case ResourceKind::Text:
            return text;
        case ResourceKind::Image:
            return image;
        case ResourceKind::Sound:
            return sound;
        case ResourceKind::Template:
        case ResourceKind::Stats:
            return json;
    }
    return json;
}

bool Resources::IsSafePath(std::string_view resourcePath) {
    return Clean(resourcePath, true).has_value();
}

fs::path Resources::Resolve(std::string_view resourcePath, ResourceKind kind) {
    std::optional<std::string> clean = Clean(resourcePath);
    if (!clean) return {};
    auto& s = S();
    // The kind belongs in the key because one path can name different files: "Devaz/devaz_0" may
    // be a .png as an Image and an .ogg as a Sound. The Image key is "2Devaz/devaz_0".
    std::string key = std::to_string(static_cast<int>(kind)) + *clean;
    // A remembered file is not looked for on disk again, so its removal goes unnoticed here until
    // ClearCache.
    if (auto it = s.resolved.find(key); it != s.resolved.end()) return it->second;
    fs::path found;
    // Extensions are appended before the path is tried as written: as Text, "a.json" looks for
    // "a.json.json", "a.json.txt" and "a.json.tmj", and only then for "a.json" itself.
    for (const auto& ext : Extensions(kind)) {
        fs::path candidate = Root() / (*clean + ext);
        if (IsFile(candidate)) {
            found = std::move(candidate);
            break;
        }
    }
    if (found.empty() && HasExtensionOf(*clean, kind) && IsFile(Root() / *clean)) found = Root() / *clean;
    // Only hits are remembered: content tools may add files while the game runs.
    if (!found.empty()) s.resolved.emplace(std::move(key), found);
    return found;
}

bool Resources::Exists(std::string_view resourcePath, ResourceKind kind) {
    return !Resolve(resourcePath, kind).empty();
}

std::string Resources::DisplayName(std::string_view resourcePath, ResourceKind kind) {
    fs::path file = Resolve(resourcePath, kind);
    if (file.empty()) return std::string(resourcePath);
    fs::path relative = file.lexically_relative(Root());
    return relative.empty() ? file.generic_string() : relative.generic_string();
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath, ResourceKind kind) {
    // Checked here as well as in Resolve, so that a refused path is not reported a second time as
    // a missing resource.
    if (!Clean(resourcePath)) return std::nullopt;  // logged
    fs::path file = Resolve(resourcePath, kind);
    if (file.empty()) {
        Log::Error(std::string("Resources: no ") + KindName(kind) + " resource \"" + std::string(resourcePath) +
                   "\" under " + Root().string());
        return std::nullopt;
    }
    std::optional<std::string> text = ReadFile(file);
    if (!text) Log::Error("Resources: cannot read " + file.string());
    return text;
}

// Counts the open brackets character by character and gives up at the first one past the limit.
// With a limit of 2, "[[1],[2]]" peaks at 2 and passes, while "[[[" fails at its third bracket.
// Whether the brackets match is left to the parser.
std::string JsonNestingFault(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // A backslash covers just the one character after it, so the quote in \" stays inside
            // the string, while the one in \\" ends it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return "nested deeper than " + std::to_string(limit) + " levels";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

std::shared_ptr<const Json> Resources::ParseJson(std::string_view text, const std::string& file, JsonError* error) {
    if (std::string fault = JsonNestingFault(text); !fault.empty()) {
        Report(error, {file, "", std::move(fault)});
        return nullptr;
    }
    try {
        return std::make_shared<const Json>(Json::parse(text.begin(), text.end()));
    } catch (const std::exception& e) {
        // The library's message carries the line and column (or byte) of the fault.
        Report(error, JsonErrorFromException(file, "", e));
        return nullptr;
    }
}

std::shared_ptr<const Json> Resources::LoadJsonShared(std::string_view resourcePath, ResourceKind kind,
                                                      JsonError* error) {
    if (!Clean(resourcePath, error != nullptr)) {
        if (error != nullptr) *error = {std::string(resourcePath), "", "not a path inside the assets folder"};
        return nullptr;
    }
    fs::path file = Resolve(resourcePath, kind);
    if (file.empty()) {
        Report(error, {std::string(resourcePath), "",
                       std::string("no ") + KindName(kind) + " resource under " + Root().string()});
        return nullptr;
    }
    auto& s = S();
    std::string key = file.string();
    // A hit is returned without reading the file, so edits on disk show only after ClearCache.
    if (auto it = s.json.find(key); it != s.json.end()) return it->second;
    std::string name = DisplayName(resourcePath, kind);
    std::optional<std::string> text = ReadFile(file);
    if (!text) {
        Report(error, {name, "", "cannot read the file"});
        return nullptr;
    }
    std::shared_ptr<const Json> doc = ParseJson(*text, name, error);
    // Failures are not remembered: the next call reads the file again, and reports again if it is
    // still bad.
    if (doc) s.json.emplace(std::move(key), doc);
    return doc;
}

std::optional<Json> Resources::LoadJson(std::string_view resourcePath, ResourceKind kind) {
    std::shared_ptr<const Json> doc = LoadJsonShared(resourcePath, kind);
    if (!doc) return std::nullopt;
    // A deep copy, which the caller may change without touching the cached document;
    // LoadJsonShared avoids that cost.
    return *doc;
}

// Documents already handed out stay alive through their shared_ptr; a later load parses the file
// again and gives a different object.
void Resources::ClearCache() {
    S().resolved.clear();
    S().json.clear();
}

std::vector<std::string> Resources::ListFiles(std::string_view folder) {
    std::vector<std::string> out;
    fs::path base = Root();
    if (!folder.empty()) {
        std::optional<std::string> clean = Clean(folder);
        if (!clean) return out;
        base /= *clean;
    }
    std::error_code ec;
    // The error_code forms do not throw on a missing folder: ec is set, the loop does not start
    // and the list stays empty. Folders are not listed themselves, but increment still descends
    // into them.
    fs::recursive_directory_iterator it(base, fs::directory_options::follow_directory_symlink, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        out.push_back(it->path().lexically_relative(Root()).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Resources::List(std::string_view folder, ResourceKind kind) {
    // The set sorts the paths and merges duplicates: "X.json" and "X.txt" are both Text and are
    // listed as one "X".
    std::set<std::string> paths;
    for (const std::string& file : ListFiles(folder)) {
        for (const auto& ext : Extensions(kind)) {
            if (file.size() > ext.size() && file.ends_with(ext)) {
                paths.insert(file.substr(0, file.size() - ext.size()));
                break;
            }
        }
    }
    return {paths.begin(), paths.end()};
}

}  // namespace engine
