#include "app/ContentVersion.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/crypto/Digest.h"

namespace app {

std::string ContentVersion(const std::filesystem::path& contentFolder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(contentFolder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(std::filesystem::relative(it->path(), contentFolder, ec).generic_string());
    }
    std::sort(files.begin(), files.end());
    // One line per file, its name and its bytes' digest, in name order; the version is the
    // digest of the lines.
    std::string lines;
    for (const std::string& name : files) {
        std::ifstream in(contentFolder / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        lines += name + '\t' + (in.bad() ? std::string("unreadable") : engine::Sha256Hex(bytes)) + '\n';
    }
    return engine::Sha256Hex(lines).substr(0, 16);
}

}  // namespace app
