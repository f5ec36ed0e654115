#pragma once
// The engine and a profile in a folder of its own (fresh, or a copy of one that was played), for
// the survival programs.
#include <string>

namespace survival_bench {

// False when the engine or the profile could not be set up (logged).
bool Start(bool quiet, const std::string& profileToCopy = {});
void Stop();

}  // namespace survival_bench
