#pragma once
// The event-log button: download the base's ring, show it decoded in the modal "Event
// Log" window, and let the base record again when the window closes.

#include "eventlog/eventlogreader.h"

class QWidget;
class UserPrompts;

namespace eventlog {

// Nothing is shown when the download fails; the returned download says why. The window
// runs through `prompts` and is gone when this returns.
EventLogDownload showEventLog(EventLogReader &reader, UserPrompts &prompts, QWidget *parent);

} // namespace eventlog
