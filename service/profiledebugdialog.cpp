#include "service/profiledebugdialog.h"
#include "ui_profiledebugdialog.h"

#include "service/parametercells.h"

#include <QTableWidgetItem>

using namespace service;

namespace {
constexpr int kAddressColumn = 0;
constexpr int kValueColumn = 1;
} // namespace

profileDebugDialog::profileDebugDialog(ProfileParameters parameters, QWidget *parent)
    : QDialog(parent), parameters_(parameters), ui(new Ui::profileDebugDialog)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

profileDebugDialog::~profileDebugDialog() = default;

QString profileDebugDialog::cell(int row, int column) const
{
    const QTableWidgetItem *item = ui->tableWidget->item(row, column);
    return item ? item->text() : QString();
}

void profileDebugDialog::setCell(int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = ui->tableWidget->item(row, column))
        item->setText(text);
    else
        ui->tableWidget->setItem(row, column, new QTableWidgetItem(text));
}

bool profileDebugDialog::notStopped(const OperationResult &result)
{
    if (result.kind() == FailureKind::Refused) {
        ui->messagelabel->setText(tr("The active profile %1 is not in the tool's profile list (no base connected, "
                                     "or its profiles are not read yet). Nothing was done.")
                                      .arg(parameters_.activeIndex()));
        return false;
    }
    if (result.kind() == FailureKind::LinkBusy) {
        ui->messagelabel->setText(tr("The base is busy (saving settings or running a service procedure). "
                                     "Nothing was sent; try again in a few seconds."));
        return false;
    }
    return true;
}

void profileDebugDialog::on_pushButton_3_clicked()
{
    ui->messagelabel->clear();
    // A failed read leaves the table as it was; the link closes itself and reconnects.
    const OperationResult result = parameters_.read();
    if (!notStopped(result) || !result)
        return;
    for (int row = 0; row < kTableRows; ++row) {
        // Only the record's 50 parameter words can be shown.
        const std::optional<std::uint32_t> value = parameters_.value(profileAddressFromText(cell(row, kAddressColumn)));
        setCell(row, kValueColumn, value ? QString::number(*value) : QString());
    }
}

void profileDebugDialog::on_pushButton_4_clicked()
{
    ui->messagelabel->clear();
    QStringList refused;
    ProfileParameters::Values values;
    for (int row = 0; row < kTableRows; ++row) {
        const int address = profileAddressFromText(cell(row, kAddressColumn));
        if (address < 1)
            break;
        if (!isProfileAddress(address)) {
            refused << tr("row %1 (no parameter %2)").arg(row + 1).arg(address);
            continue;
        }
        const std::optional<std::int32_t> value = parameterValueFromText(cell(row, kValueColumn));
        if (!value) {
            refused << tr("row %1 (value is not a whole number)").arg(row + 1);
            continue;
        }
        values.emplace_back(address, *value);
    }
    // Without the profile or with the link held only that is said; the rows are not judged.
    if (notStopped(parameters_.write(values)) && !refused.isEmpty())
        ui->messagelabel->setText(tr("Not written: %1.").arg(refused.join(", ")));
}
