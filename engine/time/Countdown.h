#pragma once
// Whole seconds left of something that runs on while nobody watches: a press job, a ramp's
// scan, and every timer of the late game. Its record keeps what a save needs: the seconds left
// and the wall-clock stamp they were left at. When the record is read back, the countdown
// takes the time since the stamp off what is left (creditTimeAway); while it is shown, a
// SecondTicker takes one second off per whole second of the game clock (tick).
//
// A countdown counts on the record's own field, not on a copy: other code reads that field and
// may end it early (a finish paid in diamonds sets it to 0), and the next tick sees it. Make
// one where it is used, over a record that outlives it; it holds nothing but the reference.
#include <optional>
#include <string_view>

namespace rm {

class Countdown {
  public:
    // What crediting the time away did.
    enum class Credit {
        Counting,    // time is left: the ticks go on from here
        EndedNow,    // the time away used up what was left
        EndedBefore, // nothing was left to count
    };

    explicit Countdown(int& secondsLeft) : left_(secondsLeft) {}

    // Wall-clock seconds (as WallClock counts them) from the stamp to `now`, never below zero:
    // a clock set back since the stamp credits nothing rather than giving time back.
    static double secondsAway(double stampSeconds, double nowSeconds);
    // The same from a stored "yyyy/MM/dd HH:mm:ss" stamp; nullopt when the text is no such
    // stamp, so the caller can name its record and count nothing (counting from 1970 would
    // end every countdown).
    static std::optional<double> secondsAway(std::string_view stamp, double nowSeconds);

    int secondsLeft() const { return left_; }
    bool ended() const { return left_ <= 0; }

    // What is left `secondsAway` after the stamp, changing nothing: the seconds still to run at
    // that moment, rounded down, and never below zero.
    int leftAfter(double secondsAway) const;
    // Takes `secondsAway` off. At least what is left ends it (the seconds become 0); less takes
    // its whole seconds off, and the fraction is left to the ticks.
    Credit creditTimeAway(double secondsAway);
    // One second off; true once it has ended, also when something ended it since the last tick
    // (a finish paid in between). The seconds never go below zero.
    bool tick();
    // Ends it at once.
    void end() { left_ = 0; }

  private:
    int& left_;
};

} // namespace rm
