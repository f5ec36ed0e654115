#pragma once
// Small UTF-8 helpers for typed text: whole characters only, never half a sequence.
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// The code points of `s`; malformed bytes are skipped.
std::vector<char32_t> DecodeUtf8(std::string_view s);
void AppendUtf8(std::string& out, char32_t cp);
size_t CountUtf8(std::string_view s);
// Removes the last whole character.
void PopUtf8(std::string& s);

}  // namespace engine::ui
