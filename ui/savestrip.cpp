#include "ui/savestrip.h"

#include "session/basesession.h"
#include "common/editing/savestate.h"
#include "common/widgets/theme.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace editing;

namespace {
constexpr int kSettingsChangedBlinkIntervalMs = 2500;
} // namespace

SaveStrip::SaveStrip(BaseSession &session, QPushButton *save, QLabel *stateLine, QLabel *unsafeNote,
                     QObject *parent)
    : QObject(parent), session_(session), save_(save), stateLine_(stateLine), unsafeNote_(unsafeNote),
      blinkTimer_(new QTimer(parent))
{
    blinkTimer_->setObjectName("settingsChangedBlinkTimer");
    connect(blinkTimer_, &QTimer::timeout, this, &SaveStrip::blink);
    connect(save_, &QPushButton::clicked, &session_.applier(), &SettingsApplier::saveToFlash);

    save_->setEnabled(session_.saveState().offered);
    // Shown from the first status on, not from the first blink, which would lay the whole
    // window out again seconds after connecting.
    connect(&session_, &BaseSession::saveStateChanged, this, &SaveStrip::showState);
    SettingsApplier *applier = &session_.applier();
    connect(applier, &SettingsApplier::unsafeToApplyChanged, this, &SaveStrip::showUnsafeNote);
    connect(applier, &SettingsApplier::disconnectedAtApply, this,
            [this] { setThemedStyleSheet(save_, saveButtonBorderStyle(false)); });
    connect(applier, &SettingsApplier::saveFinished, this, &SaveStrip::showSaveResult);
}

void SaveStrip::startBlinking() { blinkTimer_->start(kSettingsChangedBlinkIntervalMs); }

void SaveStrip::stopBlinking() { blinkTimer_->stop(); }

void SaveStrip::showUnsafeNote(bool unsafe)
{
    if (!unsafe) {
        // Asked every second; clearing an empty label still lays the window out again.
        if (!unsafeNote_->text().isEmpty())
            unsafeNote_->clear();
        return;
    }
    unsafeNote_->setWordWrap(true);
    unsafeNote_->setText(unsafeSettingsNoteText() + QLatin1Char(' ') + unsafeSettingsAdvice());
    setThemedStyleSheet(unsafeNote_, unsafeSettingsNoteStyle());
}

void SaveStrip::showSaveResult(bool ok, const QString &error)
{
    if (ok)
        return;
    // The link is down by now; the note stays until the next connection's first apply.
    unsafeNote_->setWordWrap(true);
    unsafeNote_->setText(QCoreApplication::translate("MW2", "Saving failed: %1").arg(error));
    setThemedStyleSheet(unsafeNote_, unsafeSettingsNoteStyle());
}

void SaveStrip::blink()
{
    const SaveState state = session_.saveState();
    if (state.phase == SavePhase::Disconnected) {
        save_->setEnabled(false);
        stateLine_->clear();
        return;
    }
    blinkLit_ = state.phase == SavePhase::Unsaved && !blinkLit_;
    showState(state);
}

void SaveStrip::showState(const SaveState &state)
{
    save_->setEnabled(state.offered);
    // Without a base the line keeps its last words until the next blink clears it.
    if (state.phase == SavePhase::Disconnected)
        return;
    SaveActivity activity = SaveActivity::None;
    switch (state.phase) {
    case SavePhase::Saving:
        activity = SaveActivity::Saving;
        break;
    case SavePhase::Reloading:
        activity = SaveActivity::Reloading;
        break;
    case SavePhase::EditWaiting:
        activity = SaveActivity::EditWaiting;
        break;
    default:
        break;
    }
    const SaveStateView view = saveStateView(state.phase == SavePhase::Unsaved, blinkLit_, activity);
    setThemedStyleSheet(save_, view.border);
    stateLine_->setText(view.text);
    setThemedStyleSheet(stateLine_, QStringLiteral("QLabel { color: %1;}").arg(view.colour));
}
