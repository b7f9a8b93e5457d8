#pragma once

#include <cstddef>
#include <string>

// A text kept whole in files that can only be rewritten in place, through
// descriptors opened earlier (by a process that may no longer create or
// rename files in their directory): two slot files, and a marker file whose
// first byte, '0' or '1', names the slot that holds the text (an empty
// marker names the first). A new text goes to the other slot, which is
// synced before the marker's one byte turns to it; so a reader, and a
// process killed at any moment, only ever meets the old text or the new one.
// Writers take turns: the caller holds a lock around each replace.
class InPlaceFile {
  public:
    // The descriptors are not owned; each must be open for reading and writing.
    InPlaceFile(int markerFile, int firstSlot, int secondSlot);

    // 0 with the text, at most limit bytes; otherwise the errno, with
    // getFailedStep naming the step.
    int read(std::string* text, std::size_t limit);
    // 0, or the errno of the step that failed.
    int replace(const std::string& text);
    const char* getFailedStep() const;

  private:
    // The slot the marker names (0 or 1), or -1 with the failed step.
    int currentSlot();

    int marker;
    int slots[2];
    const char* failedStep;
};
