/*
 * Finds newly pressed keys by comparing snapshots of SDL's keyboard state. Begin takes the first
 * one, and each Poll compares the present state with the last snapshot and then replaces it, so a
 * key held down is reported once.
 */
#include "frontend/settings/KeyCapture.h"

#include <SDL.h>

namespace game {

namespace {

std::vector<unsigned char> KeyboardNow() {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (state == nullptr || count <= 0) return {};
    // The state is copied because SDL owns the array and goes on changing it.
    return std::vector<unsigned char>(state, state + count);
}

}  // namespace

void KeyCapture::Begin() {
    held_ = KeyboardNow();
}

std::optional<std::string> KeyCapture::Poll() {
    std::vector<unsigned char> now = KeyboardNow();
    std::optional<std::string> pressed;
    // The search stops at the lowest new code that has a name. Other keys that went down in the
    // same interval are not reported, as the new snapshot already counts them as held.
    for (size_t code = 0; code < now.size() && !pressed; ++code) {
        const bool was = code < held_.size() && held_[code] != 0;
        if (now[code] == 0 || was) continue;
        const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
        if (name != nullptr && name[0] != '\0') pressed = name;
    }
    held_ = std::move(now);
    return pressed;
}

}  // namespace game
