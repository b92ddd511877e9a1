// The pedal calibration procedure against the virtual base, without a window: what each
// step sends, what the base holds afterwards, and how refusals and a lost link answer.

#include "analog/analogcalibration.h"
#include "device/devicelink.h"
#include "tests/support/linkfixture.h"
#include "tests/support/manualclock.h"

#include <QTemporaryDir>
#include <QtTest>

using analog::AnalogCalibration;

namespace {

// The commands sent, by name; the frames of one record write are one entry.
QStringList sentCommands(const std::vector<wire::CommandFrame> &frames)
{
    QStringList names;
    for (const wire::CommandFrame &frame : frames) {
        switch (frame[1]) {
        case 0x13: names << "raw"; break;
        case 0x14: names << "calibrated"; break;
        case 0x1B: names << "unchanged"; break;
        case 0xC8: names << "NOP"; break;
        case 0x7B:
        case 0x80:
            if (names.isEmpty() || names.last() != QString("record %1").arg(frame[2]))
                names << QString("record %1").arg(frame[2]);
            break;
        default: names << QString::number(frame[1], 16);
        }
    }
    return names;
}

struct ClockFirst {
    ManualClock clock;
};

// A connected link that has read the hardware settings and the analog records, as the
// session's reload leaves it. The hardware settings name record 3 as the one in use.
struct Bench : ClockFirst, LinkFixture {
    static constexpr int kInUse = 3;

    explicit Bench(bool unsaved = false)
    {
        base->state().ram.hardware.word[17] = kInUse;
        base->state().ram.analog[kInUse].field(wire::AxisBrake, wire::AnalogPin) = 4;
        base->state().setFlag(wire::Unsaved, unsaved);
        bool valid = false;
        if (!connect() || !link.getHardwareDataNew() || !link.readAnalogRecord(kInUse)
            || !link.askVeltraneStatusNew(valid) || !valid)
            qFatal("the bench did not connect");
        base->clearReceivedFrames();
    }

    QStringList sent()
    {
        const QStringList names = sentCommands(base->receivedFrames());
        base->clearReceivedFrames();
        return names;
    }
    basesim::BaseState &state() { return base->state(); }
    const wire::AnalogSettings &onBase() { return state().ram.analog[kInUse]; }
};

} // namespace

class TestAnalogCalibration : public QObject {
    Q_OBJECT

private slots:
    void keepSendsTheEditedRecord();
    void leavingPutsBackTheOpeningCopy_data();
    void leavingPutsBackTheOpeningCopy();
    void refusedStartLeavesNothingToSettle();
    void lostLinkIsAnsweredWithItsStep();
    void refusedFileChangesNothing();
};

void TestAnalogCalibration::keepSendsTheEditedRecord()
{
    Bench bench;
    AnalogCalibration calibration(bench.link);
    QCOMPARE(calibration.recordIndex(), Bench::kInUse);
    QVERIFY(calibration.start());
    QCOMPARE(bench.sent(), QStringList({"raw", "NOP"}));
    QVERIFY(bench.state().inputs.rawAnalogMode);

    // A pin goes out at once, to the record in use; dead zones and direction wait.
    QVERIFY(calibration.setPin(wire::AxisClutch, 2));
    QCOMPARE(bench.sent(), QStringList({"record 3"}));
    QCOMPARE(bench.onBase().field(wire::AxisClutch, wire::AnalogPin), 2u);
    calibration.setLowDeadZone(wire::AxisThrottle, 4000);
    calibration.setInverted(wire::AxisRudder, true);
    QVERIFY(bench.sent().isEmpty());
    QCOMPARE(calibration.record().field(wire::AxisThrottle, wire::AnalogMin), 4000u);

    QVERIFY(!calibration.settled());
    QVERIFY(calibration.keep());
    QCOMPARE(bench.sent(), QStringList({"record 3", "calibrated"}));
    QVERIFY(calibration.settled());
    QCOMPARE(bench.onBase().field(wire::AxisThrottle, wire::AnalogMin), 4000u);
    QCOMPARE(bench.onBase().field(wire::AxisRudder, wire::AnalogInvert), 1u);
    QVERIFY(bench.state().hasFlag(wire::Unsaved));
    QVERIFY(!bench.state().inputs.rawAnalogMode);

    // Settled: a close afterwards says nothing more.
    calibration.abandon();
    QVERIFY(bench.sent().isEmpty());
}

