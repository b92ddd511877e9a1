#pragma once
// The parameter words of the base's active profile for technicians: read from the base
// into the tool's copy, or set in that copy and sent whole. Nothing is sent while another
// operation holds the link, nor when the tool's list does not hold the active profile.

#include "device/operationresult.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class BaseSession;

namespace service {

class ProfileParameters {
public:
    // Parameter address and the value to set there.
    using Values = std::vector<std::pair<int, std::int32_t>>;

    explicit ProfileParameters(BaseSession &session) : session_(session) {}

    // The active profile as the base reports it; the index travels as one byte.
    int activeIndex() const;

    // Reads the active profile from the base into the tool's copy. Refused (FailureKind::
    // Refused) when the list does not hold it; a failed read leaves the copy as it was.
    OperationResult read();
    // The word at `address` of the tool's copy of the active profile; empty for an address
    // outside the record's 50 words or a profile the list does not hold.
    std::optional<std::uint32_t> value(int address) const;
    // Sets each value in the tool's copy and sends the profile whole; nothing is sent for
    // no values. Every address must name a word of the record.
    OperationResult write(const Values &values);

private:
    // Done, or why nothing may be sent now.
    OperationResult mayUse(const QString &context);

    BaseSession &session_;
};

} // namespace service
