/*
 * Hashes lists of text pieces and compares the digests as hex text. Known digests first fix the
 * absolute values, then texts cut into pieces are held against the same texts in one piece.
 */
#include "journal/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string hex_of(std::initializer_list<std::string_view> pieces)
{
    ledger::sha256_digest digest{};
    EXPECT_TRUE(ledger::sha256_of(pieces.begin(), pieces.size(), digest));
    // A digest of 32 bytes takes 64 hex digits. write_hex gets only a pointer, so the string must
    // have its full length beforehand.
    std::string hex(64, '?');
    ledger::write_hex(digest, hex.data());
    return hex;
}

// The examples of FIPS 180-4 (as published with the standard).
TEST(Sha256, StandardVectors)
{
    const std::string million(1000000, 'a');
    // The 56-byte message needs a second 64-byte block, since the padding byte and the 8-byte
    // length no longer fit. The million bytes fill 15625 blocks exactly.
    const struct {
        std::string_view message;
        const char* digest;
    } cases[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& row : cases) {
        // Cut to 60 characters, or a failure would print the million.
        SCOPED_TRACE(row.message.substr(0, 60));
        EXPECT_EQ(hex_of({row.message}), row.digest);
    }
}

// Pieces hash as their join, also empty ones, and a digest is never left over from the text before.
TEST(Sha256, PiecesHashAsTheirJoin)
{
    EXPECT_EQ(hex_of({"a", "", "bc"}), hex_of({"abc"}));
    EXPECT_EQ(hex_of({"", ""}), hex_of({""}));
    std::string long_text(1000, 'x');
    EXPECT_EQ(hex_of({std::string_view(long_text).substr(0, 999), "x"}), hex_of({long_text}));
    EXPECT_EQ(hex_of({"abc"}), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
