#pragma once

#include <string>

// The SHA-256 digest of the bytes (FIPS 180-4), as 64 lower-case hexadecimal
// digits: a fingerprint that no one can make two different files share.
std::string sha256Hex(const std::string& bytes);
