#include "engine/crypto/Digest.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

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
    return DigestHex(EVP_md5(), "MD5", bytes);
}
std::string Sha256Hex(ByteView bytes) {
    return DigestHex(EVP_sha256(), "SHA-256", bytes);
}

}  // namespace engine
