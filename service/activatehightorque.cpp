#include "service/activatehightorque.h"
#include "ui_activatehightorque.h"

#include <QPushButton>

activatehightorque::activatehightorque(std::function<void()> activate, QWidget *parent)
    : QDialog(parent), activate_(std::move(activate)), ui(new Ui::activatehightorque)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

activatehightorque::~activatehightorque() = default;

// Only the very end of the bar confirms; 99 is not agreement.
void activatehightorque::on_horizontalScrollBar_sliderMoved(int position)
{
    ui->pushButton->setEnabled(position == kConfirmPosition);
}

void activatehightorque::on_horizontalScrollBar_valueChanged(int value)
{
    ui->pushButton->setEnabled(value == kConfirmPosition);
}

void activatehightorque::on_pushButton_clicked()
{
    // Each step fails silently; the dialog closes either way and the status tells.
    activate_();
    close();
}

void activatehightorque::on_buttonBox_rejected() { close(); }
