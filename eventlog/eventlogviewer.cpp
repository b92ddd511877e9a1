#include "eventlog/eventlogviewer.h"

#include "eventlog/eventlogdialog.h"
#include "common/widgets/userprompts.h"

#include <QPointer>

namespace eventlog {

EventLogDownload showEventLog(EventLogReader &reader, UserPrompts &prompts, QWidget *parent)
{
    EventLogDownload download = reader.open();
    if (!download.ok)
        return download;
    // Held through a guarded pointer: should the parent go while the window runs, it takes
    // the window with it.
    const QPointer<EventLogDialog> dialog = new EventLogDialog(decodeEventLog(download.ring), prompts, parent);
    prompts.exec(dialog);
    delete dialog.data();
    reader.close();
    return download;
}

} // namespace eventlog
