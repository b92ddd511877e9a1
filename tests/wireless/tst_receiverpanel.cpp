// The pairing panel's receiver side against the virtual base, without a window: the
// listing, each click's command, what a held or lost link answers, and failed steps.

#include "tests/support/linkfixture.h"
#include "tests/support/manualclock.h"
#include "wireless/receiverpanel.h"
#include "wireless/wheelcatalogue.h"

#include <QtTest>

#include <functional>

namespace {

constexpr std::uint8_t kConnectWireless = 0x87;

basesim::BaseConfig withReceiver()
{
    basesim::BaseConfig config = LinkFixture::operationalCendra();
    config.wirelessReceiver = true;
    return config;
}

struct Receiver {
    Receiver() { fixture.connect(); }

    basesim::BaseState &base() { return fixture.base->state(); }
    DeviceLink &link() { return fixture.link; }
    std::size_t frames() const { return fixture.base->receivedFrames().size(); }

    ManualClock clock;
    LinkFixture fixture{withReceiver()};
    wireless::ReceiverPanel panel{fixture.link};
};

QStringList macs(const std::vector<wire::WirelessDeviceData> &wheels)
{
    QStringList texts;
    for (const wire::WirelessDeviceData &wheel : wheels)
        texts << macAddressText(wheel.mac());
    return texts;
}

using Click = std::function<wireless::PanelAnswer(wireless::ReceiverPanel &)>;

} // namespace

Q_DECLARE_METATYPE(Click)

class TestReceiverPanel : public QObject {
    Q_OBJECT

private slots:
    void listsTheWheelsAndTheConnectedOne();
    void clicksReachTheReceiver();
    void refusedClicksSendNothing_data();
    void refusedClicksSendNothing();
    void nothingChosenIsRefusedAfterTheLink();
    void failedStepsSayWhere();
};

void TestReceiverPanel::listsTheWheelsAndTheConnectedOne()
{
    Receiver r;
    r.base().connectedWheel = 1;
    const wireless::ReceiverList list = r.panel.readList();
    QVERIFY2(list.result.ok(), qPrintable(list.result.text()));
    QVERIFY(list.complete());
    QCOMPARE(*list.count, 3u);
    QCOMPARE(macs(list.wheels), (QStringList{"a1:55:44:33:22:11", "b2:55:44:33:22:11", "c3:55:44:33:22:11"}));
    QCOMPARE(macAddressText(list.current.mac()), QString("b2:55:44:33:22:11"));
    // The hold was the listing's alone and is gone with it.
    QVERIFY(!r.link().gate().busy());

    // Without a receiver the list is empty, and still complete.
    r.base().wirelessReceiverPresent = false;
    const wireless::ReceiverList empty = r.panel.readList();
    QVERIFY(empty.result.ok());
    QVERIFY(empty.complete());
    QCOMPARE(*empty.count, 0u);
}

void TestReceiverPanel::clicksReachTheReceiver()
{
    Receiver r;
    QVERIFY(!r.panel.scanning());
    QVERIFY(!r.panel.startScan().refused);
    bool valid = false;
    QVERIFY(r.link().askVeltraneStatusNew(valid) && valid);
    QVERIFY(r.panel.scanning());
    QVERIFY(r.panel.stopScan().result.ok());
    QVERIFY(!r.base().hasFlag(wire::receiverScanning));

    const wireless::PanelAnswer connected = r.panel.connectWheel(std::uint16_t(2));
    QVERIFY(!connected.refused && connected.result.ok());
    QCOMPARE(r.base().connectedWheel, std::optional<std::size_t>(2));
    QVERIFY(r.link().getCurrentWirelessDeviceData());

    // Disconnecting leaves the wheel paired and the tool with no current wheel, after the
    // receiver had its moment.
    const linkclock::Milliseconds slept = r.clock.slept();
    QVERIFY(r.panel.disconnectWheel().result.ok());
    QVERIFY(r.clock.slept() - slept >= wireless::ReceiverPanel::kAfterDisconnectMs);
    QVERIFY(!r.base().connectedWheel);
    QVERIFY(r.base().receiver.wheels[2].paired);
    QCOMPARE(r.link().currentWirelessDevice().bytes, wire::WirelessDeviceData{}.bytes);

    QVERIFY(r.panel.connectWheel(std::uint16_t(0)).result.ok());
    QVERIFY(r.panel.forgetWheel().result.ok());
    QVERIFY(!r.base().connectedWheel);
    QVERIFY(!r.base().receiver.wheels[0].paired);

    wire::HardwareSettings hardware = r.link().hardwareSettings();
    hardware.word[wireless::ReceiverPanel::kOptionsHardwareId] = 0x0003;
    r.link().editHardwareSettings(hardware);
    QVERIFY(r.panel.setAutoConnect(true).result.ok());
    QVERIFY(r.panel.autoConnect());
    QCOMPARE(r.base().ram.hardware.word[14], 0x0403u);
    QVERIFY(!r.link().gate().busy());
}

