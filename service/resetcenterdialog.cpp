#include "service/resetcenterdialog.h"
#include "ui_resetcenterdialog.h"

resetcenterdialog::resetcenterdialog(service::CentreReset centre, QWidget *parent)
    : QDialog(parent), centre_(centre), ui(new Ui::resetcenterdialog)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAttribute(Qt::WA_DeleteOnClose);
}

resetcenterdialog::~resetcenterdialog() = default;

void resetcenterdialog::finish(const OperationResult &result)
{
    if (result.kind() == FailureKind::LinkBusy) {
        ui->messagelabel->setText(tr("The base is busy saving settings. Nothing was sent; try again in a few seconds."));
        return;
    }
    // Done or failed, it closes: a failed step has closed the link, and the window shows
    // the base gone.
    close();
}

void resetcenterdialog::on_justnowpushButton_clicked() { finish(centre_.setForNow()); }

void resetcenterdialog::on_pushButton_clicked() { finish(centre_.setPermanently()); }

void resetcenterdialog::on_cancelpushButton_3_clicked() { close(); }
