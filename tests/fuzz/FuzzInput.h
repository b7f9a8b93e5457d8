#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Writes the fuzzer's input to the file that the reader under test then
// opens; false when it cannot be written.
inline bool writeFuzzInput(const char* file, const std::uint8_t* data, std::size_t size) {
    std::FILE* out = std::fopen(file, "wb");
    if (!out) {
        return false;
    }
    const bool written = std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}
