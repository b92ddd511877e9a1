#include "compare/comparewindowpart.h"

#include "compare/comparedialog.h"
#include "compare/profilecopy.h"
#include "session/basesession.h"
#include "common/widgets/windowhost.h"

CompareWindowPart::CompareWindowPart(BaseSession &session, UserPrompts &prompts, WindowHost &host)
    : QObject(host.frame()), session_(session), prompts_(prompts), host_(host)
{
}

void CompareWindowPart::openDialog()
{
    if (dialog_) {
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    auto copy = std::make_unique<compare::ProfileCopy>(session_);
    if (!copy->available())
        return;
    auto *dialog = new CompareDialog(session_, std::move(copy), prompts_, host_.frame());
    // Values copied into a base profile are edits like the editors' own (the copy marks
    // them for the auto-apply): the Profiles tab shows them at once.
    connect(dialog, &CompareDialog::settingsEdited, this, [this] { host_.refreshEditors(); });
    connect(&session_, &BaseSession::controlsRefreshDue, dialog, &CompareDialog::refresh);
    dialog_ = dialog;
    host_.trackDialog(dialog);
    dialog->show();
}
