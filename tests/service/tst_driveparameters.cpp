// The drive's raw parameters against the virtual base's drive, without a window: reads,
// writes, the support request line, the restart and the flash save; what a held link
// refuses and what a failed request leaves behind.

#include "basesim/basedrive.h"
#include "device/devicelink.h"
#include "service/driveparameters.h"
#include "tests/support/linkfixture.h"
#include "tests/support/manualclock.h"

#include <QtTest>

#include <functional>
#include <optional>

using service::DriveParameters;

namespace {

struct ClockFirst {
    ManualClock clock;
};

struct Bench : ClockFirst, LinkFixture {
    Bench() { QVERIFY(connect()); }

    QList<int> codes() const
    {
        QList<int> sent;
        for (const wire::CommandFrame &frame : base->receivedFrames())
            sent << frame[1];
        return sent;
    }
    std::int32_t drive(std::uint16_t address) { return base->state().drive.parameters[address]; }
};

wire::DriveParameterFrame frameOf(const QList<QPair<int, int>> &pairs)
{
    wire::DriveParameterFrame frame;
    for (int slot = 0; slot < pairs.size(); ++slot) {
        frame.setAddress(std::size_t(slot), std::uint16_t(pairs[slot].first));
        frame.setValue(std::size_t(slot), pairs[slot].second);
    }
    return frame;
}

} // namespace

class TestDriveParameters : public QObject {
    Q_OBJECT

private slots:
    void readAnswersEachAddressInItsSlot();
    void writeReachesTheDrive();
    void restartAndSave();
    void requestLineInBatches();
    void refusedWhileTheLinkIsHeld_data();
    void refusedWhileTheLinkIsHeld();
    void failedRequests();
};

void TestDriveParameters::readAnswersEachAddressInItsSlot()
{
    Bench b;
    wire::DriveParameterFrame reply;
    QVERIFY(DriveParameters(b.link).read({150, 151, 0, 0, 0, 0, 0, 0, 0}, reply));
    QCOMPARE(b.codes(), (QList<int>{0x97, 0x98}));
    QCOMPARE(int(reply.address(0)), 150);
    QCOMPARE(reply.value(0), 2400);
    QCOMPARE(int(reply.address(1)), 151);
    QCOMPARE(reply.value(1), 3150);
}

void TestDriveParameters::writeReachesTheDrive()
{
    Bench b;
    DriveParameters parameters(b.link);
    QVERIFY(parameters.write(frameOf({{150, 2500}, {151, -40}})));
    b.base->update();
    QCOMPARE(b.drive(150), 2500);
    QCOMPARE(b.drive(151), -40);
    // No used slot: nothing goes out.
    QVERIFY(parameters.write(wire::DriveParameterFrame{}));
    QCOMPARE(b.codes(), QList<int>{0x96});
}

void TestDriveParameters::restartAndSave()
{
    Bench b;
    DriveParameters parameters(b.link);
    QVERIFY(parameters.restartDrive());
    const wire::CommandFrame restart = b.base->receivedFrames().back();
    QCOMPARE(int(restart[1]), 0x1E);
    QCOMPARE(restart[2] | (restart[3] << 8), int(DriveParameters::kRestartDriveCommand));
    QVERIFY(parameters.saveToFlash());
    QCOMPARE(b.codes().mid(1, 1), QList<int>{0x04});
    QCOMPARE(b.link.gate().holder(), QStringLiteral("saving to flash"));
}

void TestDriveParameters::requestLineInBatches()
{
    Bench b;
    DriveParameters parameters(b.link);
    QString entries = "kept;";
    // Ten addresses make two batches; text between them makes a third.
    QVERIFY(parameters.answerRequest("150,151,152,150,151,152,150,151,152,6002.x:151", entries));
    QCOMPARE(entries, QString("kept;150=2400;151=3150;152=0;150=2400;151=3150;152=0;150=2400;151=3150;152=0;"
                              "6002=2104417;151=3150;"));
    QCOMPARE(b.codes().count(0x97), 3);
    // Nothing that reads as an address: nothing asked.
    b.base->clearReceivedFrames();
    QVERIFY(parameters.answerRequest("hello", entries));
    QVERIFY(b.base->receivedFrames().empty());
}

void TestDriveParameters::refusedWhileTheLinkIsHeld_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("flashDelay");   // else another operation holds the link
    for (const char *operation : {"read", "write", "restart", "save", "request"}) {
        QTest::addRow("%s, link held", operation) << QString(operation) << false;
        QTest::addRow("%s, flash written", operation) << QString(operation) << true;
    }
}

void TestDriveParameters::refusedWhileTheLinkIsHeld()
{
    QFETCH(QString, operation);
    QFETCH(bool, flashDelay);
    Bench b;
    std::optional<LinkGate::Hold> hold;
    if (flashDelay)
        b.link.gate().startFlashDelay(LinkGate::FlashWork::Saving, 5000);
    else
        hold.emplace(b.link.gate().acquire(QStringLiteral("recalibrating the encoder")));
    DriveParameters parameters(b.link);
    wire::DriveParameterFrame reply = frameOf({{1, 7}});
    QString entries = "kept;";

    OperationResult result;
    if (operation == "read")
        result = parameters.read({150, 0, 0, 0, 0, 0, 0, 0, 0}, reply);
    else if (operation == "write")
        result = parameters.write(frameOf({{150, 1}}));
    else if (operation == "restart")
        result = parameters.restartDrive();
    else if (operation == "save")
        result = parameters.saveToFlash();
    else
        result = parameters.answerRequest("150", entries);

    QCOMPARE(result.kind(), FailureKind::LinkBusy);
    const QString holder = flashDelay ? "saving to flash" : "recalibrating the encoder";
    QVERIFY2(result.text().endsWith("the link is busy: " + holder), qPrintable(result.text()));
    QVERIFY(b.base->receivedFrames().empty());
    QCOMPARE(b.link.gate().holder(), holder);
    QCOMPARE(reply.value(0), 7);
    QCOMPARE(entries, QString("kept;"));
}

void TestDriveParameters::failedRequests()
{
    Bench b;
    DriveParameters parameters(b.link);
    // The second batch's fetch goes unanswered: the first batch's entries stay, the third
    // batch is never asked.
    int fetched = 0;
    b.base->faults().tamperReply = [&](wire::ReplyBuffer &reply) {
        if (reply[1] == 0x99 && ++fetched == 1)
            b.base->faults().dropReplies = true;
    };
    QString entries;
    const OperationResult result = parameters.answerRequest("150:x:151:x:152", entries);
    QVERIFY(!result);
    QVERIFY(result.kind() != FailureKind::LinkBusy);
    QVERIFY2(result.text().startsWith("answering a drive value request: "), qPrintable(result.text()));
    QCOMPARE(entries, QString("150=2400;"));
    QCOMPARE(b.codes().count(0x97), 2);
    QVERIFY(!b.link.connected());

    // A read on the closed link leaves the reply as it was.
    wire::DriveParameterFrame reply = frameOf({{1, 7}});
    QCOMPARE(parameters.read({150, 0, 0, 0, 0, 0, 0, 0, 0}, reply).kind(), FailureKind::NotConnected);
    QCOMPARE(reply.value(0), 7);
}

QTEST_GUILESS_MAIN(TestDriveParameters)
#include "tst_driveparameters.moc"
