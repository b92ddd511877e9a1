#pragma once
// Support staff ask a user for drive values by sending a line of addresses; the user
// pastes it here and copies back "address=value;" entries. Created per use, modal.

#include "service/driveparameters.h"

#include <QDialog>

#include <memory>

namespace Ui {
class AskDriveParametersDialog;
}

class AskDriveParametersDialog : public QDialog {
    Q_OBJECT

public:
    explicit AskDriveParametersDialog(service::DriveParameters parameters, QWidget *parent = nullptr);
    ~AskDriveParametersDialog() override;

private slots:
    void on_lineEdit_editingFinished();
    void on_copyToClipboardpushButton_clicked();

private:
    service::DriveParameters parameters_;
    std::unique_ptr<Ui::AskDriveParametersDialog> ui;
};
