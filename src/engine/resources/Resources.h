#pragma once
// Authored content by resource path. A resource path names a file under the assets folder
// without its extension ("JSON/Static Data/static_gun_data", "Devaz/devaz_0"); the first
// extension of its kind that exists wins. Paths never leave the assets folder. Failures are
// logged (or handed to the caller's JsonError) and answer empty; nothing throws.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/JsonError.h"

namespace engine {

using Json = nlohmann::ordered_json;

enum class ResourceKind {
    Text,      // .json, .txt, .tmj
    Template,  // .json
    Image,     // .png, .bmp
    Sound,     // .ogg, .wav
    Stats,     // .json
};

class Resources {
public:
    // The assets folder. Until set, $RUSHFIRE_ASSETS or else "./assets". Setting it clears the caches.
    static void SetRoot(std::filesystem::path dir);
    static const std::filesystem::path& Root();

    // The extensions tried for a kind, in order.
    static const std::vector<std::string>& Extensions(ResourceKind kind);

    // True when the path stays inside the assets folder (no "..", not absolute). Quiet; the
    // other functions log a refused path.
    static bool IsSafePath(std::string_view resourcePath);

    // The file of a resource, or empty when none exists or the path is refused. A path that
    // already carries one of the kind's extensions names that file.
    static std::filesystem::path Resolve(std::string_view resourcePath, ResourceKind kind);
    static bool Exists(std::string_view resourcePath, ResourceKind kind);
    // The resource's file relative to the assets folder ("Gun/gun_uzi.json"), as messages name it;
    // the resource path itself when it does not resolve.
    static std::string DisplayName(std::string_view resourcePath, ResourceKind kind);

    // Whole text of a resource (a leading UTF-8 byte order mark is dropped).
    static std::optional<std::string> LoadText(std::string_view resourcePath, ResourceKind kind = ResourceKind::Text);
    // Parsed JSON of a resource, cached per file. With `error` set, a failure is written there
    // instead of the log.
    static std::shared_ptr<const Json> LoadJsonShared(std::string_view resourcePath,
                                                      ResourceKind kind = ResourceKind::Text,
                                                      JsonError* error = nullptr);
    static std::optional<Json> LoadJson(std::string_view resourcePath, ResourceKind kind = ResourceKind::Text);
    static void ClearCache();

    // Every resource path of the kind under `folder` ("" for all), sorted, without extensions.
    static std::vector<std::string> List(std::string_view folder, ResourceKind kind);
    // Every file under `folder`, relative to the assets folder with its extension, sorted.
    static std::vector<std::string> ListFiles(std::string_view folder);

    // Parses JSON text; `file` names it in the error. Text nested deeper than kMaxJsonNesting
    // is refused before parsing (the library's recursive copies and walks would run out of stack).
    static std::shared_ptr<const Json> ParseJson(std::string_view text, const std::string& file, JsonError* error);
};

// Arrays and objects inside one another deeper than this are refused by every parse of
// authored or stored JSON.
inline constexpr int kMaxJsonNesting = 256;

// "nested deeper than 256 levels" when the brackets of `text` (outside strings) go deeper
// than `limit`; empty otherwise. A cheap scan that does not parse.
std::string JsonNestingFault(std::string_view text, int limit = kMaxJsonNesting);

}  // namespace engine
