#include "basesim/panel/wizardwalk.h"

#include "basesim/virtualbase.h"
#include "device/hid/clock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>
#include <QWizard>

namespace basesim {

namespace {
constexpr linkclock::Milliseconds kApplicationStartWaitMs = 2000;
} // namespace

WizardWalk::WizardWalk(VirtualBase &base, Timing timing, QObject *parent)
    : QObject(parent), base_(base), timing_(timing)
{
    connect(&pollTimer_, &QTimer::timeout, this, &WizardWalk::step);
}

void WizardWalk::start()
{
    walked_.start();
    pollTimer_.start(timing_.pollMs);
}

void WizardWalk::step()
{
    if (walked_.elapsed() > timing_.timeoutMs) {
        fail(QStringLiteral("the wizard did not finish within %1 ms").arg(timing_.timeoutMs));
        return;
    }
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    auto *wizard = qobject_cast<QWizard *>(modal);
    if (!wizard) {
        // Any other question (a missing image, a failed flash) ends the walk as failed.
        fail(QStringLiteral("a prompt came up: \"%1\"").arg(modal->windowTitle()));
        return;
    }
    if (wizard->currentId() != pageId_) {
        pageId_ = wizard->currentId();
        onPage_.start();
    }
    // Commit and Next move on; Finish ends. A button still disabled is waited for, but a
    // page that never lets the user on (an unusable image) fails the walk.
    for (const QWizard::WizardButton which : {QWizard::CommitButton, QWizard::NextButton, QWizard::FinishButton}) {
        QAbstractButton *button = wizard->button(which);
        if (!button || !button->isVisible() || !button->isEnabled())
            continue;
        if (which == QWizard::FinishButton)
            finishClicked_ = true;
        button->click();
        return;
    }
    if (onPage_.elapsed() > timing_.pageStallMs)
        fail(QStringLiteral("the wizard's page %1 offered nothing to click for %2 ms")
                 .arg(pageId_)
                 .arg(timing_.pageStallMs));
}

void WizardWalk::fail(const QString &reason)
{
    pollTimer_.stop();
    if (failure_.isEmpty())
        failure_ = reason;
    // Every event loop ends, the wizard's included, so the verdict is given at once.
    QCoreApplication::exit(1);
}

int WizardWalk::verdict(QTextStream &out, QTextStream &err)
{
    pollTimer_.stop();
    // The base starts the written program a moment after the wizard's last command, as a
    // user would see it come back.
    for (linkclock::Stopwatch waited; waited.elapsedMs() < kApplicationStartWaitMs; linkclock::sleepMs(10)) {
        base_.update();
        if (!base_.state().inBootloader)
            break;
    }
    const ProgramFlash &program = base_.state().program;
    QString reason = failure_;
    if (reason.isEmpty() && !finishClicked_)
        reason = QStringLiteral("the program ended before the wizard's Finish");
    if (reason.isEmpty() && (!program.intact || program.image.empty()))
        reason = QStringLiteral("the virtual base holds no intact new program");
    if (reason.isEmpty() && base_.state().inBootloader)
        reason = QStringLiteral("the virtual base is still in its bootloader");
    if (!reason.isEmpty()) {
        err << "firmware walk failed: " << reason << '\n';
        err.flush();
        return 1;
    }
    const BaseState &state = base_.state();
    out << "virtual base flashed: " << program.image.size() << " bytes written, firmware " << int(state.firmwareMajor)
        << '.' << int(state.firmwareMinor) << '.' << int(state.firmwarePatch) << " running\n";
    out.flush();
    return 0;
}

} // namespace basesim
