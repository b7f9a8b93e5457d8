#pragma once

// Stands between the screens and the level manager while a replay plays: a
// recorded key may ask for the menu or another level, and only the playback
// decides whether that happens, so that a replay never leads out of what it
// recorded.
class ScreenChangeGuard {
  public:
    virtual ~ScreenChangeGuard();

    // A change of screen was asked for while a replayed level is shown;
    // true lets it happen.
    virtual bool allowsScreenChange() = 0;
};
