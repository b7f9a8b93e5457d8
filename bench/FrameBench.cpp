// The cost of one frame of the engine as the game loop runs it
// (GameManager::runFrame): the input (none comes), the world's update
// (deletions, step event, movement with collisions) and its drawing into real
// curses, shown on a terminal whose output goes to /dev/null. Worlds of
// moving solid objects with a 3 x 1 sprite, all stacked in a small area or
// spread over the 80 x 24 screen; a frame of real play on the game's
// first level; and the clear of a world of enemies.

#include <benchmark/benchmark.h>
#include <curses.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Box.h"
#include "Event.h"
#include "EventCollision.h"
#include "EventKeyboard.h"
#include "EventStep.h"
#include "GameManager.h"
#include "GraphicsManager.h"
#include "InputManager.h"
#include "Object.h"
#include "Position.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "enemies/BasicEnemy.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"
#include "program/SpriteCatalogue.h"
#include "screens/GameScreens.h"

namespace {

long collisionsSeen = 0;  // collision events handled, over all movers

// A solid object that walks two cells one way, then two cells back, so that a
// world keeps its layout however many frames it runs.
class Mover : public Object {
  public:
    Mover(Sprite* sprite, const Position& start, float velocity) {
        setSolidness(BLOCKING);
        setAltitude(3);
        setSprite(sprite, true);
        setPosition(start);
        setXVelocity(velocity);
        registerInterest(STEP_EVENT);
    }

    int eventHandler(Event* event) override {
        if (event->getType() == STEP_EVENT) {
            if (++steps % 2 == 0) {
                setXVelocity(-getXVelocity());
            }
            return 1;
        }
        if (event->getType() == COLLISION_EVENT) {
            collisionsSeen++;
            return 1;
        }
        return 0;
    }

  private:
    int steps = 0;
};

enum Layout { STACKED = 0, SPREAD = 1 };

// Where object i of a world starts: stacked ones share a 10 x 4 area in the
// middle of the screen, spread ones cover it (a fixed pseudo-random layout).
Position startOf(int i, Layout layout) {
    if (layout == STACKED) {
        return Position(35 + i % 10, 10 + (i / 10) % 4);
    }
    const unsigned hash = static_cast<unsigned>(i) * 2654435761u;
    return Position(2 + static_cast<int>(hash % 76), static_cast<int>((hash >> 16) % 24));
}

void BM_Frame(benchmark::State& state) {
    const int objectCount = static_cast<int>(state.range(0));
    const Layout layout = static_cast<Layout>(state.range(1));
    Sprite* sprite = ResourceManager::getInstance().getSprite("bench_spr");
    for (int i = 0; i < objectCount; i++) {
        new Mover(sprite, startOf(i, layout), i % 2 == 0 ? 1.0f : -1.0f);
    }
    collisionsSeen = 0;
    for (auto _ : state) {
        GameManager::getInstance().runFrame();
    }
    state.counters["collisions/frame"] = benchmark::Counter(
        static_cast<double>(collisionsSeen) / static_cast<double>(state.iterations()));
    state.counters["objects"] = objectCount;
    WorldManager::getInstance().clear();
}

// Level 1 played from its start: the tank fires ahead and up in turn, and
// the level starts again every 600 frames (20 s), long before its end. Every
// start of the level draws from the same seed, so every run plays the same.
void BM_Level(benchmark::State& state) {
    LevelManager::getInstance().setSeedSource([] { return 1u; });
    long frame = 0;
    for (auto _ : state) {
        if (frame % 600 == 0) {
            state.PauseTiming();
            LevelManager::getInstance().loadLevel(0);
            state.ResumeTiming();
        }
        if (frame % 8 == 0) {
            InputManager::getInstance().typeKey(frame % 16 == 0 ? EventKeyboard::ARROW_RIGHT
                                                                : EventKeyboard::ARROW_UP);
        }
        GameManager::getInstance().runFrame();
        frame++;
    }
    WorldManager::getInstance().clear();
}

// A world cleared with no frame played: the tank, then the enemies, which
// the clear deletes last first, each one's points going to the tank. The
// enemies stand spread over the screen, right of column 0.
void BM_ClearEnemies(benchmark::State& state) {
    const int enemyCount = static_cast<int>(state.range(0));
    WorldManager& world = WorldManager::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        new Tank();
        for (int i = 0; i < enemyCount; i++) {
            new BasicEnemy(startOf(i, SPREAD));
        }
        state.ResumeTiming();
        world.clear();
    }
    state.counters["enemies"] = enemyCount;
}

