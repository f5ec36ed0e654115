/*
 * Starts the desktop opener as a child process and supplies a device id and upper-cased text.
 * OpenStore goes through OpenUrl, which leaves the child to a detached waiting thread. GetDeviceId
 * turns to the profile once that is ready, so an id taken earlier can differ from later ones.
 */
#include "frontend/flow/Utility.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "foundation/StaticValue.h"
#include "profile/prefs/ProfileManager.h"

extern char** environ;

namespace game {

std::vector<std::string> Utility::OpenerArguments(std::string_view url) {
    return {kOpener, std::string(url)};
}

bool Utility::OpenUrl(std::string_view url) {
    if (url.empty()) {
        engine::Log::Warning("[Utility] No address to open");
        return false;
    }
    std::vector<std::string> args = OpenerArguments(url);
    // The pointers borrow the strings' buffers, so `args` must stay unchanged until the spawn call
    // returns; the closing null marks the end of the vector.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        engine::Log::Error(std::string("[Utility] Could not start ") + kOpener + ": " + std::strerror(error));
        return false;
    }
    // The opener returns at once; its exit is collected off the game thread.
    std::thread([pid] {
        int status = 0;
        // A signal can break the wait with EINTR, so it is repeated; an uncollected child would
        // stay a zombie.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool Utility::OpenStore() {
    return OpenUrl(StaticValue::storeUrl());
}

std::string Utility::NewDeviceId() {
    std::random_device source;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    // The mask keeps four bits: a draw of 0x2B gives index 11, the digit 'b'.
    for (int i = 0; i < 32; ++i) id.push_back(kDigits[source() & 15u]);
    return id;
}

std::string Utility::GetDeviceId() {
    if (!ProfileManager::IsReady()) {
        static const std::string processId = NewDeviceId();
        return processId;
    }
    UserProfile& p = ProfileManager::userProfile();
    std::string id = p.deviceId;
    if (id.empty()) {
        id = NewDeviceId();
        p.deviceId.Set(id);
        ProfileManager::SaveAll();
    }
    return id;
}

std::string Utility::ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace game
