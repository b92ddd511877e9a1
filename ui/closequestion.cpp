#include "ui/closequestion.h"

#include "common/widgets/userprompts.h"
#include "session/basesession.h"

#include <QMessageBox>
#include <QPushButton>

CloseQuestion::CloseQuestion(BaseSession &session, UserPrompts &prompts, QWidget *window)
    : QObject(window), session_(session), prompts_(prompts), window_(window)
{
}

bool CloseQuestion::unsavedOnBase() const
{
    if (!session_.connected())
        return false;
    // An edit still waiting for the auto-apply is lost on closing just as well.
    return session_.status().hasFlag(wire::Unsaved) || session_.applier().settingsChanged();
}

bool CloseQuestion::mayClose()
{
    if (saving_)
        return false;
    if (!unsavedOnBase())
        return true;

    QMessageBox box(QMessageBox::Question, tr("Unsaved changes"),
                    tr("The base runs changes that are not saved to its permanent memory."),
                    QMessageBox::NoButton, window_);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(tr("Save them to the base before closing? Closed without saving, the base "
                              "keeps them only until it is switched off."));
    QPushButton *save = box.addButton(tr("Save to the base"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(tr("Close without saving"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    // Another operation holds the link: a save now would talk over it.
    if (session_.gate().busy()) {
        save->setEnabled(false);
        save->setToolTip(tr("The base is busy (%1); wait for it to finish, or cancel.").arg(session_.gate().holder()));
        box.setDefaultButton(cancel);
    }
    prompts_.exec(&box);
    QAbstractButton *answer = box.clickedButton();
    if (answer == discard)
        return true;
    if (answer != save || !save->isEnabled())
        return false;

    saving_ = true;
    bool saved = false;
    const QMetaObject::Connection finished = connect(&session_.applier(), &SettingsApplier::saveFinished, this,
                                                     [&saved](bool ok, const QString &) { saved = ok; });
    session_.applier().saveToFlash();
    disconnect(finished);
    saving_ = false;
    return saved;
}
