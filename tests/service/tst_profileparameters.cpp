// The active profile's raw parameter words against the virtual base, without a window:
// what a write sets in the tool's copy and on the base, what a read brings back, and what
// is refused before anything is sent.

#include "device/devicelink.h"
#include "service/profileparameters.h"
#include "session/basesession.h"
#include "tests/support/manualclock.h"
#include "tests/support/sessionfixture.h"

#include <QtTest>

#include <optional>

Q_DECLARE_METATYPE(FailureKind)

using service::ProfileParameters;

namespace {

// A reloaded session on a base of three profiles, profile 1 active.
struct Bench {
    ManualClock clock;
    SessionFixture fixture{SessionFixture::threeProfiles()};

    Bench()
    {
        fixture.session.statusTick();
        fixture.session.statusTick();
        fixture.base->clearReceivedFrames();
    }
    BaseSession &session() { return fixture.session; }
    basesim::ProfileRecord &onBase() { return fixture.base->state().ram.profiles[1]; }
    profDataNew &copy() { return *fixture.session.profileAt(1); }
    bool nothingSent() const { return fixture.base->receivedFrames().empty(); }
};

} // namespace

class TestProfileParameters : public QObject {
    Q_OBJECT

private slots:
    void writeSetsTheCopyAndSendsItWhole();
    void readBringsTheBasesWordsIntoTheCopy();
    void refusedBeforeSending_data();
    void refusedBeforeSending();
    void failedReadClosesTheLink();
};

void TestProfileParameters::writeSetsTheCopyAndSendsItWhole()
{
    Bench b;
    ProfileParameters parameters(b.session());
    QCOMPARE(parameters.activeIndex(), 1);
    QVERIFY(parameters.write({{3, 80}, {50, -2}}));
    QCOMPARE(b.copy().param[3], 80u);
    QCOMPARE(b.copy().param[50], std::uint32_t(-2));
    QCOMPARE(b.onBase().param[3], 80u);
    QCOMPARE(b.onBase().param[50], std::uint32_t(-2));
    QCOMPARE(parameters.value(3), std::optional<std::uint32_t>(80));

    // No values: nothing is sent.
    b.fixture.base->clearReceivedFrames();
    QVERIFY(parameters.write({}));
    QVERIFY(b.nothingSent());
}

void TestProfileParameters::readBringsTheBasesWordsIntoTheCopy()
{
    Bench b;
    b.onBase().param[3] = 65;
    ProfileParameters parameters(b.session());
    QVERIFY(parameters.read());
    QCOMPARE(b.copy().param[3], 65u);
    QCOMPARE(parameters.value(3), std::optional<std::uint32_t>(65));
    // Only the record's 50 words have a value.
    QCOMPARE(parameters.value(0), std::nullopt);
    QCOMPARE(parameters.value(51), std::nullopt);
}

void TestProfileParameters::refusedBeforeSending_data()
{
    QTest::addColumn<QString>("cause");   // "not listed", "held", "flash", "no parameter"
    QTest::addColumn<bool>("write");
    QTest::addColumn<FailureKind>("kind");
    QTest::addColumn<QString>("names");
    for (bool write : {false, true}) {
        const char *what = write ? "write" : "read";
        QTest::addRow("%s, profile not in the list", what)
            << "not listed" << write << FailureKind::Refused << "the active profile 1 is not in the tool's profile list";
        QTest::addRow("%s, link held", what)
            << "held" << write << FailureKind::LinkBusy << "the link is busy: reading the event log";
        QTest::addRow("%s, flash written", what)
            << "flash" << write << FailureKind::LinkBusy << "the link is busy: saving to flash";
    }
    // A word the record does not have: nothing is set, not even the words beside it.
    QTest::newRow("write, parameter 51") << "no parameter" << true << FailureKind::Refused << "no parameter 51";
}

void TestProfileParameters::refusedBeforeSending()
{
    QFETCH(QString, cause);
    QFETCH(bool, write);
    QFETCH(FailureKind, kind);
    QFETCH(QString, names);
    Bench b;
    const basesim::ProfileRecord baseBefore = b.onBase();
    const auto copyBefore = b.copy().param;
    b.onBase().param[4] = 1234;   // a read that went out would bring this back
    std::optional<LinkGate::Hold> hold;
    if (cause == "not listed")
        b.session().clearProfiles();
    else if (cause == "held")
        hold.emplace(b.session().gate().acquire(QStringLiteral("reading the event log")));
    else if (cause == "flash")
        b.session().gate().startFlashDelay(LinkGate::FlashWork::Saving, 5000);

    ProfileParameters parameters(b.session());
    const ProfileParameters::Values values{{3, 80}, {cause == "no parameter" ? 51 : 5, 9}};
    const OperationResult result = write ? parameters.write(values) : parameters.read();

    QCOMPARE(result.kind(), kind);
    QVERIFY2(result.text().startsWith(write ? "writing the active profile: " : "reading the active profile: ")
                 && result.text().endsWith(names),
             qPrintable(result.text()));
    QVERIFY(b.nothingSent());
    b.onBase().param[4] = baseBefore.param[4];
    QVERIFY(b.onBase() == baseBefore);
    if (cause != "not listed")
        QVERIFY(b.copy().param == copyBefore);
}

void TestProfileParameters::failedReadClosesTheLink()
{
    Bench b;
    b.fixture.base->faults().dropReplies = true;
    const OperationResult result = ProfileParameters(b.session()).read();
    QCOMPARE(result.kind(), FailureKind::NoReply);
    QVERIFY2(result.text().startsWith("reading the active profile: "), qPrintable(result.text()));
    QVERIFY(!b.fixture.link().connected());
}

QTEST_MAIN(TestProfileParameters)
#include "tst_profileparameters.moc"
