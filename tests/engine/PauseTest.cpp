/*
 * Checks what a paused world holds back and what it still lets through. Steps, timers, movement
 * and animation stand still, while deletions marked during the pause and events the world delivers
 * itself go on. Probes write the events they get and their own destruction to one shared journal,
 * and comparing it as a whole shows both what arrived and what did not. Input is sent through the
 * InputManager, and during a pause only objects set active for it receive it.
 */
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventStep.h"
#include "EventTimer.h"
#include "EventView.h"
#include "InputManager.h"
#include "Probe.h"
#include "ResourceManager.h"
#include "Timer.h"
#include "WorldFixture.h"
#include "WorldManager.h"

namespace {

class PausedWorld : public WorldFixture {
  protected:
    void click() {
        EventMouse mouse(LEFT_BUTTON_CLICK, 1, 1);
        InputManager::getInstance().onEvent(&mouse);
    }

    WorldManager& world = WorldManager::getInstance();
    Journal journal;
};

TEST_F(PausedWorld, StandsStillButIsDrawnAndRunsOnFromWhereItStood) {
    ASSERT_EQ(loadTestSprite("blink", 3, 1, 1), 0);
    Probe* stepper = new Probe("stepper", &journal);
    stepper->registerInterest(STEP_EVENT);
    Probe* walker = new Probe("walker", nullptr);
    walker->place(40, 10);
    // At half a cell a frame, one frame before the pause and one after it together make the step
    // from 40 to 39, so the half already walked must survive the pause.
    walker->setXVelocity(-0.5);
    Probe* blinker = new Probe("blinker", nullptr);
    blinker->setSprite(ResourceManager::getInstance().getSprite("blink"), true);
    blinker->setPosition(Position(5, 5));
    Probe* alarm = new Probe("alarm", &journal);
    alarm->registerInterest(TIMER_EVENT);
    // Counts one step before the pause and none of the 100 frames during it, and runs out within
    // the three frames after it.
    new Timer("__alarm__", 0, 3);
    Probe* doomed = new Probe("doomed", &journal);

    frame();  // walker halfway to its next cell, blinker on its second picture
    ASSERT_EQ(walker->getPosition(), Position(40, 10));
    ASSERT_EQ(blinker->getSpriteIndex(), 1);
    world.markForDelete(doomed);
    // Drops the first frame's step entry, so that an empty journal later means nothing came during
    // the pause.
    journal.clear();

    world.setPaused(true);
    EXPECT_TRUE(world.isPaused());
    frame(100);
    EXPECT_EQ(journal, Journal{}) << "no steps, no timer, and the marked object waits";
    EXPECT_EQ(walker->getPosition(), Position(40, 10));
    EXPECT_EQ(blinker->getSpriteIndex(), 1);

    // What is marked while it stands goes at once.
    Probe* passing = new Probe("passing", &journal);
    world.markForDelete(passing);
    frame();
    EXPECT_EQ(journal, (Journal{"~passing"}));

    world.setPaused(false);
    EXPECT_FALSE(world.isPaused());
    journal.clear();
    frame();
    // The waiting deletion first, as it would have come without the pause.
    EXPECT_EQ(journal, (Journal{"~doomed", "stepper:__step__"}));
    EXPECT_EQ(walker->getPosition(), Position(39, 10));
    EXPECT_EQ(blinker->getSpriteIndex(), 2);
    frame(2);
    // The timer had two of its three steps still to go.
    EXPECT_EQ(alarm->count(TIMER_EVENT), 1);
}

TEST_F(PausedWorld, InputReachesOnlyTheObjectsActiveWhilePaused) {
    Probe* player = new Probe("player", &journal);
    Probe* overlay = new Probe("overlay", &journal);
    overlay->setActiveWhilePaused(true);
    for (Probe* probe : {player, overlay}) {
        ASSERT_EQ(probe->registerInterest(KEYBOARD_EVENT), 0);
        ASSERT_EQ(probe->registerInterest(MOUSE_EVENT), 0);
        ASSERT_EQ(probe->registerInterest(VIEW_EVENT), 0);
    }
    world.setPaused(true);
    pressKey('x');
    click();
    EXPECT_EQ(journal, (Journal{"overlay:__keyboard__", "overlay:__mouse__"}));

    // The world's own deliveries are not input: they reach everyone.
    journal.clear();
    EventView view("Score:", 5, false);
    world.onEvent(&view);
    EXPECT_EQ(journal, (Journal{"player:__view__", "overlay:__view__"}));

    world.setPaused(false);
    journal.clear();
    pressKey('x');
    EXPECT_EQ(journal, (Journal{"player:__keyboard__", "overlay:__keyboard__"}));
}

// A pause asked for by one listener holds for the rest of the same delivery.
TEST_F(PausedWorld, APauseTakesEffectWithinTheDeliveryThatAskedForIt) {
    Probe* pauser = new Probe("pauser", &journal);
    Probe* player = new Probe("player", &journal);
    Probe* overlay = new Probe("overlay", &journal);
    overlay->setActiveWhilePaused(true);
    for (Probe* probe : {pauser, player, overlay}) {
        ASSERT_EQ(probe->registerInterest(KEYBOARD_EVENT), 0);
    }
    // A probe writes its journal entry before it calls its reaction, so the pauser's own entry is
    // there. The player, next in line, is then passed over, while the overlay is still served.
    pauser->reaction = [this](Probe&, Event*) { world.setPaused(true); };
    pressKey('p');
    EXPECT_EQ(journal, (Journal{"pauser:__keyboard__", "overlay:__keyboard__"}));
}

TEST_F(PausedWorld, AClearedWorldRunsAgain) {
    Probe* marked = new Probe("marked", &journal);
    world.markForDelete(marked);
    world.setPaused(true);
    // Deletes the object at once, although its mark dates from before the pause, and lifts the
    // pause too, so no setPaused(false) is needed before the next step.
    world.clear();
    EXPECT_FALSE(world.isPaused());
    EXPECT_EQ(journal, (Journal{"~marked"}));
    Probe* fresh = new Probe("fresh", &journal);
    fresh->registerInterest(STEP_EVENT);
    update();
    EXPECT_EQ(fresh->count(STEP_EVENT), 1);
}

}  // namespace
