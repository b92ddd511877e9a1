// Copying values into a base profile through the session, without a window: the copy
// marks the profile for the auto-apply and sends nothing itself, the steering range waits
// for a centred wheel only on the profile the base runs, and refused copies touch nothing.

#include "compare/profilecopy.h"
#include "session/basesession.h"
#include "tests/support/manualclock.h"
#include "tests/support/sessionfixture.h"

#include <QtTest>

#include <cmath>

using compare::CopyOutcome;
using Id = ProfileParameterId;

namespace {

struct ClockFirst {
    ManualClock clock;
};

// A reloaded session with profile 1 active; profile 2 differs from it in a few values.
struct Bench : ClockFirst, SessionFixture {
    compare::ProfileCopy copy{session};

    Bench() : SessionFixture(SessionFixture::threeProfiles())
    {
        basesim::SettingsStore &ram = base->state().ram;
        ram.profiles[2].param[std::size_t(Id::dxsinegain)] = 150;
        ram.profiles[2].param[std::size_t(Id::steeringrange)] = 540;
        session.statusTick(); // connects and reloads
        session.statusTick();
        holdWheelAt(0);
        base->clearReceivedFrames();
    }

    profDataNew &profile(int index) { return *session.profileAt(index); }

    void holdWheelAt(double degrees)
    {
        const double range = profile(1)[Id::steeringrange];
        base->state().holdWheel(std::uint16_t(std::lround((degrees + range / 2) * 65535 / range)));
        clock.advance(40);
        session.wheelTick();
    }
};

} // namespace

class TestProfileCopy : public QObject {
    Q_OBJECT

private slots:
    void copyMarksForTheAutoApply();
    void steeringRangeWaitsOnlyOnTheRunningProfile();
    void refusedCopiesTouchNothing_data();
    void refusedCopiesTouchNothing();
};

void TestProfileCopy::copyMarksForTheAutoApply()
{
    Bench bench;
    QVERIFY(bench.copy.available());

    // A value both hold marks nothing.
    compare::RowCopy same = bench.copy.copyRow(int(Id::gamma), bench.profile(2), 1);
    QVERIFY(same.result);
    QCOMPARE(same.outcome, CopyOutcome::Unchanged);
    QVERIFY(!bench.profile(1).changed);
    QVERIFY(!bench.session.applier().settingsChanged());

    compare::RowCopy one = bench.copy.copyRow(int(Id::dxsinegain), bench.profile(2), 1);
    QVERIFY(one.result);
    QCOMPARE(one.outcome, CopyOutcome::Copied);
    QCOMPARE(bench.profile(1)[Id::dxsinegain], 150u);
    QVERIFY(bench.profile(1).changed);
    QVERIFY(bench.session.applier().settingsChanged());
    // The copy waits for the auto-apply: nothing went to the base.
    QVERIFY(bench.base->receivedFrames().empty());
    QCOMPARE(bench.base->state().ram.profiles[1].param[std::size_t(Id::dxsinegain)], 100u);

    bench.session.applier().autoApplySettings();
    QCOMPARE(bench.base->state().ram.profiles[1].param[std::size_t(Id::dxsinegain)], 150u);
}

void TestProfileCopy::steeringRangeWaitsOnlyOnTheRunningProfile()
{
    Bench bench;
    bench.holdWheelAt(200);

    // Profile 1 runs: off centre its range stays, the other differing values are copied.
    const compare::DifferingCopy running = bench.copy.copyDiffering(bench.profile(2), 1);
    QVERIFY(running.result);
    QCOMPARE(running.rows.held, std::vector<int>({int(Id::steeringrange)}));
    QCOMPARE(running.rows.outcomes, std::vector<CopyOutcome>({CopyOutcome::SteeringRangeHeld}));
    QCOMPARE(bench.profile(1)[Id::steeringrange], 900u);
    QCOMPARE(bench.profile(1)[Id::dxsinegain], 150u);
    QVERIFY(bench.profile(1).changed);

    // Profile 2 does not run: the wheel's place does not hold its range back.
    const compare::RowCopy idle = bench.copy.copyRow(int(Id::steeringrange), bench.profile(1), 2);
    QVERIFY(idle.result);
    QCOMPARE(idle.outcome, CopyOutcome::Copied);
    QCOMPARE(bench.profile(2)[Id::steeringrange], 900u);
    QVERIFY(bench.profile(2).changed);

    // Back near centre the running profile's range follows too.
    bench.holdWheelAt(10);
    bench.profile(2)[Id::steeringrange] = 540;
    QCOMPARE(bench.copy.copyRow(int(Id::steeringrange), bench.profile(2), 1).outcome, CopyOutcome::Copied);
    QCOMPARE(bench.profile(1)[Id::steeringrange], 540u);
}

void TestProfileCopy::refusedCopiesTouchNothing_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("why");

    QTest::newRow("the safe profile") << 2 << 0 << int(Id::dxsinegain)
                                      << "copying into profile 0: the safe profile takes no values";
    QTest::newRow("no such profile") << 2 << 3 << int(Id::dxsinegain)
                                     << "copying into profile 3: the base holds no such profile";
    QTest::newRow("a file's profile") << 2 << -1 << int(Id::dxsinegain)
                                      << "copying into profile -1: the base holds no such profile";
    QTest::newRow("itself") << 1 << 1 << int(Id::dxsinegain)
                            << "copying into profile 1: it is the profile copied from";
    QTest::newRow("no such row") << 2 << 1 << 9999 << "copying into profile 1: no compared row 9999";
}

void TestProfileCopy::refusedCopiesTouchNothing()
{
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(int, row);
    QFETCH(QString, why);

    Bench bench;
    // The parameters alone: in a vector of the packed record every element but the first
    // would sit misaligned.
    std::vector<decltype(profDataNew::param)> before;
    for (int i = 0; i < 3; ++i)
        before.push_back(bench.profile(i).param);

    const compare::RowCopy one = bench.copy.copyRow(row, bench.profile(source), target);
    QCOMPARE(one.result.kind(), FailureKind::Refused);
    QCOMPARE(one.result.text(), why);
    // A row id has no bearing on copying every differing row.
    if (row != 9999) {
        const compare::DifferingCopy all = bench.copy.copyDiffering(bench.profile(source), target);
        QCOMPARE(all.result.kind(), FailureKind::Refused);
        QCOMPARE(all.result.text(), why);
        QCOMPARE(all.rows.copied, 0);
    }

    for (int i = 0; i < 3; ++i) {
        QVERIFY(bench.profile(i).param == before[std::size_t(i)]);
        QVERIFY(!bench.profile(i).changed);
    }
    QVERIFY(!bench.session.applier().settingsChanged());
}

QTEST_MAIN(TestProfileCopy)
#include "tst_profilecopy.moc"
