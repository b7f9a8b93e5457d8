/*
 * Compares sha256Hex() with known digests in lower-case hex, then checks that small changes to a
 * text change its digest.
 */
#include "Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DigestCase {
    const char* what;
    // A std::string keeps its length, so the inputs made of zero bytes are hashed in full instead
    // of ending at the first zero.
    std::string bytes;
    const char* digest;
};

// The standard's examples, and the lengths around a block's end, where the
// padding takes one block or two.
TEST(Sha256, DigestsAreThoseOfTheStandard) {
    // Padding adds at least 9 bytes to the input: 55 bytes make exactly one block of 64, 56 spill
    // into a second, and 64 fill one block and leave the padding to the next.
    const DigestCase cases[] = {
        {"nothing", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"the two-block example", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"a million a", std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {"55 zero bytes: the padding fits", std::string(55, '\0'),
         "02779466cdec163811d078815c633f21901413081449002f24aa3e80f0b88ef7"},
        {"56 zero bytes: it takes a block of its own", std::string(56, '\0'),
         "d4817aa5497628e7c77e6b606107042bbba3130888c5f47a375e6179be789fbb"},
        {"64 zero bytes: a whole block", std::string(64, '\0'),
         "f5a5fd42d16a20302798ef6ed309979b43003d2320d9f0e8ea9831a92759fb4b"},
    };
    for (const DigestCase& c : cases) {
        EXPECT_EQ(sha256Hex(c.bytes), c.digest) << c.what;
    }
}

TEST(Sha256, FilesThatDifferInOneByteDiffer) {
    const std::string level = "sof\nstart\ne e e|\nend\neof\n";
    std::string changed = level;
    // Index 10 is the first 'e' of the third line; the length stays the same, unlike in the longer
    // text below.
    changed[10] = 'f';
    EXPECT_NE(sha256Hex(level), sha256Hex(changed));
    std::string longer = level;
    longer += '\n';
    EXPECT_NE(sha256Hex(level), sha256Hex(longer));
}

}  // namespace
