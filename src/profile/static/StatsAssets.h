#pragma once
// Loads statistics assets by resource path ("Scriptable Object/Gun/Uzi/gun_uzi_lv3"), once per
// path and class for the whole process. A missing or faulty asset is logged as
// "<file>: <pointer>: <message>" (or handed to `error`) and answers null.
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>

#include "engine/resources/JsonError.h"
#include "profile/static/SO_StatsAsset.h"

namespace game {

class StatsAssets {
public:
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path, engine::JsonError* error = nullptr) {
        auto asset = LoadAs(
            path, typeid(T), [] { return std::make_shared<T>(); }, error);
        return std::static_pointer_cast<const T>(asset);
    }
    // Forgets every cached asset (tests, or after the assets folder changed).
    static void ClearCache();
    static size_t CachedCount();

private:
    using Factory = std::function<std::shared_ptr<SO_StatsAsset>()>;
    static std::shared_ptr<const SO_StatsAsset> LoadAs(std::string_view path, std::type_index type, const Factory& make,
                                                       engine::JsonError* error);
};

}  // namespace game
