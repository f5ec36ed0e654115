#pragma once
// The engine's table of physics layers (up to 32, by name) and of known tags.
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kMaxLayers = 32;
    // Gives the layer a number (the first free one from 8 up, or `preferred` when free).
    // Registering a known name answers its number.
    static int Register(std::string_view name, int preferred = -1);
    // -1 when unknown.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static int Mask(int layer) { return layer >= 0 && layer < kMaxLayers ? (1 << layer) : 0; }
    static void Reset();
};

class Tags {
public:
    static void Register(std::string_view tag);
    static bool Exists(std::string_view tag);
    static void Reset();
};

}  // namespace engine
