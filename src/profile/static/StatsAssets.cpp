/*
 * Fills and serves one process-wide cache of parsed statistics assets. Load passes its class as a
 * type index along with a factory; LoadAs returns the cached object or else fetches the JSON, lets
 * a new object read itself from it and stores the result. Failures are reported but not stored, so
 * the next call tries again. The map has no lock, so calls from several threads need one outside.
 */
#include "profile/static/StatsAssets.h"

#include <map>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/JsonReader.h"

namespace game {

namespace {

// The class is part of the key because Load casts the result to T unchecked; one path loaded as
// two classes must give two objects.
struct CacheKey {
    std::string root;
    std::string path;
    std::type_index type;
    bool operator<(const CacheKey& o) const {
        if (root != o.root) return root < o.root;
        if (path != o.path) return path < o.path;
        return type < o.type;
    }
};

std::map<CacheKey, std::shared_ptr<const SO_StatsAsset>>& Cache() {
    static std::map<CacheKey, std::shared_ptr<const SO_StatsAsset>> cache;
    return cache;
}

}  // namespace

// Objects that callers still hold stay alive through their shared_ptr; only the cache's share is
// dropped.
void StatsAssets::ClearCache() {
    Cache().clear();
}
size_t StatsAssets::CachedCount() {
    return Cache().size();
}

std::shared_ptr<const SO_StatsAsset> StatsAssets::LoadAs(std::string_view path, std::type_index type,
                                                         const Factory& make, engine::JsonError* error) {
    // Keyed by the assets folder too, so pointing the game at other assets never serves old ones.
    CacheKey key{engine::Resources::Root().string(), std::string(path), type};
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    engine::JsonError fault;
    auto doc = engine::Resources::LoadJsonShared(path, engine::ResourceKind::Stats, &fault);
    std::shared_ptr<SO_StatsAsset> asset;
    if (doc) {
        engine::JsonReader reader(engine::Resources::DisplayName(path, engine::ResourceKind::Stats));
        asset = make();
        if (!doc->is_object())
            reader.Fail(std::string("expected object, got ") + doc->type_name());
        else
            asset->Read(reader, *doc);
        // One fault discards the whole object, so a half-read asset reaches neither the caller nor
        // the cache.
        if (!reader.ok()) {
            fault = *reader.error();
            asset.reset();
        }
    }
    if (!asset) {
        // A caller that passes error gets the fault and no log line is written here.
        if (error != nullptr)
            *error = std::move(fault);
        else
            engine::Log::Error(engine::FormatJsonError(fault));
        return nullptr;
    }
    cache.emplace(std::move(key), asset);
    return asset;
}

}  // namespace game
