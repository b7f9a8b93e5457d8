#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputManager.h"
#include "Object.h"
#include "Position.h"
#include "WorldManager.h"

// Gives every test a fresh temporary working directory (the log lands there)
// and the log, world and resource managers started without curses, with the
// world boundary and the view at 80 x 24. Frames are stepped by calling the
// world manager directly. Every manager is left clean for the next test.
class WorldFixture : public ::testing::Test {
  protected:
    static constexpr int WIDTH = 80;
    static constexpr int HEIGHT = 24;

    void SetUp() override;
    void TearDown() override;

    // One world update (deletions, step event, movement).
    void update(int count = 1);
    // Frames as the loop runs them (GameManager::runFrame): the input, which
    // without a terminal is only what was typed, then the update and the draw.
    void frame(int count = 1);
    // Delivers a key as the input manager would.
    void pressKey(int key);
    // The key reaches the objects, then a frame runs: the update begins with
    // a change of screen the key asked for.
    void frameWithKey(int key);
    // A frame in which the key, if one is given, is typed as at the terminal:
    // the input reads it, so the input's watcher may keep it.
    void loopFrame(int typedKey = NO_KEY);

    // Writes a file in the working directory.
    void writeFile(const std::string& name, const std::string& content);
    // What a file holds, byte for byte; empty when it cannot be read.
    static std::string readFile(const std::string& name);
    // Writes a sprite file of that many frames filled with the character and
    // loads it under the label; returns what loadSprite returned.
    int loadTestSprite(const std::string& label, int frames, int width, int height,
                       const std::string& color = "white", char fill = 'x');

    // The messages of the log so far, in order, checked for the entry format.
    std::vector<std::string> logMessages() const;
    // Whether a message equal to the text was logged.
    bool logged(const std::string& message) const;
    // How many messages equal to the text were logged.
    int countLogged(const std::string& message) const;

    // The label of the object's sprite, or "(none)".
    static std::string spriteLabel(const Object* object);

    // Objects of the world with exactly this type, in world order.
    std::vector<Object*> objectsOfType(const std::string& type) const;
    int countOfType(const std::string& type) const;
    // Whether the object is still in the world: not yet deleted.
    static bool alive(const Object* object);
    // Objects of the world of class T, whatever their type string, in world order.
    template <typename T>
    static std::vector<T*> objectsOfClass() {
        const ObjectsOfClass<T> objects = WorldManager::getInstance().objectsOfClass<T>();
        return std::vector<T*>(objects.begin(), objects.end());
    }

    std::string workDirectory;

  private:
    std::string previousDirectory;
};

// Shorthand for positions in expectations.
bool operator==(const Position& a, const Position& b);
std::ostream& operator<<(std::ostream& out, const Position& p);