void TestAnalogCalibration::leavingPutsBackTheOpeningCopy_data()
{
    QTest::addColumn<bool>("unsavedAtStart");
    QTest::addColumn<bool>("closedUnanswered");
    QTest::addColumn<QStringList>("sentOnLeaving");

    const QStringList full{"record 3", "unchanged", "calibrated"};
    QTest::newRow("cancel") << false << false << full;
    QTest::newRow("closed without an answer") << false << true << full;
    // Settings unsaved before stay unsaved: the base is not told otherwise.
    QTest::newRow("cancel, base had unsaved settings") << true << false << QStringList{"record 3", "calibrated"};
}

void TestAnalogCalibration::leavingPutsBackTheOpeningCopy()
{
    QFETCH(bool, unsavedAtStart);
    QFETCH(bool, closedUnanswered);
    QFETCH(QStringList, sentOnLeaving);

    Bench bench(unsavedAtStart);
    const wire::AnalogSettings before = bench.onBase();
    AnalogCalibration calibration(bench.link);
    QVERIFY(calibration.start());
    QVERIFY(calibration.setPin(wire::AxisHat, 3));
    QVERIFY(calibration.resetAxis(wire::AxisBrake));
    calibration.setHighDeadZone(wire::AxisZ, 900);
    QCOMPARE(bench.onBase().field(wire::AxisBrake, wire::AnalogPin), 0u);
    bench.sent();

    if (closedUnanswered)
        calibration.abandon();
    else
        QVERIFY(calibration.revert());
    QCOMPARE(bench.sent(), sentOnLeaving);
    QVERIFY(calibration.settled());
    QVERIFY(bench.onBase().word == before.word);
    QVERIFY(calibration.record().word == before.word);
    QCOMPARE(bench.state().hasFlag(wire::Unsaved), unsavedAtStart);
    QVERIFY(!bench.state().inputs.rawAnalogMode);
}

void TestAnalogCalibration::refusedStartLeavesNothingToSettle()
{
    Bench bench;
    AnalogCalibration calibration(bench.link);
    bench.base->faults().failWrites = true;
    const OperationResult started = calibration.start();
    QVERIFY(!started);
    QCOMPARE(started.kind(), FailureKind::NoReply);
    QCOMPARE(started.text(), QString("switching to raw analog values: writing command 0x13 failed"));
    QVERIFY(!bench.link.connected());

    // The link is down: closing sends nothing, and the base never left calibrated values.
    bench.base->faults().failWrites = false;
    calibration.abandon();
    QVERIFY(bench.sent().isEmpty());
    QVERIFY(!calibration.settled());
    QVERIFY(!bench.state().inputs.rawAnalogMode);
}

void TestAnalogCalibration::lostLinkIsAnsweredWithItsStep()
{
    Bench bench;
    AnalogCalibration calibration(bench.link);
    QVERIFY(calibration.start());
    calibration.setLowDeadZone(wire::AxisY, 500);
    bench.base->faults().failWrites = true;

    // The first step that failed is the answer; the rest found no link.
    const OperationResult kept = calibration.keep();
    QVERIFY(!kept);
    QVERIFY2(kept.text().startsWith("writing analog record 3: "), qPrintable(kept.text()));
    QVERIFY(!bench.link.connected());
    QVERIFY(calibration.settled());

    const OperationResult pin = calibration.setPin(wire::AxisY, 1);
    QCOMPARE(pin.kind(), FailureKind::NotConnected);
    QCOMPARE(pin.text(), QString("writing analog record 3: axis 1: not connected"));
}

void TestAnalogCalibration::refusedFileChangesNothing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("half.ini");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[VeltRANE_Analog_Axis_Settings_V1]\nypin=1\n");
    }

    Bench bench;
    AnalogCalibration calibration(bench.link);
    QVERIFY(calibration.start());
    bench.sent();
    const wire::AnalogSettings before = calibration.record();

    const OperationResult imported = calibration.importFile(path);
    QCOMPARE(imported.kind(), FailureKind::FileError);
    QVERIFY(imported.text().contains(path));
    QVERIFY(calibration.record().word == before.word);
    QVERIFY(bench.sent().isEmpty());
}

QTEST_MAIN(TestAnalogCalibration)
#include "tst_analogcalibration.moc"
