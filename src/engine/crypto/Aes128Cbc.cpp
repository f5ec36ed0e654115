/*
 * Encrypts and decrypts whole buffers through OpenSSL's EVP interface. Both public functions check
 * their sizes first and then share Run, which differs only in the direction flag. A failed
 * encryption is logged, while a failed decryption just gives none.
 */
#include "engine/crypto/Aes128Cbc.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

bool SizesOk(ByteView key, ByteView iv, const char* what) {
    if (key.size() == kAesKeySize && iv.size() == kAesBlockSize) return true;
    Log::Error(std::string("AES-128-CBC ") + what + ": key and IV must be 16 bytes (got " + std::to_string(key.size()) +
               " and " + std::to_string(iv.size()) + ")");
    return false;
}

struct CipherFree {
    void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};

// Fetched once: the name lookup in the providers costs more than encrypting a record.
const EVP_CIPHER* Aes128Cbc() {
    static const std::unique_ptr<EVP_CIPHER, CipherFree> cipher(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr));
    // Falls back to the built-in cipher object when the fetch gives nothing.
    return cipher ? cipher.get() : EVP_aes_128_cbc();
}

std::optional<Bytes> Run(bool encrypt, ByteView key, ByteView iv, ByteView input) {
    // One context per thread, reset by every init.
    thread_local const std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    // Padding adds 1 to 16 bytes, so one extra block is enough: 16 bytes of plain text become 32,
    // and 20 also become 32.
    Bytes out(input.size() + kAesBlockSize);
    int written = 0;
    int tail = 0;
    // The chain stops at the first failing step. When decrypting, the padding is checked in the
    // final call, so bad padding shows up there.
    const bool ok =
        ctx && EVP_CipherInit_ex2(ctx.get(), Aes128Cbc(), key.data(), iv.data(), encrypt ? 1 : 0, nullptr) == 1 &&
        EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) == 1 &&
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) == 1;
    if (!ok) {
        // Leave nothing behind in OpenSSL's per-thread error queue for the next caller to trip on.
        ERR_clear_error();
        return std::nullopt;
    }
    // Cuts the buffer to what was produced: 32 bytes of cipher text holding 20 of plain text start
    // with a 48-byte buffer and end with 20.
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

}  // namespace

std::optional<Bytes> Aes128CbcEncrypt(ByteView key, ByteView iv, ByteView plain) {
    if (!SizesOk(key, iv, "encrypt")) return std::nullopt;
    auto out = Run(true, key, iv, plain);
    if (!out) Log::Error("AES-128-CBC encrypt failed");
    return out;
}

std::optional<Bytes> Aes128CbcDecrypt(ByteView key, ByteView iv, ByteView cipher) {
    if (!SizesOk(key, iv, "decrypt")) return std::nullopt;
    if (cipher.empty() || cipher.size() % kAesBlockSize != 0) return std::nullopt;
    return Run(false, key, iv, cipher);
}

}  // namespace engine
