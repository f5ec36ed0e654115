#pragma once
// The content version: a digest of every file of the content folder a run reads (names and
// bytes), so a recording can tell whether it is replayed with the content it was made with.
// Worked out when asked for, from the folder as it is: only runs that record or replay ask, so
// other runs (and --help) never read the content for it.
#include <filesystem>
#include <string>

namespace app {

// Sixteen lowercase hexadecimal digits; the same folder gives the same text on every machine.
// A file that cannot be read counts by its name alone.
std::string ContentVersion(const std::filesystem::path& contentFolder);

}  // namespace app
