/*
 * Derives key bytes from a password and salt with OpenSSL, refusing sizes it cannot take before
 * any work is done.
 */
#include "engine/crypto/Pbkdf2.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>

#include "engine/core/Log.h"

namespace engine {

std::optional<Bytes> Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length) {
    // OpenSSL takes these sizes as int, so larger ones are refused before the casts below could
    // change them.
    if (iterations < 1 || length == 0 || length > INT_MAX || password.size() > INT_MAX || salt.size() > INT_MAX) {
        Log::Error("PBKDF2: needs at least 1 iteration and 1 output byte (got " + std::to_string(iterations) + " and " +
                   std::to_string(length) + ")");
        return std::nullopt;
    }
    Bytes out(length);
    // An empty password still needs a valid pointer.
    static const char kEmpty = 0;
    const char* pass = password.empty() ? &kEmpty : reinterpret_cast<const char*>(password.data());
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                          iterations, EVP_sha1(), static_cast<int>(length), out.data()) != 1) {
        // Empties the thread's OpenSSL error queue, so a later caller does not read this failure
        // as its own.
        ERR_clear_error();
        Log::Error("PBKDF2: derivation failed");
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
