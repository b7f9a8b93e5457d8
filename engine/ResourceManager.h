#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "FaultList.h"
#include "Frame.h"
#include "LineReader.h"
#include "Manager.h"

class Sprite;

inline constexpr int MAX_SPRITES = 10000;
// The most bytes a sprite file may hold: far more than any picture needs.
inline constexpr std::size_t MAX_SPRITE_FILE_BYTES = std::size_t{1024} * 1024;
// What the loader says of a file with no frame, which it loads all the same
// (the file's name is the argument).
inline const char* const NO_FRAME_MESSAGE =
    "ResourceManager::loadSprite(): File '%s' holds no frame";

// Reads sprite files, owns every loaded sprite and hands them out by label.
class ResourceManager final : public Manager {
  public:
    static ResourceManager& getInstance();

    ~ResourceManager() override;
    // Frees every sprite.
    void shutDown() override;

    // Reads the file and adds its sprite under the label; -1 on failure.
    int loadSprite(const std::string& filename, const std::string& label);
    // Why the last load failed: the first fault it logged, as the log has it
    // (cut to the log's line limit). Empty after a load that succeeded.
    std::string getLoadError() const;
    // Every fault the last load logged, with its line: also those of a file
    // that loads in spite of them (a colour that is none of the eight).
    const FaultList& getLoadFaults() const;
    int unloadSprite(const std::string& label);
    // The earliest loaded sprite with the label, or null.
    Sprite* getSprite(const std::string& label) const;

  private:
    ResourceManager();

    int findSprite(const std::string& label) const;

    std::vector<std::unique_ptr<Sprite>> sprites;  // in load order, at most MAX_SPRITES
    std::string loadError;                         // why the last load failed, or empty
};

// The sprite file reader. Each function reads from the file's bytes and
// advances the line counter past every line it reads.

// The value of a tagged header line: digits only, within the range of an
// int; -1 on failure.
int readLineInt(LineReader& file, int* lineNumber, const char* tag);
// The value of a tagged header line, "__ERROR__" on failure.
std::string readLineStr(LineReader& file, int* lineNumber, const char* tag);
// The next frame and its end line, or an empty frame on failure. A row shorter
// than the width is kept as it is.
Frame readFrame(LineReader& file, int* lineNumber, int width, int height);
