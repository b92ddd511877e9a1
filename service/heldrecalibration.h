#pragma once
// The encoder recalibration as a window offers it: the link is taken when the window opens
// and kept until it closes, so no poll lands between the procedure's steps or between two
// runs, and the procedure runs on each Start.

#include "device/linkgate.h"
#include "device/operationresult.h"
#include "service/encoderrecalibration.h"

#include <optional>

class DeviceLink;

namespace service {

class HeldRecalibration {
public:
    static constexpr const char *kHolder = "recalibrating the encoder";

    explicit HeldRecalibration(DeviceLink &link, EncoderRecalibration::Wait wait = waitServingEvents);

    // Takes the link; refused, naming the holder, while another operation has it.
    OperationResult take();
    // Lets the link go (also when this goes).
    void release() { hold_.reset(); }
    bool held() const { return hold_.has_value(); }

    // Runs the whole procedure, each step's line going to `report`. Not taken before, the
    // link is taken for the run alone; refused, with nothing sent, while another has it.
    OperationResult run(const EncoderRecalibration::Report &report);

private:
    DeviceLink &link_;
    EncoderRecalibration::Wait wait_;
    std::optional<LinkGate::Hold> hold_;
};

} // namespace service
