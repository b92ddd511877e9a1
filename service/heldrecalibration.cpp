#include "service/heldrecalibration.h"

#include "device/devicelink.h"

namespace service {

HeldRecalibration::HeldRecalibration(DeviceLink &link, EncoderRecalibration::Wait wait)
    : link_(link), wait_(std::move(wait))
{
}

OperationResult HeldRecalibration::take()
{
    if (hold_)
        return OperationResult::done();
    LinkGate::Hold hold = link_.gate().acquire(QString::fromLatin1(kHolder));
    if (!hold.granted())
        return OperationResult::busy(hold.busyWith());
    hold_.emplace(std::move(hold));
    return OperationResult::done();
}

OperationResult HeldRecalibration::run(const EncoderRecalibration::Report &report)
{
    // Without the hold a poll could land between a write and the drive's restart: a run
    // that finds the link free takes it for its own length.
    std::optional<LinkGate::Hold> forThisRun;
    if (!hold_) {
        LinkGate::Hold hold = link_.gate().acquire(QString::fromLatin1(kHolder));
        if (!hold.granted())
            return OperationResult::busy(hold.busyWith()).within(QStringLiteral("recalibrating the encoder"));
        forThisRun.emplace(std::move(hold));
    }
    EncoderRecalibration procedure(link_, report, wait_);
    if (!procedure.run())
        return OperationResult::failed(FailureKind::NoReply,
                                       QStringLiteral("recalibrating the encoder: the procedure stopped"));
    return OperationResult::done();
}

} // namespace service
