#pragma once
// Entering and leaving high-torque mode. Entering needs the user's confirmation first
// (in its dialog); leaving needs none.

#include <cstdint>

class DeviceLink;

namespace service {

// Asks the base to enter; each step fails silently and the next status tells whether the
// base switched.
void enterHighTorque(DeviceLink &link);

// Tells the base to leave; returns `statusFlags` without high torque, which the window
// shows until the next status says what the base did.
std::uint16_t leaveHighTorque(DeviceLink &link, std::uint16_t statusFlags);

} // namespace service
