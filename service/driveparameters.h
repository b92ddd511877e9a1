#pragma once
// The servo drive's raw parameters as technicians reach them: nine addresses read or
// written in one frame, a support request line answered batch by batch, the drive's
// restart and the flash save. Nothing is sent while another operation holds the link.

#include "device/operationresult.h"
#include "device/wire/driveparameterframe.h"

#include <QString>

#include <cstdint>

class DeviceLink;

namespace service {

class DriveParameters {
public:
    static constexpr std::uint16_t kRestartDriveCommand = 107;

    explicit DriveParameters(DeviceLink &link) : link_(link) {}

    // A failed read leaves `reply` as it was; the link closes itself and reconnects.
    OperationResult read(const wire::DriveAddresses &addresses, wire::DriveParameterFrame &reply);
    // A frame without a used slot sends nothing.
    OperationResult write(const wire::DriveParameterFrame &frame);
    OperationResult restartDrive();
    OperationResult saveToFlash();

    // Reads every batch of addresses the request line names and appends each batch's
    // "address=value;" entries to `entries`. A failed batch ends the run (the link is then
    // closed); the entries of the batches before it stay.
    OperationResult answerRequest(const QString &line, QString &entries);

private:
    DeviceLink &link_;
};

} // namespace service
