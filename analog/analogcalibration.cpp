#include "analog/analogcalibration.h"

#include "analog/analogaxis.h"
#include "analog/analogini.h"
#include "device/devicelink.h"

#include <algorithm>

namespace {

constexpr int kRecordInUseId = 17;

} // namespace

int analogRecordInUse(const wire::HardwareSettings &hardware)
{
    const std::uint32_t index = hardware.word[kRecordInUseId];
    return index < std::uint32_t(wire::kAnalogRecordCount) ? int(index) : 0;
}

namespace analog {

AnalogCalibration::AnalogCalibration(DeviceLink &link)
    : AnalogCalibration(link, analogRecordInUse(link.hardwareSettings()))
{
}

AnalogCalibration::AnalogCalibration(DeviceLink &link, int recordIndex)
    : link_(link), recordIndex_(std::clamp(recordIndex, 0, wire::kAnalogRecordCount - 1)), openingCopy_(axisWords())
{
}

const wire::AnalogSettings &AnalogCalibration::record() const
{
    return link_.analogSettings()[std::size_t(recordIndex_)];
}

const wire::WheelSample &AnalogCalibration::wheelSample() const { return link_.wheelSample(); }

OperationResult AnalogCalibration::start()
{
    if (!link_.setRawAnalogMode())
        return link_.lastFailure().within(QStringLiteral("switching to raw analog values"));
    link_.WriteNOP();
    // Whether leaving may tell the base again that its settings equal its flash.
    hadUnsavedSettings_ = link_.status().hasFlag(wire::Unsaved);
    return OperationResult::done();
}

void AnalogCalibration::edit(const std::function<void(wire::AnalogSettings &)> &change)
{
    // Edited on a copy: the link's table changes in one step.
    wire::AnalogSettings edited = record();
    change(edited);
    link_.editAnalogRecord(std::size_t(recordIndex_), edited);
}

AnalogCalibration::AxisWords AnalogCalibration::axisWords() const
{
    AxisWords words;
    std::copy_n(record().word.begin(), kAxisWordCount, words.begin());
    return words;
}

OperationResult AnalogCalibration::send()
{
    // The link's answer names the record already.
    if (link_.setAnalogData(std::uint16_t(recordIndex_), record()))
        return OperationResult::done();
    return link_.lastFailure();
}

OperationResult AnalogCalibration::leaveRawMode()
{
    if (link_.setCalibratedAnalogMode())
        return OperationResult::done();
    return link_.lastFailure().within(QStringLiteral("returning to calibrated analog values"));
}

OperationResult AnalogCalibration::tellSettingsUnchanged()
{
    if (link_.setSettingsNotChanged())
        return OperationResult::done();
    return link_.lastFailure().within(QStringLiteral("telling the base its settings are unchanged"));
}

OperationResult AnalogCalibration::setPin(int axis, std::uint32_t pin)
{
    edit([&](wire::AnalogSettings &record) { record.field(axis, wire::AnalogPin) = pin; });
    return send();
}

OperationResult AnalogCalibration::resetAxis(int axis)
{
    edit([&](wire::AnalogSettings &record) { analog::resetAxis(record, axis); });
    return send();
}

void AnalogCalibration::setLowDeadZone(int axis, std::uint32_t deadZone)
{
    edit([&](wire::AnalogSettings &record) { analog::setLowDeadZone(record, axis, deadZone); });
}

void AnalogCalibration::setHighDeadZone(int axis, std::uint32_t deadZone)
{
    edit([&](wire::AnalogSettings &record) { analog::setHighDeadZone(record, axis, deadZone); });
}

void AnalogCalibration::setInverted(int axis, bool inverted)
{
    edit([&](wire::AnalogSettings &record) { record.field(axis, wire::AnalogInvert) = inverted ? 1 : 0; });
}

OperationResult AnalogCalibration::importFile(const QString &path)
{
    bool imported = false;
    edit([&](wire::AnalogSettings &record) { imported = importAnalogFile(path, record); });
    if (!imported)
        return OperationResult::failed(FailureKind::FileError,
                                       QStringLiteral("%1 holds no whole analog configuration").arg(path));
    return send();
}

OperationResult AnalogCalibration::keep()
{
    settled_ = true;
    if (axisWords() != openingCopy_) {
        OperationResult result = send();
        const OperationResult left = leaveRawMode();
        return result ? left : result;
    }
    OperationResult result = leaveRawMode();
    // Nothing was kept, so whatever the base holds equals its flash again, unless it did
    // not before raw mode.
    if (!hadUnsavedSettings_) {
        const OperationResult told = tellSettingsUnchanged();
        if (result)
            result = told;
    }
    return result;
}

OperationResult AnalogCalibration::revert()
{
    settled_ = true;
    edit([&](wire::AnalogSettings &record) { std::copy(openingCopy_.begin(), openingCopy_.end(), record.word.begin()); });
    OperationResult result = send();
    if (!hadUnsavedSettings_) {
        const OperationResult told = tellSettingsUnchanged();
        if (result)
            result = told;
    }
    const OperationResult left = leaveRawMode();
    return result ? left : result;
}

void AnalogCalibration::abandon()
{
    if (!settled_ && link_.connected())
        revert();
}

} // namespace analog
