#pragma once
// The event log as a window shows it: the base's ring downloaded when the window opens,
// and the base told to record again when it closes. From the first chunk on the base
// keeps its ring still, so every read that started must be ended.

#include "eventlog/eventlogdownload.h"

class DeviceLink;

namespace eventlog {

class EventLogReader {
public:
    explicit EventLogReader(DeviceLink &link) : link_(link) {}

    // The whole ring. A failed download ends the read itself where the base may have
    // started it and still answers, since nothing will be shown to close.
    EventLogDownload open();
    // After a download that succeeded, once its lines are no longer shown: the base
    // records again.
    void close();

private:
    DeviceLink &link_;
};

} // namespace eventlog
