/*
 * Checks the HMAC-SHA1 key derivation against known answers and at the edges of its arguments.
 */
#include "engine/crypto/Pbkdf2.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(Pbkdf2Test, MatchesRfc6070) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view password;
        std::string_view salt;
        int iterations;
        std::size_t length;
        const char* hex;
    };
    // A SHA-1 block gives 20 bytes, so the 25-byte row also covers a second block that is cut
    // short. The last row holds NUL bytes, which the sv literals keep; a plain literal would end
    // at the first one.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"sv, "sa\0lt"sv, 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.password) + " / " + std::to_string(c.iterations));
        auto key = Pbkdf2HmacSha1(AsBytes(c.password), AsBytes(c.salt), c.iterations, c.length);
        ASSERT_TRUE(key);
        EXPECT_EQ(HexLower(*key), c.hex);
    }
}

TEST(Pbkdf2Test, EmptyPasswordWorksAndNonsenseArgumentsAreRefused) {
    auto key = Pbkdf2HmacSha1({}, AsBytes("salt"), 1, 16);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->size(), 16u);

    // The capture starts after the valid call, so the count of 2 stands for one error from each
    // refused call: zero iterations, then zero length.
    LogCapture log;
    EXPECT_FALSE(Pbkdf2HmacSha1(AsBytes("p"), AsBytes("s"), 0, 16));
    EXPECT_FALSE(Pbkdf2HmacSha1(AsBytes("p"), AsBytes("s"), 1, 0));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine
