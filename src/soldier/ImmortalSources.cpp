/*
 * Keeps a separate count of holds for each source.
 */
#include "soldier/ImmortalSources.h"

namespace game {

void ImmortalSources::Hold(ImmortalSource source) {
    auto& c = counts_[static_cast<int>(source)];
    // Stops at 65535, because wrapping to 0 would end the immortality.
    if (c < UINT16_MAX) ++c;
}

void ImmortalSources::Release(ImmortalSource source) {
    auto& c = counts_[static_cast<int>(source)];
    // A release without a hold is ignored; the unsigned count would otherwise wrap to 65535.
    if (c > 0) --c;
}

void ImmortalSources::ReleaseAll(ImmortalSource source) {
    counts_[static_cast<int>(source)] = 0;
}

void ImmortalSources::Clear() {
    for (auto& c : counts_) c = 0;
}

bool ImmortalSources::Holds(ImmortalSource source) const {
    return counts_[static_cast<int>(source)] > 0;
}

bool ImmortalSources::Any() const {
    for (auto c : counts_)
        if (c > 0) return true;
    return false;
}

}  // namespace game
