#include "GameManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "Box.h"
#include "Clock.h"
#include "GraphicsManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "ResourceManager.h"
#include "ScreenLayout.h"
#include "WorldManager.h"

namespace {

void realSleep(long microseconds) { usleep(static_cast<useconds_t>(microseconds)); }

// How long a still world waits for a key before it runs a frame anyway, in
// microseconds: a bound for anything a wait could miss, such as a stop signal
// that came just before it began.
const long LONGEST_IDLE_WAIT = 1000000;

// The stop signal that arrived during the loop, or 0.
volatile std::sig_atomic_t stopSignal = 0;

void requestStop(int signalNumber) { stopSignal = signalNumber; }

// SIGINT, SIGTERM and SIGHUP only ask the loop to stop, so that the normal
// stop sequence restores the terminal. Once the loop has ended they are
// ignored until that sequence is done: a closed terminal sends a second
// SIGHUP, which must not cut it short.
class StopSignals {
  public:
    static void catchThem() { setAll(requestStop); }
    static void ignoreThem() { setAll(SIG_IGN); }
    // Gives back the dispositions from before the first catchThem.
    static void restore() {
        if (!saved) {
            return;
        }
        for (int i = 0; i < COUNT; i++) {
            sigaction(SIGNALS[i], &previous[i], nullptr);
        }
        saved = false;
    }

  private:
    static void setAll(void (*handler)(int)) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < COUNT; i++) {
            sigaction(SIGNALS[i], &action, saved ? nullptr : &previous[i]);
        }
        saved = true;
    }

    static constexpr int COUNT = 3;
    static constexpr int SIGNALS[COUNT] = {SIGINT, SIGTERM, SIGHUP};
    static inline struct sigaction previous[COUNT];
    static inline bool saved = false;
};

// A closed standard descriptor would be given to the next file opened (the
// log), and the terminal's input or output would then be that file.
void openClosedStandardDescriptors() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; descriptor++) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened > descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
}

// The managers as the start and stop lines name them.
const char* const LOG_MANAGER = "log manager";
const char* const WORLD_MANAGER = "world manager";
const char* const RESOURCE_MANAGER = "resource manager";
const char* const GRAPHICS_MANAGER = "graphics manager";
const char* const INPUT_MANAGER = "input manager";

// The name with its first letter, or the first letter of every word, in
// upper case: "World manager", "World Manager".
std::string capitalized(const std::string& name, bool everyWord) {
    std::string text = name;
    for (std::size_t at = 0; at < text.size(); at++) {
        if (at == 0 || (everyWord && text[at - 1] == ' ')) {
            text[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at])));
        }
    }
    return text;
}

// Starts a manager after the log and says in the log how it went.
bool startManager(Manager& manager, const char* name) {
    LogManager& log = LogManager::getInstance();
    if (manager.startUp() < 0) {
        log.writeLog("GameManager::startUp: Unable to start %s", capitalized(name, true).c_str());
        return false;
    }
    log.writeLog("GameManager::startUp: Successfully started %s", name);
    return true;
}

// Stops a manager that was started, saying so before and after.
void stopManager(Manager& manager, const char* name) {
    if (!manager.isStarted()) {
        return;
    }
    LogManager& log = LogManager::getInstance();
    log.writeLog("GameManager::shutDown(): Shutting down %s", name);
    manager.shutDown();
    log.writeLog("GameManager::shutDown(): %s successfully shut down",
                 capitalized(name, false).c_str());
}

}  // namespace

GameManager::GameManager()
    : gameOver(false),
      frameTime(DEFAULT_FRAME_TIME),
      speedFactor(1),
      sleeper(realSleep),
      screenLayout(nullptr),
      terminalFitted(true),
      frameCount(0),
      afterNextFrame() {}

GameManager::~GameManager() = default;

GameManager& GameManager::getInstance() {
    static GameManager gameMan;
    return gameMan;
}

int GameManager::startUp(long seed, bool flush) {
    srandom(static_cast<unsigned>(seed));
    return startUp(flush);
}

int GameManager::failStartUp(std::string reason) {
    startUpError = std::move(reason);
    return -1;
}

int GameManager::startUp(bool flush) {
    startUpError.clear();
    openClosedStandardDescriptors();
    // A write past the file-size limit then fails as an error the writer
    // handles (a file being saved, the log) instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // Without a log the game goes on, logging nothing; the program may have
    // opened it already, to say so before the screen is taken.
    LogManager& log = LogManager::getInstance();
    if (log.isOpen() || log.startUp(flush) == 0) {
        log.writeLog("GameManager::startUp: Successfully started %s", LOG_MANAGER);
    }

    WorldManager& world = WorldManager::getInstance();
    if (!startManager(world, WORLD_MANAGER)) {
        return failStartUp(std::string("cannot start the ") + WORLD_MANAGER);
    }
    if (!startManager(ResourceManager::getInstance(), RESOURCE_MANAGER)) {
        return failStartUp(std::string("cannot start the ") + RESOURCE_MANAGER);
    }
    GraphicsManager& graphics = GraphicsManager::getInstance();
    if (!startManager(graphics, GRAPHICS_MANAGER)) {
        return failStartUp(graphics.getStartUpError());
    }
    if (!startManager(InputManager::getInstance(), INPUT_MANAGER)) {
        return failStartUp("cannot set up keyboard input");
    }

    const Box screen(Position(0, 0), graphics.getHorizontal(), graphics.getVertical());
    world.setBoundary(screen);
    world.setView(screen);
    return Manager::startUp();
}

