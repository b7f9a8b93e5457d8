#pragma once

#include <string>

// The text with every byte that could drive a terminal written as \xNN
// (two lower-case hexadecimal digits): the bytes below 0x20 but the tab,
// 0x7f, and 0x80 to 0x9f (the C1 controls, 0x9b a one-byte CSI on some
// terminals). Text from outside (paths, environment values, file contents)
// passes through it where it is written: the log escapes every message it
// is given, and each writer of lines or text to the terminal escapes what
// it writes.
std::string escapeControlBytes(const std::string& text);
