#pragma once
// Values copied from one profile into a base profile the way the editors edit: under the
// editing rules of the moment (the hardware's bump-stop ramp, the steering range only
// with the wheel near centre), and marked for the auto-apply, which sends them after its
// safety check. Nothing goes to the base here. Also what a comparison needs of the
// connected base's model.

#include "compare/profilecomparison.h"
#include "device/operationresult.h"
#include "settings/datastoredefs.h"
#include "settings/profilelist.h"

#include <QString>

class BaseSession;

namespace compare {

// A copy refused as a whole fails `result` and touches nothing.
struct RowCopy {
    OperationResult result;
    CopyOutcome outcome = CopyOutcome::Unchanged;
};

struct DifferingCopy {
    OperationResult result;
    CopyAllResult rows;
};

class ProfileCopy {
public:
    explicit ProfileCopy(BaseSession &session);

    // A connected base whose profiles were read: something to compare.
    bool available() const;
    // The slew-rate control's maximum for the connected model; values are shown against it.
    int slewRateMaximum() const;
    // Appends the profiles of an INI file, read as for the connected model; false when
    // it holds none.
    bool readFile(const QString &path, ProfileList &into) const;

    // Row `id` (one of comparedRowIds) from `from` into base profile `target`. Only a
    // base profile other than the safe one takes values, and never from itself.
    RowCopy copyRow(int id, const profDataNew &from, int target);
    // Every differing row but the name.
    DifferingCopy copyDiffering(const profDataNew &from, int target);

private:
    OperationResult refusal(const profDataNew &from, int target);
    CopyRules rules(int target) const;
    void markChanged(int target);

    BaseSession &session_;
};

} // namespace compare
