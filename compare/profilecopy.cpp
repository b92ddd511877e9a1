#include "compare/profilecopy.h"

#include "device/wire/devicemodel.h"
#include "session/basesession.h"
#include "session/hardwareedits.h"
#include "session/safetycheck.h"
#include "settings/profileimportexport.h"

#include <algorithm>

namespace compare {

ProfileCopy::ProfileCopy(BaseSession &session) : session_(session) {}

bool ProfileCopy::available() const { return session_.link().connected() && !session_.profiles().empty(); }

int ProfileCopy::slewRateMaximum() const { return slewRateMaximumOf(session_.link().modelIndex()); }

bool ProfileCopy::readFile(const QString &path, ProfileList &into) const
{
    const profiles::ImportExport format = profiles::ImportExport::forModel(session_.link().modelIndex());
    return format.importFile(path, QString::fromLatin1(profiles::kProfilesGroup), into);
}

OperationResult ProfileCopy::refusal(const profDataNew &from, int target)
{
    const QString context = QStringLiteral("copying into profile %1").arg(target);
    const profDataNew *destination = session_.profileAt(target);
    QString why;
    if (target == 0)
        why = QStringLiteral("the safe profile takes no values");
    else if (!destination)
        why = QStringLiteral("the base holds no such profile");
    else if (destination == &from)
        why = QStringLiteral("it is the profile copied from");
    else
        return OperationResult::done();
    return OperationResult::failed(FailureKind::Refused, why).within(context);
}

CopyRules ProfileCopy::rules(int target) const
{
    CopyRules rules;
    rules.rampRange = editing::hardwareWord(session_.link().hardwareSettings(), editing::BumpStopRampRangeId);
    // The range of a profile the base does not run changes nothing under the wheel.
    rules.steeringRangeEditable =
        target != session_.editedProfileIndex() || editing::steeringRangeEditAllowed(session_.link());
    return rules;
}

void ProfileCopy::markChanged(int target)
{
    session_.markProfileChanged(target);
    session_.applier().markSettingsChanged();
}

RowCopy ProfileCopy::copyRow(int id, const profDataNew &from, int target)
{
    RowCopy copy;
    copy.result = refusal(from, target);
    const std::vector<int> ids = comparedRowIds();
    if (copy.result && std::find(ids.begin(), ids.end(), id) == ids.end())
        copy.result = OperationResult::failed(FailureKind::Refused, QStringLiteral("no compared row %1").arg(id))
                          .within(QStringLiteral("copying into profile %1").arg(target));
    if (!copy.result)
        return copy;
    copy.outcome = compare::copyRow(id, from, *session_.profileAt(target), rules(target));
    if (copy.outcome == CopyOutcome::Copied)
        markChanged(target);
    return copy;
}

DifferingCopy ProfileCopy::copyDiffering(const profDataNew &from, int target)
{
    DifferingCopy copy;
    copy.result = refusal(from, target);
    if (!copy.result)
        return copy;
    copy.rows = compare::copyDiffering(from, *session_.profileAt(target), rules(target));
    if (copy.rows.copied > 0)
        markChanged(target);
    return copy;
}

} // namespace compare
