/*
 * Sorts each named file by its name into key file, level or sprite, runs the matching reader over
 * it and prints the faults that reader collected. Levels and sprites pass through isReadable
 * first, which reports an unreadable or oversized file and ends the check there; key files go
 * straight to readKeyFile. Output from the checks ends in writeFault, which formats one line on
 * the stream given at construction.
 */
#include "program/FileChecker.h"

#include <filesystem>

#include "BoundedFile.h"
#include "Escaping.h"
#include "FaultList.h"
#include "ResourceManager.h"
#include "levels/LevelDescription.h"
#include "levels/LevelReader.h"
#include "program/KeyFile.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const char* const LEVEL_EXTENSION = ".lvl";
const char* const SPRITE_EXTENSION = ".spr";

bool hasExtension(const std::string& file, const char* extension) {
    // The comparison is case-sensitive, so "a.LVL" is no level. A name that is only ".lvl" has no
    // extension by the library's rules and doesn't match either.
    return std::filesystem::path(file).extension() == extension;
}

// The player's file is "keys"; a copy may be "wasd.keys".
const char* const KEY_FILE_NAME = "keys";

bool isKeyFile(const std::string& file) {
    const std::filesystem::path path(file);
    return path.filename() == KEY_FILE_NAME || path.extension() == std::string(".") + KEY_FILE_NAME;
}

}  // namespace

FileChecker::FileChecker(std::FILE* output) : out(output) {}

int FileChecker::check(const std::vector<std::string>& files) {
    // One bad file is enough for a status of 1: good, bad, good gives true, false, false. An empty
    // list gives 0.
    bool allGood = true;
    for (const std::string& file : files) {
        // Every file is checked, also after one with faults.
        allGood = checkFile(file) && allGood;
    }
    std::fflush(out);
    return allGood ? 0 : 1;
}

bool FileChecker::canPlayLevel(const std::string& file) {
    if (!isReadable(file, MAX_LEVEL_FILE_BYTES)) {
        return false;
    }
    LevelReader reader;
    LevelDescription level;
    // Success is the reader's result, not an empty fault list, so a level with tolerated faults
    // still plays and they go unprinted here. checkLevel is stricter.
    if (reader.readFile(file, LevelReader::nameOf(file), placement(), level) == LevelFault::NONE) {
        return true;
    }
    writeFaults(file, reader.getFaults());
    return false;
}

bool FileChecker::checkFile(const std::string& file) {
    const bool level = hasExtension(file, LEVEL_EXTENSION);
    const bool keys = isKeyFile(file);
    if (!level && !keys && !hasExtension(file, SPRITE_EXTENSION)) {
        writeFault(file, 0,
                   std::string("neither a level file (") + LEVEL_EXTENSION + "), a sprite file (" +
                       SPRITE_EXTENSION + ") nor a key file (" + KEY_FILE_NAME + ")");
        return false;
    }
    // The key file's reader says itself why it cannot read one.
    if (keys) {
        return checkKeys(file);
    }
    // The two kinds have different limits; by this point a file that is not a level must be a
    // sprite.
    if (!isReadable(file, level ? MAX_LEVEL_FILE_BYTES : MAX_SPRITE_FILE_BYTES)) {
        return false;
    }
    return level ? checkLevel(file) : checkSprite(file);
}

bool FileChecker::checkKeys(const std::string& file) {
    KeyFileFaults faults;
    readKeyFile(file, &faults);
    for (const FileFault& fault : faults) {
        writeFault(file, fault.line, fault.words);
    }
    return faults.empty();
}

bool FileChecker::checkLevel(const std::string& file) {
    LevelReader reader;
    LevelDescription level;
    // The result is ignored on purpose of the fault list below, where any entry, even one the game
    // would play through, fails the check.
    reader.readFile(file, LevelReader::nameOf(file), placement(), level);
    writeFaults(file, reader.getFaults());
    return reader.getFaults().isEmpty();
}

LevelPlacement FileChecker::placement() const {
    return {LEVEL_FIRST_COLUMN, screens.getRoomForPieces(), screens.getFloorRow()};
}

bool FileChecker::checkSprite(const std::string& file) {
    ResourceManager& resources = ResourceManager::getInstance();
    if (resources.loadSprite(file, CHECKED_SPRITE) == 0) {
        // The sprite was loaded only for its faults. Unloading frees the label, which the next
        // sprite checked uses too.
        resources.unloadSprite(CHECKED_SPRITE);
    }
    writeFaults(file, resources.getLoadFaults());
    return resources.getLoadFaults().isEmpty();
}

bool FileChecker::isReadable(const std::string& file, std::size_t limit) {
    // The bytes are read only to prove that they can be and are then dropped; the level or sprite
    // reader is given the path, not this text.
    BoundedFile source(file, limit);
    std::string bytes;
    if (source.read(&bytes) < 0) {
        writeFault(file, 0, source.getProblem());
        return false;
    }
    return true;
}

void FileChecker::writeFaults(const std::string& file, const FaultList& faults) {
    for (const FileFault& fault : faults.getFaults()) {
        writeFault(file, fault.line, fault.words);
    }
    // The list counts the faults it did not keep, so a long report ends with a line such as
    // "a.lvl: and 7 more faults".
    if (faults.getUnkeptCount() > 0) {
        writeFault(file, 0, "and " + std::to_string(faults.getUnkeptCount()) + " more faults");
    }
}

void FileChecker::writeFault(const std::string& file, int line, const std::string& text) {
    const std::string where =
        line > 0 ? escapeControlBytes(file) + ":" + std::to_string(line) : escapeControlBytes(file);
    std::fprintf(out, "%s: %s\n", where.c_str(), escapeControlBytes(text).c_str());
}
