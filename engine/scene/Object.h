#pragma once
// Base of everything the scene owns. Each object carries a life token; WeakRef watches it, so a
// routine, tween or queued callback that outlives its target reads null and ends quietly.
#include <memory>

namespace rm {

class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<void> lifeToken() const { return token_; }

  private:
    std::shared_ptr<char> token_ = std::make_shared<char>('\0');
};

template <class T> class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(T* target) : ptr_(target) {
        if (target)
            token_ = target->lifeToken();
    }
    T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const WeakRef& o) const { return get() == o.get(); }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

} // namespace rm
