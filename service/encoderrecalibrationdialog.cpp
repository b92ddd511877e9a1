#include "service/encoderrecalibrationdialog.h"
#include "ui_encoderrecalibrationdialog.h"

#include "common/widgets/userprompts.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QPushButton>
#include <QScrollBar>

EncoderRecalibrationDialog::EncoderRecalibrationDialog(service::HeldRecalibration &recalibration, QWidget *parent)
    : QDialog(parent), recalibration_(recalibration), ui(new Ui::EncoderRecalibrationDialog)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

EncoderRecalibrationDialog::~EncoderRecalibrationDialog() = default;

bool EncoderRecalibrationDialog::run(service::HeldRecalibration &recalibration, UserPrompts &prompts, QWidget *parent)
{
    const OperationResult taken = recalibration.take();
    if (!taken) {
        qDebug().noquote() << "encoder recalibration not opened:" << taken.text();
        return false;
    }
    {
        EncoderRecalibrationDialog dialog(recalibration, parent);
        prompts.exec(&dialog);
    }
    recalibration.release();
    return true;
}

QStringList EncoderRecalibrationDialog::resultLines() const
{
    return ui->resultsplainTextEdit->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void EncoderRecalibrationDialog::appendResult(const QString &line)
{
    ui->resultsplainTextEdit->appendPlainText(line);
    QScrollBar *bar = ui->resultsplainTextEdit->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void EncoderRecalibrationDialog::reject()
{
    // Closing mid-way would leave the drive half rewritten while the procedure goes on.
    if (!running_)
        QDialog::reject();
}

void EncoderRecalibrationDialog::closeEvent(QCloseEvent *event)
{
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void EncoderRecalibrationDialog::on_startpushButton_clicked()
{
    if (running_)
        return;
    running_ = true;
    ui->startpushButton->setEnabled(false);
    ui->buttonBox->setEnabled(false);
    ui->resultsplainTextEdit->clear();
    // The procedure tells its own failures in the lines; a refusal before it has none.
    const OperationResult result = recalibration_.run([this](const QString &line) { appendResult(line); });
    if (result.kind() == FailureKind::LinkBusy)
        appendResult(QStringLiteral("Error: ") + result.text());
    running_ = false;
    ui->startpushButton->setEnabled(true);
    ui->buttonBox->setEnabled(true);
}

void EncoderRecalibrationDialog::on_pushButton_2_clicked()
{
    QGuiApplication::clipboard()->setText(ui->resultsplainTextEdit->toPlainText());
}
