#include "service/driveparameters.h"

#include "device/devicelink.h"
#include "device/linkgate.h"
#include "service/parametercells.h"

#include <algorithm>

namespace service {

OperationResult DriveParameters::read(const wire::DriveAddresses &addresses, wire::DriveParameterFrame &reply)
{
    OperationResult free = link_.gate().check();
    if (!free)
        return free.within(QStringLiteral("reading drive parameters"));
    wire::DriveParameterFrame answer;
    if (!link_.readDriveParameters(addresses, answer))
        return link_.lastFailure().within(QStringLiteral("reading drive parameters"));
    reply = answer;
    return OperationResult::done();
}

OperationResult DriveParameters::write(const wire::DriveParameterFrame &frame)
{
    OperationResult free = link_.gate().check();
    if (!free)
        return free.within(QStringLiteral("writing drive parameters"));
    if (frame.usedSlots() == 0)
        return OperationResult::done();
    if (!link_.writeDriveParameters(frame))
        return link_.lastFailure().within(QStringLiteral("writing drive parameters"));
    return OperationResult::done();
}

OperationResult DriveParameters::restartDrive()
{
    OperationResult free = link_.gate().check();
    if (!free)
        return free.within(QStringLiteral("restarting the drive"));
    if (!link_.driveSystemCommand(kRestartDriveCommand))
        return link_.lastFailure().within(QStringLiteral("restarting the drive"));
    return OperationResult::done();
}

OperationResult DriveParameters::saveToFlash()
{
    OperationResult free = link_.gate().check();
    if (!free)
        return free.within(QStringLiteral("saving to flash"));
    if (!link_.saveToFlash())
        return link_.lastFailure();
    return OperationResult::done();
}

OperationResult DriveParameters::answerRequest(const QString &line, QString &entries)
{
    OperationResult free = link_.gate().check();
    if (!free)
        return free.within(QStringLiteral("answering a drive value request"));
    for (const std::vector<std::uint16_t> &batch : requestBatches(requestTokens(line))) {
        wire::DriveAddresses addresses{};
        std::copy(batch.begin(), batch.end(), addresses.begin());
        wire::DriveParameterFrame reply;
        // A failed request closes the link; the batches after it would find it closed.
        if (!link_.readDriveParameters(addresses, reply))
            return link_.lastFailure().within(QStringLiteral("answering a drive value request"));
        entries += replyEntries(reply, batch.size());
    }
    return OperationResult::done();
}

} // namespace service
