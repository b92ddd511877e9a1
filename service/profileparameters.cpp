#include "service/profileparameters.h"

#include "service/parametercells.h"
#include "session/basesession.h"

namespace service {

int ProfileParameters::activeIndex() const { return int(std::uint8_t(session_.status().activeProfile)); }

OperationResult ProfileParameters::mayUse(const QString &context)
{
    if (!session_.profileAt(activeIndex()))
        return OperationResult::failed(FailureKind::Refused,
                                       QStringLiteral("%1: the active profile %2 is not in the tool's profile list")
                                           .arg(context)
                                           .arg(activeIndex()));
    return session_.gate().check().within(context);
}

OperationResult ProfileParameters::read()
{
    const QString context = QStringLiteral("reading the active profile");
    OperationResult allowed = mayUse(context);
    if (!allowed)
        return allowed;
    const int index = activeIndex();
    if (!session_.link().getProfileData(std::uint16_t(index), *session_.profileAt(index)))
        return session_.link().lastFailure().within(context);
    return OperationResult::done();
}

std::optional<std::uint32_t> ProfileParameters::value(int address) const
{
    const profDataNew *profile = session_.profileAt(activeIndex());
    if (!profile || !isProfileAddress(address))
        return std::nullopt;
    return profile->param[std::size_t(address)];
}

OperationResult ProfileParameters::write(const Values &values)
{
    const QString context = QStringLiteral("writing the active profile");
    OperationResult allowed = mayUse(context);
    if (!allowed)
        return allowed;
    for (const auto &entry : values) {
        if (!isProfileAddress(entry.first))
            return OperationResult::failed(FailureKind::Refused, QStringLiteral("%1: no parameter %2")
                                                                     .arg(context)
                                                                     .arg(entry.first));
    }
    if (values.empty())
        return OperationResult::done();
    const int index = activeIndex();
    profDataNew &profile = *session_.profileAt(index);
    for (const auto &entry : values)
        profile.param[std::size_t(entry.first)] = static_cast<std::uint32_t>(entry.second);
    if (!session_.link().setProfileData(std::uint16_t(index), profile))
        return session_.link().lastFailure().within(context);
    return OperationResult::done();
}

} // namespace service
