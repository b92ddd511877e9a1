#pragma once
// Pedal calibration on the base: the base hands games raw values while one analog record
// is edited, then either keeps the edits or gets back what it had, and calibrated values
// again either way. Whether the base's settings still equal its flash is told back to it.

#include "device/operationresult.h"
#include "device/wire/settingsrecords.h"
#include "device/wire/wheelsample.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class DeviceLink;

// The analog record the hardware settings name as the one in use; record 0 when they
// name none of the 21.
int analogRecordInUse(const wire::HardwareSettings &hardware);

namespace analog {

class AnalogCalibration {
public:
    // The record the hardware settings name as the one in use.
    explicit AnalogCalibration(DeviceLink &link);
    // Record `recordIndex`, limited to the 21 there are. Nothing is sent before start().
    AnalogCalibration(DeviceLink &link, int recordIndex);

    int recordIndex() const { return recordIndex_; }
    // The record as edited so far; the link keeps the table the base is sent.
    const wire::AnalogSettings &record() const;
    // The newest game-controller sample: raw readings while calibrating.
    const wire::WheelSample &wheelSample() const;

    // Switches the base to raw analog values. On refusal nothing more was sent and there
    // is nothing to settle.
    OperationResult start();

    // A pin or a reset takes effect at once, so the live values show the chosen input.
    OperationResult setPin(int axis, std::uint32_t pin);
    OperationResult resetAxis(int axis);
    // Dead zones and direction wait for keep().
    void setLowDeadZone(int axis, std::uint32_t deadZone);
    void setHighDeadZone(int axis, std::uint32_t deadZone);
    void setInverted(int axis, bool inverted);
    // The file's axes into the record, then to the base. A file that is not a whole
    // configuration is refused: the record stays and nothing is sent.
    OperationResult importFile(const QString &path);

    // OK: the edited record goes out when it differs from the opening copy, and the base
    // returns to calibrated values. The first failure is answered; every step is tried.
    OperationResult keep();
    // Cancel: the opening copy goes back to the base, which returns to calibrated values.
    OperationResult revert();
    // Closed without OK or Cancel: as Cancel, unless one was given. Without a link there
    // is nothing to put back; the reload after reconnecting leaves raw mode.
    void abandon();
    // OK or Cancel has told the base how to leave raw mode.
    bool settled() const { return settled_; }

private:
    static constexpr int kAxisWordCount = wire::kAnalogAxisCount * wire::kAnalogAxisWords;
    using AxisWords = std::array<std::uint32_t, kAxisWordCount>;

    void edit(const std::function<void(wire::AnalogSettings &)> &change);
    AxisWords axisWords() const;
    OperationResult send();
    OperationResult leaveRawMode();
    OperationResult tellSettingsUnchanged();

    DeviceLink &link_;
    int recordIndex_;
    AxisWords openingCopy_;
    // Whether the base had unsaved settings before raw mode: then they stay unsaved.
    bool hadUnsavedSettings_ = false;
    bool settled_ = false;
};

} // namespace analog
