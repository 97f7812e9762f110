#include "engine/ui/UiBehaviour.h"

#include <typeinfo>
#include <unordered_map>

namespace rm::ui {

UiBehaviour* asUiBehaviour(Component* c) {
    if (!c)
        return nullptr;
    // Main thread only, like the rest of the scene.
    static std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(*c);
    auto it = known.find(type);
    if (it == known.end())
        it = known.emplace(type, dynamic_cast<UiBehaviour*>(c) != nullptr).first;
    // UiBehaviour derives from Component alone, so once the type is known the cast is static.
    return it->second ? static_cast<UiBehaviour*>(c) : nullptr;
}

} // namespace rm::ui
