#pragma once
// Scene-wide single instance of a component (DataManager::instance() and friends). The first
// one to wake registers; a later duplicate destroys its own object, as the game expects.
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>

namespace rm {

template <class T> class SingleInstance {
  public:
    static T* instance() { return s_instance; }

  protected:
    // Call from Awake. Returns false when another instance already lives; this one's object
    // is then destroyed and the caller should stop. One already being destroyed (its object
    // goes at the end of this frame) does not count: its replacement takes over.
    bool registerInstance(T* self) {
        if (s_instance && s_instance != self && !s_instance->lifecycle().destroyRequested) {
            log::warn("A second {} was created; destroying its object", typeName());
            self->scene().destroy(&self->gameObject());
            return false;
        }
        s_instance = self;
        s_base = this;
        return true;
    }
    void unregisterInstance(T* self) {
        if (s_instance == self) {
            s_instance = nullptr;
            s_base = nullptr;
        }
    }
    ~SingleInstance() {
        if (s_base == this) {
            s_instance = nullptr;
            s_base = nullptr;
        }
    }

  private:
    static std::string typeName() {
        int status = 0;
        char* readable = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && readable ? readable : typeid(T).name();
        std::free(readable);
        return name;
    }

    static inline T* s_instance = nullptr;
    static inline SingleInstance* s_base = nullptr;
};

} // namespace rm
