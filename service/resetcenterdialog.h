#pragma once
// Sets the wheel's centre where it stands now: for this session only, or permanently
// (which saves every setting to the base's flash as well). Not modal; deletes itself
// when closed.

#include "service/centrereset.h"

#include <QDialog>

#include <memory>

namespace Ui {
class resetcenterdialog;
}

class resetcenterdialog : public QDialog {
    Q_OBJECT

public:
    explicit resetcenterdialog(service::CentreReset centre, QWidget *parent = nullptr);
    ~resetcenterdialog() override;

private slots:
    void on_justnowpushButton_clicked();
    void on_pushButton_clicked();
    void on_cancelpushButton_3_clicked();

private:
    // Closes after the attempt; a busy link keeps the dialog open with a note instead.
    void finish(const OperationResult &result);

    service::CentreReset centre_;
    std::unique_ptr<Ui::resetcenterdialog> ui;
};
