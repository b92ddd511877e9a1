#pragma once
// What saving to flash means right now, as the session knows it: the one value the save
// button and the line beside it follow.

#include <QMetaType>

enum class SavePhase {
    Disconnected, // no base: nothing to save
    UpToDate,     // the flash holds what the base runs
    Unsaved,      // the base runs settings its flash lacks (status bit 0)
    Saving,       // the base writes its flash; its status is not read meanwhile
    Reloading,    // the base takes its flash settings back
    EditWaiting,  // an edit is held back as unsafe to apply, so the base has not got it
};

struct SaveState {
    SavePhase phase = SavePhase::Disconnected;
    // A save may start now. Never while the link is held, after a flash write or reload
    // until a fresh status has come, while the profile list is torn, or without a base.
    bool offered = false;

    bool operator==(const SaveState &other) const { return phase == other.phase && offered == other.offered; }
    bool operator!=(const SaveState &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(SaveState)
