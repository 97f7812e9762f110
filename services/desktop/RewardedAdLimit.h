#pragma once
// How often the desktop's simulated advertising network serves a rewarded advertisement. A
// real network never fills every request, and its frequency cap keeps one player from
// watching one video after another; the stand-in does the same so that a video is a help to
// the player and not a diamond machine:
//
//   - the fill rate: the share of requests answered with an advertisement;
//   - the frequency cap: at least `minSeconds` between two rewards, and at most `perDay`
//     rewards in one local calendar day.
//
// Times are local wall-clock seconds (WallClock::nowSeconds), so the simulated clock of the
// headless game and of the tests moves them. The rewards are counted for this run only.
#include <vector>

namespace rm {

class RewardedAdLimit {
  public:
    struct Rules {
        double fillRate = 1;   // from 0 (never) to 1 (every request)
        double minSeconds = 0; // between two rewards; 0: no wait
        int perDay = 0;        // rewards in one local day; 0: no daily cap
    };

    RewardedAdLimit() = default;
    explicit RewardedAdLimit(Rules rules) : rules_(rules) {}

    const Rules& rules() const { return rules_; }
    void setRules(Rules rules) { rules_ = rules; }

    // Seconds from `now` until a reward may be earned again; 0 when one may be earned now.
    double secondsUntilNext(double now) const;
    // Whether a request made at `now` is filled, given a uniform draw in [0, 1): never while
    // the cap holds, else when the draw falls under the fill rate.
    bool fills(double now, double draw) const { return secondsUntilNext(now) <= 0 && draw < rules_.fillRate; }
    // A reward was earned at `now`.
    void rewarded(double now);
    // Rewards earned on the local day of `now`.
    int rewardsOnDayOf(double now) const;

  private:
    // Brings rewards stamped after `now` back to `now`; only a clock set back leaves any.
    void rebase(double now) const;

    Rules rules_;
    // When each reward of the run was earned, in order. Mutable: a question asked with the
    // clock set back moves the rewards it finds in the future, which changes no answer's sense.
    mutable std::vector<double> rewards_;
};

} // namespace rm
