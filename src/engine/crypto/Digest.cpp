#include "engine/crypto/Digest.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Fetched once and kept for the process: the name lookup in the providers costs more than
// hashing a short text.
const EVP_MD* Fetched(const char* name, const EVP_MD* fallback) {
    EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
    return md != nullptr ? md : fallback;
}

std::string DigestHex(const EVP_MD* md, const char* name, ByteView bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!md || EVP_Digest(bytes.data(), bytes.size(), out, &size, md, nullptr) != 1) {
        ERR_clear_error();
        Log::Error(std::string(name) + " digest failed");
        return {};
    }
    return HexLower(ByteView(out, size));
}

}  // namespace

std::string Md5Hex(ByteView bytes) {
    static const EVP_MD* const md = Fetched("MD5", EVP_md5());
    return DigestHex(md, "MD5", bytes);
}
std::string Sha256Hex(ByteView bytes) {
    static const EVP_MD* const md = Fetched("SHA256", EVP_sha256());
    return DigestHex(md, "SHA-256", bytes);
}

}  // namespace engine
