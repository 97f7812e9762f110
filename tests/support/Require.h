#pragma once
// A lookup a test cannot go on without. It hands back the object, or fails the test right there
// with a message naming what was missing, instead of letting the next line crash on a null
// pointer (and it tells the optimiser the pointer is set from here on).
#include <stdexcept>
#include <string>
#include <utility>

namespace rm::test {

class MissingObject : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <class P> P Require(P p, const std::string& what) {
    if (!p)
        throw MissingObject(what + " is missing");
    return p;
}

} // namespace rm::test
