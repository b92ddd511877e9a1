// Closing with changes the base's permanent memory does not hold: the question, and what
// each answer leaves on the base.
#include "ui/closequestion.h"

#include "basesim/basetiming.h"
#include "tests/support/manualclock.h"
#include "tests/support/sessionfixture.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <cmath>

namespace {

// A session on a virtual base with profile 1 active, driven tick by tick.
struct Closing {
    ManualClock clock;
    SessionFixture fixture{baseWithProfileOneActive()};
    QWidget window;
    CloseQuestion question{fixture.session, fixture.prompts, &window};
    // What the question offered, and which button the script pressed.
    QStringList offered;
    bool saveOffered = false;

    static basesim::BaseConfig baseWithProfileOneActive()
    {
        basesim::BaseConfig config = SessionFixture::operationalCendra();
        config.activeProfile = 1;
        return config;
    }

    Closing()
    {
        fixture.session.statusTick(); // connects and reloads
        fixture.session.statusTick();
        holdWheelAt(0);
    }

    basesim::BaseState &base() { return fixture.base->state(); }
    BaseSession &session() { return fixture.session; }

    // The wheel at `degrees` of the 900 degree range, as the wheel tick reads it.
    void holdWheelAt(double degrees)
    {
        base().holdWheel(std::uint16_t(std::lround((degrees + 450) * 65535 / 900)));
        for (int i = 0; i < 14; ++i) {
            clock.advance(40);
            fixture.session.wheelTick();
        }
    }

    // An edit of the active profile's sine gain, as the editors mark it.
    void edit(std::uint32_t value)
    {
        session().editedProfile()->param[1] = value;
        session().markActiveProfileChanged();
        session().applier().markSettingsChanged();
    }

    // The edit reaches the base's RAM and the next status says "unsaved".
    void apply()
    {
        session().applier().autoApplySettings();
        fixture.base->update();
        fixture.session.statusTick();
    }

    // The script presses the button whose text is `answer` (empty: none, Escape).
    void answerWith(const QString &answer)
    {
        fixture.prompts.onDialog = [this, answer](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            if (!box)
                qFatal("the close question is not a message box");
            for (QAbstractButton *button : box->buttons()) {
                offered << button->text();
                if (button->text() == tr("Save to the base"))
                    saveOffered = button->isEnabled();
            }
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == answer && button->isEnabled()) {
                    button->click();
                    return box->result();
                }
            }
            QTest::keyClick(box, Qt::Key_Escape);
            return box->result();
        };
    }
    static QString tr(const char *text) { return QString::fromUtf8(text); }

    std::uint32_t flashSine() { return base().flash.profiles.at(1).param[1]; }
    std::uint32_t ramSine() { return base().ram.profiles.at(1).param[1]; }
};

} // namespace

class TestCloseQuestion : public QObject {
    Q_OBJECT

private slots:
    void nothingUnsavedClosesWithoutAsking();
    void answers_data();
    void answers();
    void saveHeldBackAsUnsafeKeepsTheWindowOpen();
    void saveNotOfferedWhileTheLinkIsHeld();
};

void TestCloseQuestion::nothingUnsavedClosesWithoutAsking()
{
    Closing c;
    QVERIFY(c.question.mayClose());
    QCOMPARE(c.fixture.prompts.dialogsRun, 0);
    // Nor is a base that went away asked about.
    c.edit(150);
    c.apply();
    c.fixture.base->unplug();
    c.fixture.session.statusTick();
    QVERIFY(c.question.mayClose());
    QCOMPARE(c.fixture.prompts.dialogsRun, 0);
}

void TestCloseQuestion::answers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("applied"); // the edit reached the base before closing
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("flashHoldsEdit");

    QTest::newRow("save applied") << "Save to the base" << true << true << true;
    QTest::newRow("save still waiting for the auto-apply") << "Save to the base" << false << true << true;
    QTest::newRow("close without saving") << "Close without saving" << true << true << false;
    QTest::newRow("cancel") << "Cancel" << true << false << false;
    QTest::newRow("escape") << "" << true << false << false;
}

void TestCloseQuestion::answers()
{
    QFETCH(QString, answer);
    QFETCH(bool, applied);
    QFETCH(bool, closes);
    QFETCH(bool, flashHoldsEdit);
    Closing c;
    const std::uint32_t before = c.flashSine();
    QVERIFY(before != 150);
    c.edit(150);
    if (applied) {
        c.apply();
        QVERIFY(c.session().status().hasFlag(wire::Unsaved));
    }
    c.answerWith(answer);

    QCOMPARE(c.question.mayClose(), closes);
    QCOMPARE(c.fixture.prompts.dialogsRun, 1);
    // In the platform's order of roles; what matters is that all three are there.
    c.offered.sort();
    QCOMPARE(c.offered, (QStringList{"Cancel", "Close without saving", "Save to the base"}));
    QVERIFY(c.saveOffered);
    c.clock.advance(basesim::kFlashSaveMs + 100);
    c.fixture.base->update();
    QCOMPARE(c.flashSine(), flashHoldsEdit ? 150u : before);
    // Whatever the answer, nothing already on the base is undone.
    if (applied)
        QCOMPARE(c.ramSine(), 150u);
}

void TestCloseQuestion::saveHeldBackAsUnsafeKeepsTheWindowOpen()
{
    // Near the end stop the safety check holds the edit back, so nothing can be saved:
    // the window stays, with the note beside the save button saying why.
    Closing c;
    c.holdWheelAt(436);
    const std::uint32_t before = c.flashSine();
    c.edit(150);
    c.answerWith("Save to the base");
    QVERIFY(!c.question.mayClose());
    QVERIFY(c.session().applier().unsafeToApply());
    QCOMPARE(c.ramSine(), before);
    QCOMPARE(c.flashSine(), before);
}

void TestCloseQuestion::saveNotOfferedWhileTheLinkIsHeld()
{
    Closing c;
    c.edit(150);
    c.apply();
    const LinkGate::Hold hold = c.session().gate().acquire(QStringLiteral("reading the event log"));
    QVERIFY(hold.granted());
    c.answerWith("Save to the base");
    QVERIFY(!c.question.mayClose());
    QVERIFY(!c.saveOffered);
    c.clock.advance(basesim::kFlashSaveMs + 100);
    c.fixture.base->update();
    QVERIFY(c.flashSine() != 150u);
}

QTEST_MAIN(TestCloseQuestion)
#include "tst_closequestion.moc"
