#pragma once

// The letters the game's screens answer to. The screens compare them with the
// key in lower case (EventKeyboard::getLowerCaseKey), so either case works.
inline constexpr int STEP_LEFT_KEY = 'a';
inline constexpr int STEP_RIGHT_KEY = 'd';
inline constexpr int FLIP_KEY = ' ';
inline constexpr int FLIP_UP_KEY = 'w';
inline constexpr int FLIP_DOWN_KEY = 's';
inline constexpr int MENU_KEY = 'm';
inline constexpr int REPLAY_KEY = 'r';
inline constexpr int NEXT_LEVEL_KEY = 'n';
inline constexpr int QUIT_KEY = 'q';
inline constexpr int PAUSE_KEY = 'p';
// On the menu, followed by a level's number: watch that level's best run;
// on the tables of the best runs, watch the chosen entry's run.
inline constexpr int WATCH_KEY = 'w';
// On the menu: the tables of the best runs.
inline constexpr int BEST_RUNS_KEY = 'b';
// On the tables of the best runs: give an entry another name.
inline constexpr int RENAME_KEY = 'e';
// During a replay: four times faster, and back.
inline constexpr int FASTER_KEY = 'f';
// The help opens with either of these; it closes with any key but its own.
inline constexpr int HELP_KEY = '?';
inline constexpr int HELP_LETTER_KEY = 'h';
// In the help: its other page (the keys, the enemies).
inline constexpr int HELP_PAGE_KEY = ' ';
// On the help's page of enemies: every kind's hint is given again.
inline constexpr int HINTS_AGAIN_KEY = 't';
// On the menu: the run of the day.
inline constexpr int DAILY_KEY = 'd';
// The menu starts level n with the character n places after this one: "1" to
// "9", then ":" and on for a tenth level and beyond.
inline constexpr int LEVEL_KEY_BASE = '0';
