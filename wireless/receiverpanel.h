#pragma once
// What the pairing panel does with the receiver: lists the wheels it knows and the one
// connected now, sets whether paired wheels reconnect on their own, scans, connects,
// disconnects and forgets. Each step holds the link's gate while it talks; a refusal
// sends nothing and names who holds the link.

#include "device/operationresult.h"
#include "device/wire/wirelessdevicedata.h"

#include <cstdint>
#include <optional>
#include <vector>

class DeviceLink;

namespace wireless {

// One listing of the receiver.
struct ReceiverList {
    // Done when the count, every record and the connected wheel were read; otherwise the
    // first step that failed, or the refusal.
    OperationResult result;
    // How many wheels the receiver lists, cut to its table; none when refused or unread.
    std::optional<std::uint32_t> count;
    // All `count` records in the receiver's order, or none when one of them failed.
    std::vector<wire::WirelessDeviceData> wheels;
    // The connected wheel as the receiver last told it (kept from before when asking
    // failed); read only once every record was.
    wire::WirelessDeviceData current;

    bool complete() const { return count && wheels.size() == *count; }
};

// What a click came to. Refused: nothing was sent. Otherwise the command went out and
// `result` says whether its write got through; the base acknowledges none, the next
// status shows the effect.
struct PanelAnswer {
    bool refused = false;
    OperationResult result;
};

class ReceiverPanel {
public:
    // The receiver's device table holds 20 records; a larger reported count is cut to this.
    static constexpr std::uint32_t kMaxDevices = 20;
    static constexpr int kBetweenDeviceQueriesMs = 2;
    static constexpr int kAfterDisconnectMs = 100;
    // Hardware settings word of the receiver's options, and its auto-connect bit.
    static constexpr std::size_t kOptionsHardwareId = 14;
    static constexpr std::uint32_t kAutoConnectBit = 0x400;

    explicit ReceiverPanel(DeviceLink &link);

    bool linkUp() const;
    // The base says its receiver scans (as of the last status).
    bool scanning() const;
    // Whether paired wheels reconnect on their own, as the tool's hardware record says.
    bool autoConnect() const;

    // Refused silently while the link is down or held.
    ReceiverList readList();

    // Writes the options word with only the auto-connect bit changed.
    PanelAnswer setAutoConnect(bool on);
    PanelAnswer startScan();
    PanelAnswer stopScan();
    // `index` is where the receiver lists the wheel now; none (nothing chosen) sends
    // nothing, refused after the link's own refusal.
    PanelAnswer connectWheel(std::optional<std::uint16_t> index);
    // Both leave the tool with no current wheel, after the receiver had a moment.
    PanelAnswer disconnectWheel();
    PanelAnswer forgetWheel();

private:
    // Runs `send` under the panel's hold; `context` names the step in a failure.
    template <typename Send> PanelAnswer click(const char *context, Send send);

    DeviceLink &link_;
};

} // namespace wireless
