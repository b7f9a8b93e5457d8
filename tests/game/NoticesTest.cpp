// A notice on the menu goes when it no longer applies: an answer to a key at
// the next key that starts, watches or leaves something, or when the menu is
// entered again after showing it; a standing notice stays.

#include <string>
#include <vector>

#include "GameFixture.h"
#include "WorldManager.h"
#include "common/Notices.h"
#include "levels/LevelManager.h"
#include "replay/BestRuns.h"
#include "replay/ReplayManager.h"

namespace {

const std::string STANDING = "Some pictures could not be loaded: see tarnwick.log";
const std::string NO_RUN = BestRuns::missingNotice("level2");

class MenuNotices : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        registerGameLevels();
        loadGameSprites();
        startScores("");
        writeLevel("level1", "sof\neof\n");
        ASSERT_EQ(ReplayManager::getInstance().startUp("", "", ""), 0);
        Notices::getInstance().post(STANDING);
        showMenu();
        // The answer to watching a level without a best run.
        frameWithKey('w');
        frameWithKey('2');
        ASSERT_EQ(lines(), (std::vector<std::string>{STANDING, NO_RUN}));
    }

    static std::vector<std::string> lines() { return Notices::getInstance().getLines(); }

    void showMenu() {
        ASSERT_EQ(LevelManager::getInstance().loadMenu(), 0);
        frame();
    }
};

struct NoticeCase {
    const char* what;
    std::vector<int> keys;  // on the menu, one a frame
    bool answerStays;
};

std::ostream& operator<<(std::ostream& out, const NoticeCase& c) { return out << c.what; }

class NoticeKeys : public MenuNotices, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeKeys, AnAnswerGoesAtTheNextKeyThatStartsWatchesOrLeavesSomething) {
    for (const int key : GetParam().keys) {
        frameWithKey(key);
    }
    const std::vector<std::string> expected = GetParam().answerStays
                                                  ? std::vector<std::string>{STANDING, NO_RUN}
                                                  : std::vector<std::string>{STANDING};
    EXPECT_EQ(lines(), expected);
}

const NoticeCase KEYS[] = {
    {"KeyThatDoesNothing", {'x', 'z', 'W'}, true},
    {"WatchAskedButTakenBack", {'w', 'x'}, true},
    {"HelpOpened", {'?'}, false},
    {"LevelStarted", {'1'}, false},
    // Watching again gives the answer again, once.
    {"WatchedAgain", {'w', '2'}, true},
};

INSTANTIATE_TEST_SUITE_P(Menu, NoticeKeys, ::testing::ValuesIn(KEYS),
                         [](const ::testing::TestParamInfo<NoticeCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(MenuNotices, AnAnswerShownGoesWhenTheMenuIsEnteredAgain) {
    showMenu();
    EXPECT_EQ(lines(), std::vector<std::string>{STANDING});
}

TEST_F(MenuNotices, AnAnswerGivenAwayFromTheMenuIsShownOnTheNextMenuOnce) {
    frameWithKey('1');
    ASSERT_EQ(lines(), std::vector<std::string>{STANDING});
    Notices::getInstance().answer("The replay stopped: level 'level1' has changed");
    showMenu();
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           STANDING, "The replay stopped: level 'level1' has changed"}));
    showMenu();
    EXPECT_EQ(lines(), std::vector<std::string>{STANDING});
}

}  // namespace
