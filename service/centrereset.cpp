#include "service/centrereset.h"

#include "device/devicelink.h"
#include "device/hid/clock.h"
#include "device/linkgate.h"

namespace service {

OperationResult CentreReset::setForNow()
{
    OperationResult free = link_.gate().check();
    if (!free)
        return free.within(QStringLiteral("setting the wheel centre"));
    // The base holds torque off until the change is finished.
    if (!link_.setWheelCenterTemporary() || !link_.finishCenterChange())
        return link_.lastFailure().within(QStringLiteral("setting the wheel centre"));
    return OperationResult::done();
}

OperationResult CentreReset::setPermanently()
{
    const QString context = QStringLiteral("setting the wheel centre permanently");
    OperationResult free = link_.gate().check();
    if (!free)
        return free.within(context);
    // A failed step closes the link; the steps after it would only start a pointless
    // flash pause.
    if (!link_.setWheelCenterPermanent())
        return link_.lastFailure().within(context);
    linkclock::sleepMs(kSettleMs);
    if (!link_.finishCenterChange())
        return link_.lastFailure().within(context);
    linkclock::sleepMs(kSettleMs);
    if (!link_.getHwData(kCentreOffsetId))
        return link_.lastFailure().within(context + QStringLiteral(": reading the stored offset back"));
    if (!link_.saveToFlash())
        return link_.lastFailure().within(context);
    return OperationResult::done();
}

} // namespace service
