/*
 * Brings the process-wide managers to a known state around a test, and lets the test step frames,
 * feed keys, write files and read back the log. SetUp enters a new temporary directory before it
 * starts the log, because the helpers name files relative to the working directory. The helpers
 * reach the managers through getInstance and keep nothing themselves, so those that step the world
 * or read the log belong between SetUp and TearDown. The log is read from its file on disk, parsed
 * entry by entry.
 */
#include "WorldFixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EventKeyboard.h"
#include "GameManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "ObjectList.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldManager.h"

void WorldFixture::SetUp() {
    previousDirectory = std::filesystem::current_path().string();
    // mkdtemp replaces the X's in place, so this has to be a writable array; afterwards it holds
    // the name of the directory made.
    char pattern[] = "/tmp/tarnwick-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    workDirectory = pattern;
    std::filesystem::current_path(workDirectory);

    // A test that moves the log elsewhere must not move the next test's.
    LogManager::getInstance().setLogFile(LOG_FILE_NAME);
    ASSERT_EQ(LogManager::getInstance().startUp(true), 0);
    WorldManager& world = WorldManager::getInstance();
    ASSERT_EQ(world.startUp(), 0);
    ASSERT_EQ(ResourceManager::getInstance().startUp(), 0);
    const Box screen(Position(0, 0), WIDTH, HEIGHT);
    world.setBoundary(screen);
    world.setView(screen);
    GameManager::getInstance().setGameOver(false);
    GameManager::getInstance().setFrameTime(33);
}

void WorldFixture::TearDown() {
    WorldManager& world = WorldManager::getInstance();
    world.shutDown();
    world.clearEvents();
    InputManager::getInstance().clearEvents();
    ResourceManager::getInstance().shutDown();
    // The log starts first and stops last, so it is still open while the world and the resources
    // shut down.
    LogManager::getInstance().shutDown();
    GameManager::getInstance().setGameOver(false);
    GameManager::getInstance().setFrameTime(33);
    // SetUp does not set the speed factor, the watcher or the key releases, so the next test
    // depends on their being put back here.
    GameManager::getInstance().setSpeedFactor(1);
    InputManager& input = InputManager::getInstance();
    input.setInputWatcher(nullptr);
    input.setReportsKeyReleases(false);
    // Leave the directory before removing it: from a deleted working directory, current_path() in
    // the next SetUp would throw.
    std::filesystem::current_path(previousDirectory);
    std::filesystem::remove_all(workDirectory);
}

void WorldFixture::update(int count) {
    for (int i = 0; i < count; i++) {
        WorldManager::getInstance().update();
    }
}

void WorldFixture::frame(int count) {
    for (int i = 0; i < count; i++) {
        GameManager::getInstance().runFrame();
    }
}

void WorldFixture::pressKey(int key) {
    EventKeyboard keyboard(key);
    // The event lives on the stack and is valid only during this call. The key skips typeKey, the
    // way loopFrame takes.
    InputManager::getInstance().onEvent(&keyboard);
}

void WorldFixture::frameWithKey(int key) {
    pressKey(key);
    frame();
}

void WorldFixture::loopFrame(int typedKey) {
    if (typedKey != NO_KEY) {
        InputManager::getInstance().typeKey(typedKey);
    }
    frame();
}

std::string WorldFixture::readFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::stringstream text;
    // An empty or unopened file inserts nothing and only sets the fail bit of text, so str() still
    // gives an empty string.
    text << file.rdbuf();
    return text.str();
}

// A name and a content, both strings, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void WorldFixture::writeFile(const std::string& name, const std::string& content) {
    std::filesystem::path path(name);
    // A bare name has an empty parent path, which cannot be created. Directories that already
    // exist are no error.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    std::ofstream file(name, std::ios::binary);
    file << content;
}

int WorldFixture::loadTestSprite(const std::string& label, int frames, int width, int height,
                                 const std::string& color, char fill) {
    std::ostringstream text;
    text << "frames " << frames << "\nwidth " << width << "\nheight " << height << "\ncolor "
         << color << "\n";
    // With 2 frames, width 3, height 1 and fill 'x', the lines after the header are xxx, end, xxx,
    // end.
    for (int f = 0; f < frames; f++) {
        for (int row = 0; row < height; row++) {
            text << std::string(width, fill) << "\n";
        }
        text << "end\n";
    }
    const std::string name = "test-sprites/" + label + ".spr";
    writeFile(name, text.str());
    return ResourceManager::getInstance().loadSprite(name, label);
}

