/*
 * One function-local list, built on first use, holds the notes; Add appends to it, Take moves it
 * out, Clear drops it.
 */
#include "core/RecoveryNotes.h"

#include <utility>

namespace rm {

namespace {
std::vector<RecoveryNotes::Note>& Notes() {
    static std::vector<RecoveryNotes::Note> notes;
    return notes;
}
} // namespace

void RecoveryNotes::Add(Note note) {
    Notes().push_back(std::move(note));
}

std::vector<RecoveryNotes::Note> RecoveryNotes::Take() {
    return std::exchange(Notes(), {});
}

void RecoveryNotes::Clear() {
    Notes().clear();
}

} // namespace rm
