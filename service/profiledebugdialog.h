#pragma once
// Raw access to the parameter words of the base's active profile for technicians: read
// from the base into the tool's copy and shown, or set in that copy and sent whole.
// Lives for the whole run and keeps what the table holds between uses.

#include "service/profileparameters.h"

#include <QDialog>

#include <memory>

namespace Ui {
class profileDebugDialog;
}

class profileDebugDialog : public QDialog {
    Q_OBJECT

public:
    explicit profileDebugDialog(service::ProfileParameters parameters, QWidget *parent = nullptr);
    ~profileDebugDialog() override;

private slots:
    void on_pushButton_3_clicked();   // read
    void on_pushButton_4_clicked();   // write

private:
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // Shows why nothing was sent (no active profile in the list, or the link held); true
    // when neither stopped it.
    bool notStopped(const OperationResult &result);

    service::ProfileParameters parameters_;
    std::unique_ptr<Ui::profileDebugDialog> ui;
};
