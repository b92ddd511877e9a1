#pragma once
// The main window as the program builds it, over a session fixture's session and prompts,
// with a clock that moves only when the test says so. Tests that drive every tick by hand
// stop the window's own timers first.

#include "tests/support/manualclock.h"
#include "tests/support/sessionfixture.h"
#include "ui/mw2.h"

class WindowFixture {
public:
    static constexpr const char *kToolVersion = "1.0.15";
    static constexpr const char *kBuildDate = "2020.1";

    explicit WindowFixture(basesim::BaseConfig config = SessionFixture::operationalCendra());

    // The blink, the plots' refresh and every other timer of the window: only the test's
    // own ticks move anything from here on.
    void stopWindowTimers();
    // Connects and reloads, lets the first status fill the controls, and reads where the
    // wheel stands, as the first second of the program would.
    void connectAndFill();

    ManualClock clock; // before the base, which takes its time from it
    SessionFixture fixture;
    MW2 window;
};
