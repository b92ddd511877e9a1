#include "wireless/receiverpanel.h"

#include "device/devicelink.h"
#include "device/hid/clock.h"

#include <QDebug>

namespace wireless {
namespace {

const char kContext[] = "receiver panel";

QString holderName() { return QStringLiteral("the receiver panel"); }

// The link names what it was reading; a bare write failure needs the step said.
OperationResult failed(const DeviceLink &link) { return link.lastFailure().within(QLatin1String(kContext)); }

OperationResult failedStep(const DeviceLink &link, const QString &step)
{
    return link.lastFailure().within(step).within(QLatin1String(kContext));
}

// Done while the link is up and `held` was granted; else why nothing may be sent. A link
// that is down comes first: there is no one to name then.
OperationResult refusal(const DeviceLink &link, const LinkGate::Hold &held)
{
    if (!link.connected())
        return OperationResult::failed(FailureKind::NotConnected, QStringLiteral("not connected")).within(QLatin1String(kContext));
    if (!held.granted())
        return OperationResult::busy(held.busyWith()).within(QLatin1String(kContext));
    return OperationResult::done();
}

} // namespace

ReceiverPanel::ReceiverPanel(DeviceLink &link) : link_(link) {}

bool ReceiverPanel::linkUp() const { return link_.connected(); }

bool ReceiverPanel::scanning() const { return link_.status().hasFlag(wire::receiverScanning); }

bool ReceiverPanel::autoConnect() const
{
    return link_.hardwareSettings().word[kOptionsHardwareId] & kAutoConnectBit;
}

template <typename Send> PanelAnswer ReceiverPanel::click(const char *context, Send send)
{
    const LinkGate::Hold held = link_.gate().acquire(holderName());
    const OperationResult refused = refusal(link_, held);
    if (!refused)
        return {true, refused};
    if (send())
        return {false, OperationResult::done()};
    return {false, failedStep(link_, QLatin1String(context))};
}

ReceiverList ReceiverPanel::readList()
{
    ReceiverList list;
    const LinkGate::Hold held = link_.gate().acquire(holderName());
    list.result = refusal(link_, held);
    if (!list.result)
        return list;

    std::uint16_t reported = 0;
    if (!link_.getNumWirelessDevices(reported)) {
        list.result = failed(link_);
        return list;
    }
    std::uint32_t count = reported;
    if (count > kMaxDevices) {
        qWarning() << "wireless: base reports" << count << "devices; listing the first" << kMaxDevices;
        count = kMaxDevices;
    }
    list.count = count;

    std::vector<WirelessDeviceData> wheels(count);
    for (std::uint32_t index = 0; index < count; ++index) {
        if (!link_.getWirelessDeviceData(std::uint16_t(index), wheels[index])) {
            list.result = failed(link_);
            return list;
        }
        if (index + 1 < count)
            linkclock::sleepMs(kBetweenDeviceQueriesMs);
    }
    list.wheels = std::move(wheels);

    if (!link_.getCurrentWirelessDeviceData())
        list.result = failed(link_);
    list.current = link_.currentWirelessDevice();
    return list;
}

PanelAnswer ReceiverPanel::setAutoConnect(bool on)
{
    return click("writing the options word", [this, on] {
        const std::uint32_t word = link_.hardwareSettings().word[kOptionsHardwareId];
        return link_.setHardwareValue(std::uint16_t(kOptionsHardwareId),
                                      on ? (word | kAutoConnectBit) : (word & ~kAutoConnectBit));
    });
}

PanelAnswer ReceiverPanel::startScan()
{
    return click("starting the scan", [this] { return link_.startWirelessScan(); });
}

PanelAnswer ReceiverPanel::stopScan()
{
    return click("stopping the scan", [this] { return link_.stopWirelessScan(); });
}

PanelAnswer ReceiverPanel::connectWheel(std::optional<std::uint16_t> index)
{
    if (index)
        return click("connecting a wheel", [this, index] { return link_.connectWirelessDevice(*index); });
    // No wheel chosen: the link's answer still comes first, as for every click.
    const LinkGate::Hold held = link_.gate().acquire(holderName());
    const OperationResult refused = refusal(link_, held);
    if (!refused)
        return {true, refused};
    return {true, OperationResult::failed(FailureKind::Refused, QStringLiteral("no wheel chosen")).within(QLatin1String(kContext))};
}

// The wheel is taken as gone whether or not the write got through: the next listing
// and status tell what the receiver really did.
PanelAnswer ReceiverPanel::disconnectWheel()
{
    return click("disconnecting the wheel", [this] {
        const bool written = link_.disconnectWirelessDevice();
        linkclock::sleepMs(kAfterDisconnectMs);
        link_.forgetCurrentWirelessDevice();
        return written;
    });
}

PanelAnswer ReceiverPanel::forgetWheel()
{
    return click("forgetting the wheel", [this] {
        const bool written = link_.forgetWirelessDevice();
        linkclock::sleepMs(kAfterDisconnectMs);
        link_.forgetCurrentWirelessDevice();
        return written;
    });
}

} // namespace wireless
