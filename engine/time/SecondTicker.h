#pragma once
// A step once per whole second of the game clock, for every countdown a player watches run:
// the ramp's dismantling and scan, the press's job rows and the late game's timers. A step is
// due when the clock has reached the next whole second; the one after it is then at the floor
// of the clock plus one. So a frame longer than a second runs one step, not one for each
// second it spanned: those seconds are lost rather than run all at once.

namespace rm {

class SecondTicker {
  public:
    // The first step comes when the clock reaches `firstSecond`; a ticker made with the scene
    // steps first at one second of game time.
    explicit SecondTicker(double firstSecond = 1) : next_(firstSecond) {}

    // True at most once per whole second: when `now` (game-clock seconds, with fraction) has
    // reached the next step, which then moves to floor(now) + 1.
    bool due(double now);
    // Counts afresh from `now`: the next step a whole second after the one `now` is in. A
    // countdown that starts mid-game does not take a second off at once.
    void restart(double now);
    // The game-clock second at which the next step is due.
    double next() const { return next_; }

  private:
    double next_;
};

} // namespace rm
