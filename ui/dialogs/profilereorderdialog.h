#pragma once
// Rearranges profiles 1 .. n−1 by drag and drop (the safe profile stays first). On OK it
// hands the new order over, for the caller to send to the base while it says
// "Processing..."; the window keeps polling held while it is open.

#include "device/wire/devicestatus.h"
#include "settings/profilelist.h"

#include <QDialog>

#include <memory>
#include <vector>

class QListWidget;

namespace Ui {
class profileReorderDialog;
}

class profileReorderDialog : public QDialog {
    Q_OBJECT

public:
    // Each item remembers its record and whether it is the default and the active profile.
    enum ItemRole { RecordRole = Qt::UserRole, DefaultRole, ActiveRole };

    profileReorderDialog(const ProfileList &profiles, const wire::DeviceStatus &status, QWidget *parent = nullptr);
    ~profileReorderDialog() override;

    QListWidget *profileListWidget() const;
    // The records in the order the user arranged them.
    std::vector<const profDataNew *> arrangedRecords() const;

public slots:
    void accept() override;

signals:
    // OK was clicked: the order to send, before the dialog closes.
    void arranged(const std::vector<const profDataNew *> &records);

private:
    std::unique_ptr<Ui::profileReorderDialog> ui;
};
