// The wheel centre procedures against the virtual base, without a window: what each sends,
// what the base keeps, and what a held link or a failed step answers.

#include "device/devicelink.h"
#include "service/centrereset.h"
#include "tests/support/linkfixture.h"
#include "tests/support/manualclock.h"

#include <QtTest>

#include <optional>

Q_DECLARE_METATYPE(FailureKind)

namespace {

struct ClockFirst {
    ManualClock clock;
};

// A connected base whose wheel stands 1000 counts right of its centre.
struct Bench : ClockFirst, LinkFixture {
    Bench()
    {
        QVERIFY(connect());
        base->state().holdWheel(0x8000 + 1000);
    }

    QList<int> codes() const
    {
        QList<int> sent;
        for (const wire::CommandFrame &frame : base->receivedFrames())
            sent << frame[1];
        return sent;
    }
};

} // namespace

class TestCentreReset : public QObject {
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
};

void TestCentreReset::outcomes_data()
{
    QTest::addColumn<bool>("permanent");
    QTest::addColumn<QString>("fault");          // "", "held", "flash", "no write", "no read-back"
    QTest::addColumn<FailureKind>("kind");
    QTest::addColumn<QList<int>>("codes");        // what reached the base
    QTest::addColumn<bool>("flashDelay");         // running afterwards

    QTest::newRow("for now") << false << "" << FailureKind::None << QList<int>{0x20, 0x15} << false;
    // Centre, finish, read back the stored offset (id 16), save to flash.
    QTest::newRow("permanent") << true << "" << FailureKind::None << QList<int>{0x22, 0x15, 0x6E, 0x04, 0xC8}
                               << true;
    QTest::newRow("for now, link held") << false << "held" << FailureKind::LinkBusy << QList<int>{} << false;
    QTest::newRow("permanent, flash written") << true << "flash" << FailureKind::LinkBusy << QList<int>{} << true;
    QTest::newRow("for now, write fails") << false << "no write" << FailureKind::NoReply << QList<int>{} << false;
    // A step that failed closed the link: no flash pause follows for nothing.
    QTest::newRow("permanent, write fails") << true << "no write" << FailureKind::NoReply << QList<int>{} << false;
    QTest::newRow("permanent, no read-back") << true << "no read-back" << FailureKind::NoReply
                                             << QList<int>{0x22, 0x15, 0x6E} << false;
}

void TestCentreReset::outcomes()
{
    QFETCH(bool, permanent);
    QFETCH(QString, fault);
    QFETCH(FailureKind, kind);
    QFETCH(QList<int>, codes);
    QFETCH(bool, flashDelay);
    Bench b;
    std::optional<LinkGate::Hold> hold;
    if (fault == "held")
        hold.emplace(b.link.gate().acquire(QStringLiteral("reading the event log")));
    else if (fault == "flash")
        b.link.gate().startFlashDelay(LinkGate::FlashWork::Saving, 5000);
    else if (fault == "no write")
        b.base->faults().failWrites = true;
    else if (fault == "no read-back")
        b.base->faults().dropReplies = true;

    service::CentreReset centre(b.link);
    const OperationResult result = permanent ? centre.setPermanently() : centre.setForNow();

    QCOMPARE(result.kind(), kind);
    QCOMPARE(b.codes(), codes);
    QCOMPARE(b.link.gate().flashDelayRunning(), flashDelay);
    if (kind == FailureKind::LinkBusy)
        QVERIFY2(result.text().endsWith(fault == "held" ? "the link is busy: reading the event log"
                                                        : "the link is busy: saving to flash"),
                 qPrintable(result.text()));
    if (kind != FailureKind::None)
        QVERIFY2(result.text().startsWith(permanent ? "setting the wheel centre permanently: "
                                                    : "setting the wheel centre: "),
                 qPrintable(result.text()));
    // The base moves its centre once the change is finished, whatever followed.
    QCOMPARE(b.base->state().inputs.centreOffset, codes.size() >= 2 ? 1000 : 0);
    QCOMPARE(int(b.link.hardwareSettings().word[service::CentreReset::kCentreOffsetId]),
             kind == FailureKind::None && permanent ? 1000 : 0);
    QCOMPARE(b.link.connected(), kind == FailureKind::None || kind == FailureKind::LinkBusy);
}

QTEST_GUILESS_MAIN(TestCentreReset)
#include "tst_centrereset.moc"
