#pragma once
// Setting the wheel's centre where it stands now: for this session only, or permanently,
// which also re-reads the stored offset and saves every setting to the base's flash.

#include "device/operationresult.h"

#include <cstdint>

class DeviceLink;

namespace service {

class CentreReset {
public:
    // Hardware settings id of the permanent centre offset, read back after it moved.
    static constexpr std::uint16_t kCentreOffsetId = 16;
    // The base needs this long between the steps of a permanent centre change.
    static constexpr int kSettleMs = 10;

    explicit CentreReset(DeviceLink &link) : link_(link) {}

    // Nothing is sent while another operation holds the link; the answer names it.
    OperationResult setForNow();
    OperationResult setPermanently();

private:
    DeviceLink &link_;
};

} // namespace service
