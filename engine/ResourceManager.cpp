#include "ResourceManager.h"

#include <algorithm>
#include <utility>

#include "BoundedFile.h"
#include "Color.h"
#include "LogManager.h"
#include "Sprite.h"
#include "utility.h"

namespace {

const char* const READ_ERROR = "__ERROR__";

// What the load in progress met: the reason it fails, if it does, and any
// fault it loads in spite of.
FaultList loadFaults;

// The next line without its carriage return, if it has one.
std::string readLine(LineReader& file) {
    std::string line;
    file.next(line);
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

// The text after a tag and its separator; false with the function's message
// when the line lacks the tag or holds nothing else.
bool readTaggedValue(LineReader& file, int* lineNumber, const char* tag, const char* function,
                     std::string* value) {
    const std::string line = readLine(file);
    const std::string tagText(tag);
    bool found = false;
    if (line.find(tagText) == std::string::npos) {
        loadFaults.add(*lineNumber,
                       FaultList::say("expected '%s' and its value, found '%s'", tag, line.c_str()),
                       "%s(): Unable to find tag '%s' on line [%d]", function, tag, *lineNumber);
    } else if (line.size() == tagText.size()) {
        loadFaults.add(*lineNumber, FaultList::say("'%s' has no value", tag),
                       "%s(): Tag '%s' and string on line [%d] are identical", function, tag,
                       *lineNumber);
    } else {
        // The value starts one separator character after the tag's length.
        const std::size_t start = tagText.size() + 1;
        *value = start < line.size() ? line.substr(start) : std::string();
        found = true;
    }
    (*lineNumber)++;
    return found;
}

}  // namespace

int readLineInt(LineReader& file, int* lineNumber, const char* tag) {
    std::string value;
    if (!readTaggedValue(file, lineNumber, tag, "readLineInt", &value)) {
        return -1;
    }
    const int line = *lineNumber - 1;
    // Digits (after a minus sign, which the loader refuses on its own) and
    // nothing else: a value that only begins with a number, or has none, is
    // no value at all.
    const std::size_t digits = value.rfind('-', 0) == 0 ? 1 : 0;
    if (value.size() == digits ||
        value.find_first_not_of("0123456789", digits) != std::string::npos) {
        loadFaults.add(line, FaultList::say("%s '%s' is not a number", tag, value.c_str()),
                       "readLineInt(): Value '%s' on line [%d] is not a number", value.c_str(),
                       line);
        return -1;
    }
    int number = 0;
    if (!stringToInt(value, &number)) {
        loadFaults.add(line, FaultList::say("%s '%s' is out of range", tag, value.c_str()),
                       "readLineInt(): Value '%s' on line [%d] is out of range", value.c_str(),
                       line);
        return -1;
    }
    return number;
}

std::string readLineStr(LineReader& file, int* lineNumber, const char* tag) {
    std::string value;
    if (!readTaggedValue(file, lineNumber, tag, "readLineString", &value)) {
        return READ_ERROR;
    }
    return value;
}

namespace {

// The file ended inside a frame: the line it would have needed is none of
// the file's.
Frame endedInFrame(int lineNumber) {
    loadFaults.add(0, "the file ends before all the frames it declares are complete",
                   "readFrame(): Error on line [%d] - End of file reached", lineNumber);
    return Frame();
}

}  // namespace

Frame readFrame(LineReader& file, int* lineNumber, int width, int height) {
    std::string rows;
    bool anyCharacter = false;
    bool shortRowSaid = false;
    for (int row = 1; row <= height; row++) {
        if (file.atEnd()) {
            return endedInFrame(*lineNumber);
        }
        const std::string line = readLine(file);
        // The read after a final line feed finds no line at all.
        if (file.lastReadFailed()) {
            return endedInFrame(*lineNumber);
        }
        const int length = static_cast<int>(line.size());
        anyCharacter = anyCharacter || length > 0;
        if (length > width) {
            loadFaults.add(*lineNumber,
                           FaultList::say("row %d of the frame is %d characters long, more than "
                                          "the width of %d",
                                          row, length, width),
                           "readFrame(): Error on line [%d] - Expected width of [%d] but got [%d]",
                           *lineNumber, width, length);
            LogManager::getInstance().writeLog("readFrame(): Line was '%s'", line.c_str());
            return Frame();
        }
        if (length < width && !shortRowSaid) {
            // Drawn as it is, a short row would pull the rows below it out of
            // place: the cells it lacks show nothing, as the end of a short
            // last row always did. The first of a frame is said.
            shortRowSaid = true;
            loadFaults.add(*lineNumber,
                           FaultList::say("row %d of the frame is %d characters long, less than "
                                          "the width of %d",
                                          row, length, width),
                           "readFrame(): Line [%d] is [%d] characters, short of the width of "
                           "[%d]: the rest is transparent",
                           *lineNumber, length, width);
        }
        rows += line;
        rows.append(static_cast<std::size_t>(width - std::min(length, width)), TRANSPARENT_CELL);
        (*lineNumber)++;
    }
    if (file.atEnd()) {
        return endedInFrame(*lineNumber);
    }
    const std::string endLine = readLine(file);
    if (file.lastReadFailed()) {
        return endedInFrame(*lineNumber);
    }
    if (endLine.find("end") == std::string::npos) {
        loadFaults.add(*lineNumber,
                       FaultList::say("expected 'end' after row %d of the frame, found '%s'",
                                      height, endLine.c_str()),
                       "readFrame(): Error on line [%d] - Expected 'end', but found '%s'",
                       *lineNumber, endLine.c_str());
        return Frame();
    }
    (*lineNumber)++;
    // Rows with no character at all make no frame, padded or not.
    return Frame(width, height, anyCharacter ? rows : std::string());
}

namespace {

// The number of a header line; -1, with the fault saying which number of the
// frames it could not get, on failure. The tag and that word are both texts,
// named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
int readHeaderNumber(LineReader& file, int* lineNumber, const char* tag, const char* what,
                     const std::string& filename) {
    const int faultsBefore = loadFaults.getCount();
    const int number = readLineInt(file, lineNumber, tag);
    if (number >= 0) {
        return number;
    }
    // The line's own fault has been said, unless the number is merely negative.
    const char* const logFormat =
        "ResourceManager::loadSprite(): Unable to get %s of frames from '%s'";
    if (loadFaults.getCount() == faultsBefore) {
        loadFaults.add(*lineNumber - 1, FaultList::say("%s %d is negative", tag, number), logFormat,
                       what, filename.c_str());
    } else {
        LogManager::getInstance().writeLog(logFormat, what, filename.c_str());
    }
    return number;
}

// The sprite of the file, without its label, or null when the file cannot
// be read or breaks the format.
std::unique_ptr<Sprite> readSpriteFile(const std::string& filename) {
    BoundedFile source(filename, MAX_SPRITE_FILE_BYTES);
    std::string bytes;
    if (source.read(&bytes) < 0) {
        loadFaults.add(0, source.getProblem(),
                       "ResourceManager::loadSprite(): unable to load file '%s': %s",
                       filename.c_str(), source.getProblem().c_str());
        return nullptr;
    }
    LineReader file(std::move(bytes));
    int lineNumber = 1;
    const int frameCount = readHeaderNumber(file, &lineNumber, "frames", "number", filename);
    if (frameCount < 0) {
        return nullptr;
    }
    const int width = readHeaderNumber(file, &lineNumber, "width", "width", filename);
    if (width < 0) {
        return nullptr;
    }
    const int height = readHeaderNumber(file, &lineNumber, "height", "height", filename);
    if (height < 0) {
        return nullptr;
    }
    if (width > MAX_FRAME_SIZE || height > MAX_FRAME_SIZE) {
        // The line of the first value over the limit.
        const int line = width > MAX_FRAME_SIZE ? lineNumber - 2 : lineNumber - 1;
        loadFaults.add(
            line,
            FaultList::say("frames of %d x %d are larger than %d x %d", width, height,
                           MAX_FRAME_SIZE, MAX_FRAME_SIZE),
            "ResourceManager::loadSprite(): Frames of [%d x %d] from '%s' are larger than the "
            "limit of [%d x %d]",
            width, height, filename.c_str(), MAX_FRAME_SIZE, MAX_FRAME_SIZE);
        return nullptr;
    }
    const int colorLine = lineNumber;
    const std::string colorName = readLineStr(file, &lineNumber, "color");
    if (colorName == READ_ERROR) {
        // Not fatal: the sprite loads in the default colour. The line's own
        // fault has been said.
        LogManager::getInstance().writeLog(
            "ResourceManager::loadSprite(): Unable to get color from '%s'", filename.c_str());
    }
    auto sprite = std::make_unique<Sprite>(frameCount);
    for (int index = 0; index < frameCount; index++) {
        if (file.atEnd()) {
            loadFaults.add(
                0, FaultList::say("the file ends after %d of its %d frames", index, frameCount),
                "ResourceManager::loadSprite(): File '%s' ended prematurely on line [%d]",
                filename.c_str(), lineNumber);
            return nullptr;
        }
        const int frameLine = lineNumber;
        const int faultsBefore = loadFaults.getCount();
        sprite->addFrame(readFrame(file, &lineNumber, width, height));
        if (sprite->getFrame(index).getFrame().empty()) {
            const char* const logFormat =
                "ResourceManager::loadSprite(): Problem with frame [%d] from file '%s'";
            if (loadFaults.getCount() == faultsBefore) {
                // Read without a fault, and still nothing to show.
                loadFaults.add(frameLine,
                               FaultList::say("frame %d of %d has no cell: its width and its "
                                              "height must be above 0",
                                              index + 1, frameCount),
                               logFormat, index, filename.c_str());
            } else {
                LogManager::getInstance().writeLog(logFormat, index, filename.c_str());
            }
            return nullptr;
        }
    }
    if (frameCount == 0) {
        // Not fatal for the loader, but nothing can show such a picture.
        loadFaults.add(1, "no frame: the frame count is 0", NO_FRAME_MESSAGE, filename.c_str());
    }
    int color = findColor(colorName);
    if (color < 0 && colorName == READ_ERROR) {
        // The colour line's own fault has been said.
        LogManager::getInstance().writeLog(UNKNOWN_COLOR_MESSAGE, colorName.c_str());
        color = WHITE;
    } else if (color < 0) {
        // Not fatal either: white, as colorStringToNumber gives.
        loadFaults.add(colorLine,
                       FaultList::say("'%s' is none of the colours black, red, green, yellow, "
                                      "blue, magenta, cyan and white",
                                      colorName.c_str()),
                       UNKNOWN_COLOR_MESSAGE, colorName.c_str());
        color = WHITE;
    }
    sprite->setColor(color);
    sprite->setWidth(width);
    sprite->setHeight(height);
    return sprite;
}

}  // namespace

ResourceManager::ResourceManager() = default;

ResourceManager::~ResourceManager() { ResourceManager::shutDown(); }

ResourceManager& ResourceManager::getInstance() {
    static ResourceManager resourceMan;
    return resourceMan;
}

void ResourceManager::shutDown() {
    // The last loaded first, as the sprites were always freed.
    while (!sprites.empty()) {
        sprites.pop_back();
    }
}

// The file name and the label are both strings, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
int ResourceManager::loadSprite(const std::string& filename, const std::string& label) {
    loadFaults.clear();
    std::unique_ptr<Sprite> sprite;
    if (static_cast<int>(sprites.size()) == MAX_SPRITES) {
        loadFaults.add(0, "no more pictures can be loaded",
                       "ResourceManager::loadSprite(): Unable to add sprite - max limit reached");
    } else {
        sprite = readSpriteFile(filename);
    }
    if (!sprite) {
        loadError = loadFaults.getFirstText();
        return -1;
    }
    sprite->setLabel(label);
    sprites.push_back(std::move(sprite));
    loadError.clear();
    return 0;
}

std::string ResourceManager::getLoadError() const { return loadError; }

const FaultList& ResourceManager::getLoadFaults() const { return loadFaults; }

int ResourceManager::findSprite(const std::string& label) const {
    for (std::size_t index = 0; index < sprites.size(); index++) {
        if (sprites[index]->getLabel() == label) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

Sprite* ResourceManager::getSprite(const std::string& label) const {
    const int index = findSprite(label);
    if (index < 0) {
        LogManager::getInstance().writeLog("ResourceManager::getSprite: Unable to find sprite '%s'",
                                           label.c_str());
        return nullptr;
    }
    return sprites[index].get();
}

int ResourceManager::unloadSprite(const std::string& label) {
    const int index = findSprite(label);
    if (index < 0) {
        LogManager::getInstance().writeLog(
            "ResourceManager::unloadSprite: Unable to find sprite '%s'", label.c_str());
        return -1;
    }
    sprites.erase(sprites.begin() + index);
    return 0;
}
