/*
 * Keeps one prompt slot per kind of shortfall in a static array indexed by the enum's value.
 * SetShortfallPrompt fills a slot, replacing what was there, and OpenShortfallPrompt calls the
 * slot that a check's kind selects; ShortfallName supplies the word for the log.
 */
#include "core/actions/ShortfallPrompts.h"

#include "engine/core/Log.h"

#include <array>

namespace rm {

namespace {

// Invalid has to stay the last enumerator: its value 11 gives 12 slots, and a kind placed after it
// would index past the array.
constexpr std::size_t kKinds = static_cast<std::size_t>(Shortfall::Invalid) + 1;

std::array<ShortfallPrompt, kKinds>& Prompts() {
    static std::array<ShortfallPrompt, kKinds> prompts;
    return prompts;
}

} // namespace

const char* ShortfallName(Shortfall s) {
    switch (s) {
    case Shortfall::None:
        return "none";
    case Shortfall::Money:
        return "money";
    case Shortfall::Diamonds:
        return "diamonds";
    case Shortfall::Energy:
        return "energy";
    case Shortfall::Items:
        return "items";
    case Shortfall::Space:
        return "warehouse space";
    case Shortfall::PressSpace:
        return "press space";
    case Shortfall::PartsSalesSpace:
        return "parts-sales space";
    case Shortfall::ShowroomSpace:
        return "showroom space";
    case Shortfall::Place:
        return "free place";
    case Shortfall::Level:
        return "level";
    case Shortfall::Invalid:
        return "invalid";
    }
    return "unknown";
}

void SetShortfallPrompt(Shortfall kind, ShortfallPrompt prompt) {
    Prompts()[static_cast<std::size_t>(kind)] = std::move(prompt);
}

void OpenShortfallPrompt(const ActionCheck& check) {
    if (check.shortfall == Shortfall::None || check.shortfall == Shortfall::Invalid)
        return;
    const ShortfallPrompt& prompt = Prompts()[static_cast<std::size_t>(check.shortfall)];
    // Calling an empty std::function throws, so an unfilled slot is caught first.
    if (!prompt) {
        log::info("Not enough {}; no prompt is installed for it", ShortfallName(check.shortfall));
        return;
    }
    prompt(check);
}

} // namespace rm
