#include "tests/support/windowfixture.h"

#include <QTimer>

WindowFixture::WindowFixture(basesim::BaseConfig config)
    : fixture(std::move(config)), window(fixture.session, fixture.prompts, kToolVersion, kBuildDate)
{
}

void WindowFixture::stopWindowTimers()
{
    for (QTimer *timer : window.findChildren<QTimer *>())
        timer->stop();
}

void WindowFixture::connectAndFill()
{
    fixture.session.statusTick(); // connects and reloads
    fixture.session.statusTick(); // fills the controls
    fixture.session.wheelTick();
}
