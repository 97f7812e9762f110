/*
 * Turns the notes the start-up recovery left into one text, a line per note, and shows it in a
 * popup or, without a popup manager, writes it to the log.
 */
#include "game/RecoveryMessage.h"

#include "core/RecoveryNotes.h"
#include "engine/core/Log.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"

#include <fmt/format.h>

namespace rm::game {

namespace {

// A translation with a stray brace must not take the notice down; it is shown as written.
template <class... Args> std::string Formatted(const std::string& text, const Args&... args) {
    // The text is known only at run time, so a bad placeholder shows up as a throw here rather
    // than as a compile error.
    try {
        return fmt::format(fmt::runtime(text), args...);
    } catch (const fmt::format_error&) {
        return text;
    }
}

} // namespace

std::string ShowRecoveryMessage(PopupsManager* popups) {
    std::string message;
    for (const RecoveryNotes::Note& note : RecoveryNotes::Take()) {
        if (!message.empty())
            message += "\n";
        // An empty usedInstead means no backup was read, so that text gets two arguments, damaged
        // then keptAs; the backup text gets three, with usedInstead in the middle.
        message += note.usedInstead.empty() ? Formatted(Loc("recovered_with_defaults"), note.damaged.string(),
                                                        note.keptAs.string())
                                            : Formatted(Loc("recovered_from_backup"), note.damaged.string(),
                                                        note.usedInstead.string(), note.keptAs.string());
    }
    if (message.empty())
        return message;
    // The notes are already taken by now, so with null popups this log line and the returned text
    // are all that is left of them.
    if (popups)
        popups->OpenGeneralMessage(message, Loc("warning"));
    else
        log::warn("Nowhere to tell the player: {}", message);
    return message;
}

} // namespace rm::game