void TestReceiverPanel::refusedClicksSendNothing_data()
{
    QTest::addColumn<Click>("click");
    QTest::newRow("auto-connect") << Click([](wireless::ReceiverPanel &p) { return p.setAutoConnect(true); });
    QTest::newRow("start scan") << Click([](wireless::ReceiverPanel &p) { return p.startScan(); });
    QTest::newRow("stop scan") << Click([](wireless::ReceiverPanel &p) { return p.stopScan(); });
    QTest::newRow("connect") << Click([](wireless::ReceiverPanel &p) { return p.connectWheel(std::uint16_t(1)); });
    QTest::newRow("disconnect") << Click([](wireless::ReceiverPanel &p) { return p.disconnectWheel(); });
    QTest::newRow("forget") << Click([](wireless::ReceiverPanel &p) { return p.forgetWheel(); });
    // The listing answers the same way; as a click it has the list's refusal.
    QTest::newRow("list") << Click([](wireless::ReceiverPanel &p) {
        const wireless::ReceiverList list = p.readList();
        return wireless::PanelAnswer{!list.count, list.result};
    });
}

void TestReceiverPanel::refusedClicksSendNothing()
{
    QFETCH(Click, click);
    Receiver r;
    r.base().connectedWheel = 0;

    // Another operation holds the link: refused, naming it, and the hold is still its.
    {
        const LinkGate::Hold other = r.link().gate().acquire(QStringLiteral("reading the event log"));
        const wireless::PanelAnswer answer = click(r.panel);
        QVERIFY(answer.refused);
        QCOMPARE(answer.result.kind(), FailureKind::LinkBusy);
        QCOMPARE(answer.result.text(), QString("receiver panel: the link is busy: reading the event log"));
        QCOMPARE(r.link().gate().holder(), QString("reading the event log"));
    }
    // The flash delay of a save holds it the same way.
    r.link().gate().startFlashDelay(LinkGate::FlashWork::Saving, 5000);
    QCOMPARE(click(r.panel).result.text(), QString("receiver panel: the link is busy: saving to flash"));
    r.link().gate().endFlashDelay();
    QCOMPARE(r.frames(), std::size_t(0));
    QCOMPARE(r.base().connectedWheel, std::optional<std::size_t>(0));

    // The link is down: refused as such, whoever else might hold it.
    r.link().disconnectDevice();
    const LinkGate::Hold other = r.link().gate().acquire(QStringLiteral("reading the event log"));
    const wireless::PanelAnswer down = click(r.panel);
    QVERIFY(down.refused);
    QCOMPARE(down.result.kind(), FailureKind::NotConnected);
    QCOMPARE(r.frames(), std::size_t(0));
}

void TestReceiverPanel::nothingChosenIsRefusedAfterTheLink()
{
    Receiver r;
    const wireless::PanelAnswer none = r.panel.connectWheel(std::nullopt);
    QVERIFY(none.refused);
    QCOMPARE(none.result.kind(), FailureKind::Refused);
    QCOMPARE(none.result.text(), QString("receiver panel: no wheel chosen"));
    {
        const LinkGate::Hold other = r.link().gate().acquire(QStringLiteral("reading the event log"));
        QCOMPARE(r.panel.connectWheel(std::nullopt).result.kind(), FailureKind::LinkBusy);
    }
    QCOMPARE(r.frames(), std::size_t(0));
}

void TestReceiverPanel::failedStepsSayWhere()
{
    // The record of the second wheel comes back as another kind of reply.
    {
        Receiver r;
        int records = 0;
        r.fixture.base->faults().tamperReply = [&records](wire::ReplyBuffer &reply) {
            if (wire::hasPacketType(reply, PacketType::WirelessDeviceRecord) && ++records == 2)
                reply[1] = 0x02;
        };
        const wireless::ReceiverList list = r.panel.readList();
        QVERIFY(list.count);
        QCOMPARE(*list.count, 3u);
        QVERIFY(list.wheels.empty());
        QVERIFY(!list.complete());
        QVERIFY2(list.result.text().startsWith("receiver panel: reading wireless wheel 1: "), qPrintable(list.result.text()));
    }
    // The count never comes: nothing is listed.
    {
        Receiver r;
        r.fixture.base->faults().dropReplies = true;
        const wireless::ReceiverList list = r.panel.readList();
        QVERIFY(!list.count);
        QCOMPARE(list.result.kind(), FailureKind::NoReply);
        QVERIFY2(list.result.text().startsWith("receiver panel: counting wireless wheels: "), qPrintable(list.result.text()));
    }
    // A write that fails went out all the same: not refused, and the failure says which.
    {
        Receiver r;
        r.fixture.base->faults().failWrites = true;
        const wireless::PanelAnswer scan = r.panel.startScan();
        QVERIFY(!scan.refused);
        QVERIFY(!scan.result.ok());
        QVERIFY2(scan.result.text().startsWith("receiver panel: starting the scan: "), qPrintable(scan.result.text()));
        QVERIFY(!r.base().hasFlag(wire::receiverScanning));
    }
}

QTEST_MAIN(TestReceiverPanel)
#include "tst_receiverpanel.moc"