namespace {

// Whether the text is a ctime stamp such as "Tue Dec 22 13:36:47 2026".
bool isTimeStamp(const std::string& text) {
    // A and a stand for an upper and a lower case letter, 9 for a digit, 0 for a digit or a space;
    // the rest must match exactly. The space is needed because ctime pads the day, as in "Dec  2".
    // Ranges are not checked: an hour of 99 passes.
    static const std::string shape = "Aaa Aaa 09 09:09:09 0999";
    if (text.size() != shape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < shape.size(); i++) {
        const char c = text[i];
        const char want = shape[i];
        const bool ok = want == 'A'   ? (c >= 'A' && c <= 'Z')
                        : want == 'a' ? (c >= 'a' && c <= 'z')
                        : want == '9' ? (c >= '0' && c <= '9')
                        : want == '0' ? (c == ' ' || (c >= '0' && c <= '9'))
                                      : c == want;
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<std::string> WorldFixture::logMessages() const {
    std::ifstream file(LOG_FILE_NAME, std::ios::binary);
    std::stringstream buffer;
    buffer << file.rdbuf();
    const std::string text = buffer.str();
    // Each entry: a ctime stamp and LF, then " - ", the message and CR LF.
    std::vector<std::string> messages;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t stampEnd = text.find('\n', at);
        const std::size_t messageEnd = text.find("\r\n", stampEnd);
        // The order matters: both ends must be found before substr and compare use them. If the LF
        // is missing, the search for CR LF starts at npos and fails too.
        const bool wellFormed = stampEnd != std::string::npos && messageEnd != std::string::npos &&
                                isTimeStamp(text.substr(at, stampEnd - at)) &&
                                text.compare(stampEnd + 1, 3, " - ") == 0;
        EXPECT_TRUE(wellFormed) << "malformed log entry at byte " << at;
        if (!wellFormed) {
            // Without a sound entry the start of the next is unknown, so reading stops; the
            // messages before it are still returned.
            break;
        }
        // With at 0 the stamp fills 0 to 23, its LF is at 24 and " - " at 25 to 27. The message
        // "hi" starts at 28, its CR is at 30, the length is 30 - 24 - 4 = 2, and the next entry
        // starts at 32. The match of " - " keeps the length from going below zero.
        messages.push_back(text.substr(stampEnd + 4, messageEnd - stampEnd - 4));
        at = messageEnd + 2;
    }
    return messages;
}

bool WorldFixture::logged(const std::string& message) const {
    // The file is read anew on each call, and a malformed entry fails the test here as well.
    const std::vector<std::string> messages = logMessages();
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

int WorldFixture::countLogged(const std::string& message) const {
    const std::vector<std::string> messages = logMessages();
    return static_cast<int>(std::count(messages.begin(), messages.end(), message));
}

std::string WorldFixture::spriteLabel(const Object* object) {
    return object->getSprite() ? object->getSprite()->getLabel() : "(none)";
}

std::vector<Object*> WorldFixture::objectsOfType(const std::string& type) const {
    const ObjectsOfClass<Object> objects = WorldManager::getInstance().objectsOfType(type);
    // Copies pointers, not objects: the list does not follow later changes of the world.
    return std::vector<Object*>(objects.begin(), objects.end());
}

int WorldFixture::countOfType(const std::string& type) const {
    return static_cast<int>(objectsOfType(type).size());
}

bool WorldFixture::alive(const Object* object) {
    return WorldManager::getInstance().getAllObjects().contains(const_cast<Object*>(object));
}

bool operator==(const Position& a, const Position& b) {
    return a.getX() == b.getX() && a.getY() == b.getY();
}

// GoogleTest prints a Position with this when an expectation fails, for example as (3, 4).
std::ostream& operator<<(std::ostream& out, const Position& p) {
    return out << "(" << p.getX() << ", " << p.getY() << ")";
}
