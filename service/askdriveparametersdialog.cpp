#include "service/askdriveparametersdialog.h"
#include "ui_askdriveparametersdialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

AskDriveParametersDialog::AskDriveParametersDialog(service::DriveParameters parameters, QWidget *parent)
    : QDialog(parent), parameters_(parameters), ui(new Ui::AskDriveParametersDialog)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Return in the input line runs the query; it must not also close the dialog.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

AskDriveParametersDialog::~AskDriveParametersDialog() = default;

void AskDriveParametersDialog::on_lineEdit_editingFinished()
{
    ui->messagelabel->clear();
    // The reply line is never cleared: answers of several queries add up, and so do the
    // batches answered before a failed one.
    QString entries;
    const OperationResult result = parameters_.answerRequest(ui->lineEdit->text(), entries);
    if (result.kind() == FailureKind::LinkBusy) {
        ui->messagelabel->setText(tr("The base is busy (saving settings). Nothing was asked; try again in a few seconds."));
        return;
    }
    ui->replylineEdit->setText(ui->replylineEdit->text() + entries);
}

void AskDriveParametersDialog::on_copyToClipboardpushButton_clicked()
{
    QGuiApplication::clipboard()->setText(ui->replylineEdit->text());
}
