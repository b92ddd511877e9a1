#include "eventlog/eventlogreader.h"

#include "device/devicelink.h"

#include <QDebug>

namespace eventlog {

EventLogDownload EventLogReader::open()
{
    EventLogDownload download = downloadEventLog(link_);
    if (!download.ok) {
        qDebug() << download.error;
        // A ring the base holds still for a read that shows nothing would stay still for good.
        if (download.readStarted && link_.connected())
            link_.endEventLogRead();
    }
    return download;
}

void EventLogReader::close() { link_.endEventLogRead(); }

} // namespace eventlog
