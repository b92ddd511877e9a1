// The update's road to the bootloader against the virtual base, without the wizard: the
// base sent there or found there, no base at all, and the update's hold of the link.

#include "firmware/updateconnection.h"
#include "tests/support/linkfixture.h"
#include "tests/support/manualclock.h"

#include <QtTest>

namespace {

constexpr std::uint8_t kStartBootloader = 0x63;

basesim::BaseConfig baseWith(bool inBootloader)
{
    basesim::BaseConfig config = LinkFixture::operationalCendra();
    config.inBootloader = inBootloader;
    return config;
}

struct Road {
    explicit Road(bool inBootloader) : fixture(baseWith(inBootloader)) {}

    int framesOf(std::uint8_t code) const
    {
        int n = 0;
        for (const wire::CommandFrame &frame : fixture.base->receivedFrames())
            n += frame[0] == wire::kCommandReportId && frame[1] == code;
        return n;
    }

    ManualClock clock;
    LinkFixture fixture;
    firmware::UpdateConnection connection{fixture.link};
};

} // namespace

class TestUpdateConnection : public QObject {
    Q_OBJECT

private slots:
    void runningBaseIsSentToItsBootloader_data();
    void runningBaseIsSentToItsBootloader();
    void baseWaitingInItsBootloaderIsLeftThere();
    void noBaseFailsAndNothingIsFound();
    void updateHoldsTheLink();
};

void TestUpdateConnection::runningBaseIsSentToItsBootloader_data()
{
    QTest::addColumn<bool>("foundInBootloader");
    QTest::addColumn<bool>("linkUp");
    QTest::newRow("too old, link not yet up") << false << false;
    QTest::newRow("too old, link up") << false << true;
    // The window's probe saw the bootloader, but the normal link came up since.
    QTest::newRow("found in its bootloader, link up since") << true << true;
}

void TestUpdateConnection::runningBaseIsSentToItsBootloader()
{
    QFETCH(bool, foundInBootloader);
    QFETCH(bool, linkUp);
    Road road(false);
    if (linkUp)
        QVERIFY(road.fixture.connect());
    const linkclock::Milliseconds slept = road.clock.slept();

    const OperationResult sent = road.connection.enterBootloader(foundInBootloader);
    QVERIFY2(sent.ok(), qPrintable(sent.text()));
    QCOMPARE(road.framesOf(kStartBootloader), 1);
    QVERIFY(!road.fixture.link.connected());
    // The restart had its time, so the bootloader answers at the first look.
    QVERIFY(road.clock.slept() - slept >= firmware::UpdateConnection::kBootloaderRestartMs);
    QVERIFY(road.connection.findBootloader());
    QVERIFY(road.fixture.base->state().inBootloader);
}

void TestUpdateConnection::baseWaitingInItsBootloaderIsLeftThere()
{
    Road road(true);
    QVERIFY(road.fixture.link.openUpdateMode()); // the window's probe that found it
    road.fixture.base->clearReceivedFrames();
    const linkclock::Milliseconds slept = road.clock.slept();

    QVERIFY(road.connection.enterBootloader(true).ok());
    QVERIFY(road.fixture.base->receivedFrames().empty());
    QCOMPARE(road.clock.slept(), slept);
    QVERIFY(road.connection.findBootloader());
}

void TestUpdateConnection::noBaseFailsAndNothingIsFound()
{
    Road road(false);
    road.fixture.base->unplug();
    const linkclock::Milliseconds slept = road.clock.slept();

    const OperationResult sent = road.connection.enterBootloader(false);
    QCOMPARE(sent.kind(), FailureKind::NotConnected);
    QVERIFY2(sent.text().startsWith("sending the base to its bootloader: connecting: "), qPrintable(sent.text()));
    QVERIFY(!road.fixture.link.connected());
    // No restart was asked, so none is waited for.
    QVERIFY(road.clock.slept() - slept < firmware::UpdateConnection::kBootloaderRestartMs);
    QVERIFY(!road.connection.findBootloader());
    QVERIFY(!road.fixture.base->state().inBootloader);
}

void TestUpdateConnection::updateHoldsTheLink()
{
    Road road(false);
    LinkGate &gate = road.fixture.link.gate();
    {
        const LinkGate::Hold hold = road.connection.holdLink();
        QVERIFY(hold.granted());
        QCOMPARE(gate.check().text(), QString("the link is busy: updating the firmware"));
        // A second update is refused, naming the first.
        const LinkGate::Hold second = road.connection.holdLink();
        QVERIFY(!second.granted());
        QCOMPARE(second.busyWith(), QString("updating the firmware"));
    }
    QVERIFY(!gate.busy());
    // A save's flash delay keeps the update out until it is over.
    gate.startFlashDelay(LinkGate::FlashWork::Saving, 5000);
    const LinkGate::Hold refused = road.connection.holdLink();
    QVERIFY(!refused.granted());
    QCOMPARE(refused.busyWith(), QString("saving to flash"));
    gate.endFlashDelay();
}

QTEST_MAIN(TestUpdateConnection)
#include "tst_updateconnection.moc"
