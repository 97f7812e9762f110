#pragma once
// A random source that plays back the values a test lists, in order, and records every range
// it was asked for. Running out of values fails the test (a draw the test did not expect)
// and gives the low end of the range.
#include "core/dismantling/RandomSource.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace rm::test {

class ScriptedRandom final : public RandomSource {
  public:
    ScriptedRandom() = default;
    ScriptedRandom(std::vector<float> floats, std::vector<int> ints)
        : floats_(floats.begin(), floats.end()), ints_(ints.begin(), ints.end()) {}

    void pushFloat(float v) { floats_.push_back(v); }
    void pushInt(int v) { ints_.push_back(v); }

    float range(float a, float b) override {
        floatRanges.emplace_back(a, b);
        if (floats_.empty()) {
            ADD_FAILURE() << "unexpected float draw in [" << a << ", " << b << "]";
            return a;
        }
        float v = floats_.front();
        floats_.pop_front();
        return v;
    }
    int range(int a, int b) override {
        intRanges.emplace_back(a, b);
        if (ints_.empty()) {
            ADD_FAILURE() << "unexpected integer draw in [" << a << ", " << b << ")";
            return a;
        }
        int v = ints_.front();
        ints_.pop_front();
        return v;
    }

    std::size_t floatsLeft() const { return floats_.size(); }
    std::size_t intsLeft() const { return ints_.size(); }

    std::vector<std::pair<float, float>> floatRanges;
    std::vector<std::pair<int, int>> intRanges;

  private:
    std::deque<float> floats_;
    std::deque<int> ints_;
};

} // namespace rm::test