// The game's data, its levels and its high scores (from a copy of the
// initial score file, which a bench never improves).
bool startGame() {
    if (chdir(TARNWICK_SOURCE_DIR) != 0) {
        return false;
    }
    char scores[] = "/tmp/frame-bench-scores-XXXXXX";
    const int descriptor = mkstemp(scores);
    if (descriptor < 0) {
        return false;
    }
    close(descriptor);
    {
        std::ifstream initial("levels/initial.sco", std::ios::binary);
        std::ofstream copy(scores, std::ios::binary);
        copy << initial.rdbuf();
    }
    static GameScreens screens;
    LevelManager& levels = LevelManager::getInstance();
    levels.startUp();
    levels.setScreenBuilder(&screens);
    registerLevels();
    const int started = HighScoreManager::getInstance().startUp(scores);
    std::remove(scores);
    loadResources("");
    return started == 0;
}

// Takes "--frames=N" out of the arguments: a fixed number of frames per world
// instead of as many as fit the benchmark's time, so that instruction counts
// repeat exactly. 0 when the option is not given.
long takeFrameCount(int& argc, char** argv) {
    const std::string option = "--frames=";
    long frames = 0;
    int kept = 0;
    for (int i = 0; i < argc; i++) {
        const std::string argument = argv[i];
        if (argument.compare(0, option.size(), option) == 0) {
            frames = std::atol(argument.c_str() + option.size());
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return frames;
}

void registerWorlds(long frames) {
    benchmark::internal::Benchmark* worlds =
        benchmark::RegisterBenchmark("BM_Frame", BM_Frame)
            ->ArgNames({"objects", "spread"})
            ->ArgsProduct({{100, 500, 1000, 5000}, {STACKED, SPREAD}})
            ->Unit(benchmark::kMicrosecond);
    benchmark::internal::Benchmark* level =
        benchmark::RegisterBenchmark("BM_Level", BM_Level)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ClearEnemies", BM_ClearEnemies)
        ->ArgName("enemies")
        ->Arg(1000)
        ->Arg(4000)
        ->Unit(benchmark::kMicrosecond);
    if (frames > 0) {
        worlds->Iterations(frames);
        level->Iterations(frames);
    }
}

// Writes the 3 x 1 sprite used by every object and loads it.
bool loadBenchSprite() {
    char name[] = "/tmp/frame-bench-XXXXXX";
    const int descriptor = mkstemp(name);
    if (descriptor < 0) {
        return false;
    }
    close(descriptor);
    {
        std::ofstream file(name);
        file << "frames 2\nwidth 3\nheight 1\ncolor green\n<=>\nend\n>=<\nend\n";
    }
    const int result = ResourceManager::getInstance().loadSprite(name, "bench_spr");
    std::remove(name);
    return result == 0;
}

}  // namespace

int main(int argc, char** argv) {
    registerWorlds(takeFrameCount(argc, argv));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    std::FILE* output = std::fopen("/dev/null", "w");
    std::FILE* input = std::fopen("/dev/null", "r");
    use_env(FALSE);
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.setTerminal(output, input, "xterm-256color");
    WorldManager& world = WorldManager::getInstance();
    if (!output || !input || world.startUp() != 0 ||
        ResourceManager::getInstance().startUp() != 0 || graphics.startUp() != 0 ||
        !loadBenchSprite() || !startGame()) {
        std::fprintf(stderr, "frame_bench: cannot set up the engine\n");
        return 1;
    }
    const Box screen(Position(0, 0), graphics.getHorizontal(), graphics.getVertical());
    world.setBoundary(screen);
    world.setView(screen);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    world.shutDown();
    graphics.shutDown();
    ResourceManager::getInstance().shutDown();
    std::fclose(output);
    std::fclose(input);
    return 0;
}
