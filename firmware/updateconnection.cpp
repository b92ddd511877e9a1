#include "firmware/updateconnection.h"

#include "device/devicelink.h"
#include "device/hid/clock.h"
#include "firmware/firmwareflasher.h"

namespace firmware {

UpdateConnection::UpdateConnection(DeviceLink &link) : link_(link) {}

LinkGate::Hold UpdateConnection::holdLink() { return link_.gate().acquire(QStringLiteral("updating the firmware")); }

OperationResult UpdateConnection::enterBootloader(bool foundInBootloader)
{
    OperationResult result;
    if (!foundInBootloader || link_.connected()) {
        for (int attempt = 0; attempt < kConnectAttempts && !link_.connectDevice(); ++attempt) {
        }
        if (link_.connected()) {
            if (!link_.startBootloader())
                result = link_.lastFailure().within(QStringLiteral("starting the bootloader"));
            link_.WriteNOP();
            link_.disconnectDevice();
            linkclock::sleepMs(kBootloaderRestartMs);
        } else {
            result = link_.lastFailure().within(QStringLiteral("sending the base to its bootloader"));
        }
    }
    link_.markDisconnected();
    return result;
}

bool UpdateConnection::findBootloader() { return link_.openUpdateMode(); }

bool UpdateConnection::flash(const QString &imagePath, FlashView &view) { return flashFirmware(link_, imagePath, view); }

} // namespace firmware
