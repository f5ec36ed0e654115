#pragma once
// The engine and a fresh profile in a folder of its own, for the survival programs.
#include <string>

namespace survival_bench {

// False when the engine or the profile could not be set up (logged).
bool Start(bool quiet);
void Stop();

}  // namespace survival_bench
