#pragma once
// The encoder recalibration for technicians: Start runs the procedure (about 25 seconds)
// and every step's line lands in the results box, which can be copied for support.
// While it runs the dialog cannot be closed, since the drive is being rewritten.

#include "service/heldrecalibration.h"

#include <QDialog>

#include <memory>

class UserPrompts;

namespace Ui {
class EncoderRecalibrationDialog;
}

class EncoderRecalibrationDialog : public QDialog {
    Q_OBJECT

public:
    // `recalibration` runs on Start; `run` takes the link for it first.
    explicit EncoderRecalibrationDialog(service::HeldRecalibration &recalibration, QWidget *parent = nullptr);
    ~EncoderRecalibrationDialog() override;

    // Takes the link for the dialog's whole run so no polling interleaves, runs the dialog
    // modally through `prompts`, deletes it and lets the link go. Nothing opens while the
    // link is busy; false then.
    static bool run(service::HeldRecalibration &recalibration, UserPrompts &prompts, QWidget *parent);

    bool running() const { return running_; }
    QStringList resultLines() const;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_startpushButton_clicked();
    void on_pushButton_2_clicked();

private:
    void appendResult(const QString &line);

    service::HeldRecalibration &recalibration_;
    std::unique_ptr<Ui::EncoderRecalibrationDialog> ui;
    bool running_ = false;
};
