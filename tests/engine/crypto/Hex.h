#pragma once
// Hex text -> bytes, for writing known answers in tests.
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace engine::test {

inline Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

}  // namespace engine::test
