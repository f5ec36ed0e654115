#pragma once
// Named sorting layers in drawing order. "Default" is layer 0; the game lists its own layers
// once at start-up (back to front), and a name not listed is added at the front (logged).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Replaces the table: names from back to front; the values are their positions minus the
    // position of "Default" (so layers behind Default are negative).
    static void Set(const std::vector<std::string>& backToFront);
    static int Id(std::string_view name);
    static void Reset();
};

}  // namespace engine
