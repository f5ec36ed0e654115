#pragma once
// Check texts of the stored profile: lowercase hexadecimal digests of a text's UTF-8 bytes.
#include <string>
#include <string_view>

namespace game {

struct HashHelper {
    static std::string HashMD5(std::string_view text);     // 32 characters
    static std::string HashSHA256(std::string_view text);  // 64 characters
};

}  // namespace game
