#pragma once
// What every fuzz target shares: the input as text, its JSON, a quiet log, a scratch folder, and
// the stop for a broken promise of the code under test (a round trip that does not come back).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Once per process: the log goes nowhere (RUSHFIRE_FUZZ_LOG=1 keeps it on stderr), and the
// assets folder is the source tree's, for the files the loaders reach by resource path.
void Start();

// The input parsed as the game parses its files, or null when it is not JSON.
std::shared_ptr<const engine::Json> ParseJson(std::string_view text);

// A folder of this process under the system's temporary folder, made on first use and removed
// at exit; the only place a target writes.
const std::filesystem::path& ScratchFolder();

// Writes what was broken and both texts to stderr, then aborts (libFuzzer keeps the input).
[[noreturn]] void Broken(std::string_view what, std::string_view expected = {}, std::string_view actual = {});

}  // namespace fuzz
