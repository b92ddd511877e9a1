#pragma once
// The update's road to the bootloader: a running base is told to restart into it, the
// normal link is given up, and the bootloader is looked for on USB until it answers;
// the image then goes over its handle. The wizard only shows how far this got.

#include "device/linkgate.h"
#include "device/operationresult.h"

#include <QString>

class DeviceLink;
class FlashView;

namespace firmware {

class UpdateConnection {
public:
    static constexpr int kConnectAttempts = 5;
    static constexpr int kBootloaderRestartMs = 5000;

    explicit UpdateConnection(DeviceLink &link);

    // The update has the link to itself while this is held: whatever else runs meanwhile
    // (the flash's progress turns the event loop) stays silent.
    LinkGate::Hold holdLink();

    // Up to five connection attempts, the start command and its no-operation, the link
    // closed and five seconds for the restart. A base found waiting in its bootloader is
    // there already, unless the normal link came up since. Either way the normal link is
    // given up: from here on only the bootloader answers. Fails when no base answered or
    // the start command did not go out; the bootloader may still turn up.
    OperationResult enterBootloader(bool foundInBootloader);

    // One look for the bootloader on USB; true once it answered and its handle is open.
    bool findBootloader();

    // Flashes the image over the bootloader's handle; true once it runs.
    bool flash(const QString &imagePath, FlashView &view);

private:
    DeviceLink &link_;
};

} // namespace firmware
