#pragma once

// How strongly the characters of a picture stand out: dim, normal, or bold,
// the look of everything unless a picture is given another.
enum class Emphasis {
    DIM,
    NORMAL,
    BOLD,
};
