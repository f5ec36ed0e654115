#pragma once
// Helpers the screens share: opening the store page with the desktop's opener, the device's id,
// and upper-cased texts for dialogs.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Utility {
public:
    // The desktop's program that opens an address in the browser or store.
    static constexpr const char* kOpener = "xdg-open";

    // Opens StaticValue::storeUrl(). False when the opener could not be started (logged).
    static bool OpenStore();
    // Starts the opener on `url` as its own process: the argument vector goes to the program
    // directly, never through a shell.
    static bool OpenUrl(std::string_view url);
    // The argument vector OpenUrl starts: the opener, then the address as one argument.
    static std::vector<std::string> OpenerArguments(std::string_view url);

    // This installation's id: random, made on first use and kept with the profile (without a
    // profile, one id for the process).
    static std::string GetDeviceId();
    // 32 hexadecimal digits from the system's random source.
    static std::string NewDeviceId();

    // ASCII letters upper-cased; other bytes (UTF-8 included) are left as they are.
    static std::string ToUpper(std::string_view text);
};

}  // namespace game