void GameManager::shutDown() {
    afterNextFrame.clear();
    stopManager(WorldManager::getInstance(), WORLD_MANAGER);
    stopManager(InputManager::getInstance(), INPUT_MANAGER);
    stopManager(GraphicsManager::getInstance(), GRAPHICS_MANAGER);
    stopManager(ResourceManager::getInstance(), RESOURCE_MANAGER);
    // The log goes last, with no line after its own.
    LogManager& log = LogManager::getInstance();
    if (log.isStarted()) {
        log.writeLog("GameManager::shutDown(): Shutting down %s", LOG_MANAGER);
        log.shutDown();
    }
    StopSignals::restore();
}

void GameManager::run(int newFrameTime) {
    frameTime = newFrameTime;
    const long budget = frameTime * 1000L;
    Clock clock;
    InputManager& input = InputManager::getInstance();
    stopSignal = 0;
    StopSignals::catchThem();
    while (!gameOver && !stopSignal && !input.hasInputEnded()) {
        clock.delta();
        runFrame();
        waitForNextFrame(budget / speedFactor, clock);
    }
    StopSignals::ignoreThem();
    if (stopSignal) {
        LogManager::getInstance().writeLog("GameManager::run(): Stopping on signal [%d]",
                                           static_cast<int>(stopSignal));
    }
}

void GameManager::runFrame() {
    frameCount++;
    if (layOutScreen()) {
        InputManager::getInstance().getInput();
    } else {
        passKeyToLayout();
    }
    GraphicsManager& graphics = GraphicsManager::getInstance();
    // Again: the input read may have been a resize.
    if (layOutScreen()) {
        WorldManager& world = WorldManager::getInstance();
        world.update();
        world.draw();
    } else {
        graphics.drawNotice(
            screenLayout->getMessage(graphics.getHorizontal(), graphics.getVertical()));
    }
    graphics.swapBuffers();
    // A task may ask for another, which waits for the frame after.
    std::vector<std::function<void()>> tasks;
    tasks.swap(afterNextFrame);
    for (const std::function<void()>& task : tasks) {
        task();
    }
}

void GameManager::runAfterNextFrame(std::function<void()> task) {
    afterNextFrame.push_back(std::move(task));
}

bool GameManager::layOutScreen() {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.followTerminalSize();
    if (!screenLayout) {
        return true;
    }
    const int columns = graphics.getHorizontal();
    const int rows = graphics.getVertical();
    InputManager& input = InputManager::getInstance();
    screenLayout->terminalSized(columns, rows);
    if (!screenLayout->fits(columns, rows)) {
        // The message's keys come as the terminal types them.
        if (terminalFitted) {
            input.setKeyReportsActive(false);
        }
        terminalFitted = false;
        return false;
    }
    if (!terminalFitted) {
        terminalFitted = true;
        input.setKeyReportsActive(true);
        screenLayout->fitsAgain();
    }
    graphics.setViewOrigin(screenLayout->getViewOrigin(columns, rows));
    return true;
}

void GameManager::passKeyToLayout() {
    const int key = InputManager::getInstance().getKey();
    if (key != NO_KEY) {
        screenLayout->keyPressed(key);
    }
}

void GameManager::waitForNextFrame(long budget, const Clock& clock) {
    if (clock.split() > budget) {
        LogManager::getInstance().writeLog("Trouble keeping up with framerate!");
        return;
    }
    // A still world changes only when a key comes or an alarm goes off:
    // rather than wake for frames that show nothing new, wait for either.
    const WorldManager& world = WorldManager::getInstance();
    if (world.isStill()) {
        const long untilAlarm = world.getTimeToNextAlarm();
        InputManager::getInstance().waitForInput(
            untilAlarm >= 0 ? std::min(untilAlarm, LONGEST_IDLE_WAIT) : LONGEST_IDLE_WAIT);
    }
    // Frames never come faster than one per budget, even after an early key.
    const long elapsed = clock.split();
    if (elapsed <= budget) {
        sleeper(budget - elapsed);
    }
}

void GameManager::setGameOver(bool over) {
    gameOver = over;
    InputManager::getInstance().setGameOver(over);
}

bool GameManager::getGameOver() const { return gameOver; }

long GameManager::getFrameCount() const { return frameCount; }

int GameManager::getFrameTime() const { return frameTime; }

void GameManager::setFrameTime(int newFrameTime) { frameTime = newFrameTime; }

void GameManager::setSpeedFactor(int factor) { speedFactor = factor < 1 ? 1 : factor; }

int GameManager::getSpeedFactor() const { return speedFactor; }

void GameManager::setSleeper(Sleeper newSleeper) { sleeper = newSleeper ? newSleeper : realSleep; }

std::string GameManager::getStartUpError() const { return startUpError; }

void GameManager::setScreenLayout(ScreenLayout* layout) { screenLayout = layout; }
