#include "soldier/DevazRun.h"

namespace game {

namespace {
DevazRun*& Installed() {
    static DevazRun* run = nullptr;
    return run;
}
}  // namespace

DevazRun& DevazRun::Current() {
    static DevazRun defaults;
    DevazRun* r = Installed();
    return r != nullptr ? *r : defaults;
}

void DevazRun::SetCurrent(DevazRun* run) {
    Installed() = run;
}

void DevazRun::ClearCurrent(const DevazRun* run) {
    if (Installed() == run) Installed() = nullptr;
}

}  // namespace game
