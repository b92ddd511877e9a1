#include "wireless/wbpconfigurationdialog.h"
#include "ui_wbpconfigurationdialog.h"

#include "wireless/receiverpanel.h"
#include "wireless/wheelcatalogue.h"

#include <QDebug>
#include <QSet>

#include <optional>

namespace {

constexpr int kUpdateIntervalMs = 1000;
constexpr int kProgressIntervalMs = 100;
constexpr int kIndexRole = Qt::UserRole;

enum Column { NameColumn, MacColumn, SignalColumn, ConnectionColumn, BatteryColumn };

} // namespace

wbpconfigurationdialog::wbpconfigurationdialog(wireless::ReceiverPanel &receiver, QWidget *parent)
    : QDialog(parent), ui(new Ui::wbpconfigurationdialog), receiver_(receiver)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->receivernotdetectedtextlabel->setTextFormat(Qt::PlainText);
    updateTimer_.setInterval(kUpdateIntervalMs);
    progressTimer_.setInterval(kProgressIntervalMs);
    connect(&updateTimer_, &QTimer::timeout, this, &wbpconfigurationdialog::update);
    connect(&progressTimer_, &QTimer::timeout, this, &wbpconfigurationdialog::progressbarUpdate);
    setScanIndicatorBusy(false);
    setEnabled(false);
}

wbpconfigurationdialog::~wbpconfigurationdialog() = default;

bool wbpconfigurationdialog::goneOut(const wireless::PanelAnswer &answer)
{
    // The periodic update stays quiet; a click refused by another operation's hold leaves a trace.
    if (answer.refused && answer.result.kind() == FailureKind::LinkBusy)
        qDebug().noquote() << answer.result.text();
    return !answer.refused;
}

void wbpconfigurationdialog::setScanIndicatorBusy(bool busy)
{
    ui->scanprogressBar->setRange(0, busy ? 0 : 100);
    ui->scanprogressBar->setValue(0);
    scanIndicatorBusy_ = busy;
}

void wbpconfigurationdialog::followScanningFlag()
{
    const bool scanning = receiver_.scanning();
    if (scanning != scanIndicatorBusy_)
        setScanIndicatorBusy(scanning);
}

void wbpconfigurationdialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->checkBox->setChecked(receiver_.autoConnect());
    updateTimer_.start(kUpdateIntervalMs);
    followScanningFlag();
}

void wbpconfigurationdialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    updateTimer_.stop();
    if (scanIndicatorBusy_)
        setScanIndicatorBusy(false);
    ui->treeWidget->clear();
}

void wbpconfigurationdialog::setReceiverMissing(bool missing)
{
    if (missing) {
        ui->receivernotdetectedtextlabel->setText(tr("Veltrane Wireless Wheel receiver not detected."));
        ui->receivernotdetectedtextlabel->setStyleSheet(QStringLiteral("QLabel {font-weight: bold;}"));
        setEnabled(false);
        if (scanIndicatorBusy_)
            setScanIndicatorBusy(false);
        return;
    }
    // Asked every second; clearing an empty label still lays the panel out again.
    if (!ui->receivernotdetectedtextlabel->text().isEmpty())
        ui->receivernotdetectedtextlabel->clear();
    setEnabled(true);
    if (receiver_.linkUp())
        followScanningFlag();
}

void wbpconfigurationdialog::reset()
{
    ui->treeWidget->clear();
    if (scanIndicatorBusy_)
        setScanIndicatorBusy(false);
    progressTimer_.stop();
    lastDeviceCount_ = 0;
    setEnabled(false);
}

void wbpconfigurationdialog::progressbarUpdate()
{
    if (receiver_.linkUp())
        followScanningFlag();
}

void wbpconfigurationdialog::update()
{
    const wireless::ReceiverList list = receiver_.readList();
    if (!list.count)
        return;
    const std::uint32_t count = *list.count;
    QTreeWidget *tree = ui->treeWidget;
    if (count != lastDeviceCount_) {
        lastDeviceCount_ = count;
        tree->clear();
    }
    if (!list.complete())
        return;

    // Rows are identified by MAC; a wheel that left the list takes its row with it, and each
    // row keeps the index the receiver lists its wheel under now.
    QSet<QString> macs;
    for (const wire::WirelessDeviceData &device : list.wheels)
        macs.insert(macAddressText(device.mac()));
    for (int row = tree->topLevelItemCount() - 1; row >= 0; --row)
        if (!macs.contains(tree->topLevelItem(row)->text(MacColumn)))
            delete tree->takeTopLevelItem(row);
    for (std::uint32_t index = 0; index < count; ++index) {
        const wire::WirelessDeviceData &device = list.wheels[index];
        const QString mac = macAddressText(device.mac());
        const QList<QTreeWidgetItem *> found = tree->findItems(mac, Qt::MatchExactly, MacColumn);
        QTreeWidgetItem *item = found.isEmpty() ? new QTreeWidgetItem(tree) : found.first();
        item->setText(NameColumn, wheelDisplayName(reportedWheelName(device)));
        item->setText(MacColumn, mac);
        item->setText(SignalColumn, QString::number(device.signalStrength()));
        item->setData(NameColumn, kIndexRole, index);
    }

    const QString currentMac = macAddressText(list.current.mac());
    const QString battery = batteryVoltageText(list.current.batteryRaw());
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = tree->topLevelItem(row);
        const bool current = item->text(MacColumn) == currentMac;
        item->setText(ConnectionColumn, current ? tr("Connected") : QString());
        item->setText(BatteryColumn, current ? battery : QString());
    }
}

void wbpconfigurationdialog::on_checkBox_clicked(bool checked) { goneOut(receiver_.setAutoConnect(checked)); }

void wbpconfigurationdialog::on_startscanpushButton_clicked()
{
    if (!goneOut(receiver_.startScan()))
        return;
    progressTimer_.start(kProgressIntervalMs);
    if (!scanIndicatorBusy_)
        setScanIndicatorBusy(true);
}

void wbpconfigurationdialog::on_stopscanpushButton_clicked()
{
    if (!goneOut(receiver_.stopScan()))
        return;
    if (scanIndicatorBusy_)
        setScanIndicatorBusy(false);
}

void wbpconfigurationdialog::on_pushButton_clicked()
{
    if (goneOut(receiver_.disconnectWheel()))
        ui->treeWidget->clear();
}

void wbpconfigurationdialog::on_pushButton_2_clicked()
{
    if (goneOut(receiver_.forgetWheel()))
        ui->treeWidget->clear();
}

void wbpconfigurationdialog::connectRow(const QTreeWidgetItem *item)
{
    std::optional<std::uint16_t> index;
    if (item)
        index = std::uint16_t(item->data(NameColumn, kIndexRole).toUInt());
    goneOut(receiver_.connectWheel(index));
}

void wbpconfigurationdialog::on_treeWidget_itemDoubleClicked(QTreeWidgetItem *item, int) { connectRow(item); }

void wbpconfigurationdialog::on_connectDevicepushButton_clicked() { connectRow(ui->treeWidget->currentItem()); }
