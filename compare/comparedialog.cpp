#include "compare/comparedialog.h"
#include "ui_comparedialog.h"

#include "compare/profilecomparison.h"
#include "compare/profilecopy.h"
#include "session/basesession.h"
#include "settings/profilename.h"
#include "common/widgets/userprompts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidgetItem>

namespace {

// Base choices carry their index; file choices carry −1 − their place among the loaded.
int fileKey(int loadedIndex) { return -1 - loadedIndex; }

const QColor kDifferenceFill(0x5a, 0x32, 0x08);

} // namespace

CompareDialog::CompareDialog(const BaseSession &session, std::unique_ptr<compare::ProfileCopy> copy,
                             UserPrompts &prompts, QWidget *parent)
    : QDialog(parent), ui(new Ui::CompareDialog), session_(session), copy_(std::move(copy)), prompts_(prompts)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->comparetableWidget->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ui->comparetableWidget->horizontalHeader()->setStretchLastSection(true);
    ui->comparetableWidget->verticalHeader()->hide();
    connect(ui->leftcomboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &CompareDialog::showTable);
    connect(ui->rightcomboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &CompareDialog::showTable);
    connect(ui->comparetableWidget, &QTableWidget::itemSelectionChanged, this, &CompareDialog::enableCopying);
    fillChoices();
    // The active profile against the one after it, a useful first look.
    chooseBaseProfile(Side::Left, session_.editedProfileIndex());
    const int profiles = int(session_.profiles().size());
    if (profiles > 1)
        chooseBaseProfile(Side::Right, (session_.editedProfileIndex() + 1) % profiles);
    showTable();
}

CompareDialog::~CompareDialog() = default;

QComboBox *CompareDialog::box(Side side) const { return side == Side::Left ? ui->leftcomboBox : ui->rightcomboBox; }

const profDataNew *CompareDialog::baseProfile(int index) const
{
    const ProfileList &profiles = session_.profiles();
    return index >= 0 && index < int(profiles.size()) ? profiles[std::size_t(index)].get() : nullptr;
}

int CompareDialog::chosenBaseIndex(Side side) const
{
    const QVariant key = box(side)->currentData();
    return key.isValid() && key.toInt() >= 0 ? key.toInt() : -1;
}

const profDataNew *CompareDialog::chosen(Side side) const
{
    const QVariant key = box(side)->currentData();
    if (!key.isValid())
        return nullptr;
    const int value = key.toInt();
    if (value >= 0)
        return baseProfile(value);
    const std::size_t loaded = std::size_t(-1 - value);
    return loaded < loaded_.size() ? loaded_[loaded].record.get() : nullptr;
}

void CompareDialog::fillChoices()
{
    QStringList choices;
    const ProfileList &profiles = session_.profiles();
    for (std::size_t i = 0; i < profiles.size(); ++i)
        choices << tr("Base %1: %2").arg(i).arg(profileName(*profiles[i]));
    for (const Loaded &loaded : loaded_)
        choices << tr("%1: %2").arg(loaded.origin, profileName(*loaded.record));
    if (choices == shownChoices_)
        return;
    shownChoices_ = choices;
    for (Side side : {Side::Left, Side::Right}) {
        QComboBox *combo = box(side);
        const QVariant kept = combo->currentData();
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (std::size_t i = 0; i < profiles.size(); ++i)
            combo->addItem(choices[int(i)], int(i));
        for (std::size_t i = 0; i < loaded_.size(); ++i)
            combo->addItem(choices[int(profiles.size() + i)], fileKey(int(i)));
        // A profile gone from the base leaves the side empty rather than showing another.
        combo->setCurrentIndex(kept.isValid() ? combo->findData(kept) : -1);
    }
}

void CompareDialog::refresh()
{
    fillChoices();
    showTable();
}

void CompareDialog::chooseBaseProfile(Side side, int index) { box(side)->setCurrentIndex(box(side)->findData(index)); }

void CompareDialog::chooseFileProfile(Side side, int loadedIndex)
{
    box(side)->setCurrentIndex(box(side)->findData(fileKey(loadedIndex)));
}

void CompareDialog::showTable()
{
    QTableWidget *table = ui->comparetableWidget;
    const int selected = table->currentRow();
    const profDataNew *left = chosen(Side::Left);
    const profDataNew *right = chosen(Side::Right);
    if (!left || !right) {
        table->setRowCount(0);
        ui->differencelabel->setText(tr("Choose a profile on each side."));
        enableCopying();
        return;
    }
    const std::vector<compare::ComparedRow> rows =
        compare::compareProfiles(*left, *right, copy_->slewRateMaximum());
    table->setRowCount(int(rows.size()));
    int differing = 0;
    for (int r = 0; r < int(rows.size()); ++r) {
        const compare::ComparedRow &row = rows[std::size_t(r)];
        differing += row.differs ? 1 : 0;
        const QString texts[] = {row.parameter, row.left, row.right};
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem *item = table->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                table->setItem(r, c, item);
            }
            item->setText(texts[c]);
            item->setData(Qt::UserRole, row.id);
            QFont font = table->font();
            font.setBold(row.differs);
            item->setFont(font);
            item->setBackground(row.differs ? QBrush(kDifferenceFill) : QBrush());
        }
    }
    ui->differencelabel->setText(differing == 0 ? tr("The two profiles are the same.")
                                                : tr("%n value(s) differ.", nullptr, differing));
    if (selected >= 0 && selected < table->rowCount())
        table->setCurrentCell(selected, 0);
    enableCopying();
}

void CompareDialog::enableCopying()
{
    const bool rowChosen = ui->comparetableWidget->currentRow() >= 0;
    const bool comparable = chosen(Side::Left) && chosen(Side::Right);
    for (Side to : {Side::Left, Side::Right}) {
        const int target = chosenBaseIndex(to);
        const bool editable = comparable && target > 0;
        QString why;
        if (comparable && target == 0)
            why = tr("The base's safe profile cannot be edited.");
        else if (comparable && target < 0)
            why = tr("Profiles from a file are not edited here: import the file to change them.");
        QPushButton *one = to == Side::Right ? ui->copyrowtorightpushButton : ui->copyrowtoleftpushButton;
        QPushButton *all = to == Side::Right ? ui->copyalltorightpushButton : ui->copyalltoleftpushButton;
        one->setEnabled(editable && rowChosen);
        all->setEnabled(editable);
        one->setToolTip(why);
        all->setToolTip(why);
    }
}

void CompareDialog::report(const QString &text) { ui->messagelabel->setText(text); }

bool CompareDialog::addProfilesFromFile(const QString &path, const QString &origin)
{
    ProfileList read;
    if (!copy_->readFile(path, read)) {
        report(tr("No profiles could be read from %1.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    for (auto &record : read)
        loaded_.push_back({origin, std::move(record)});
    report(tr("%n profile(s) read from %1.", nullptr, int(read.size())).arg(QDir::toNativeSeparators(path)));
    refresh();
    return true;
}

void CompareDialog::on_openfilepushButton_clicked()
{
    const QString path = prompts_.openFileName(this, tr("Open profiles INI file"),
                                               QStringLiteral("veltraneprofiles.ini"), tr("Ini file (*.ini)"));
    if (path.isEmpty())
        return;
    if (addProfilesFromFile(path, QFileInfo(path).fileName()))
        chooseFileProfile(Side::Right, int(loaded_.size()) - 1);
}

void CompareDialog::on_backuppushButton_clicked()
{
    const QString path = session_.applier().automaticBackupPath();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        report(tr("There is no automatic backup yet: it is written before each save to the base."));
        return;
    }
    addProfilesFromFile(path, tr("Backup"));
}

namespace {

QString heldText(compare::CopyOutcome outcome)
{
    switch (outcome) {
    case compare::CopyOutcome::NameRefused:
        return CompareDialog::tr("the name does not fit a profile");
    case compare::CopyOutcome::SteeringRangeHeld:
        return CompareDialog::tr("the steering range changes only with the wheel within 30° of centre");
    default:
        return QString();
    }
}

} // namespace

void CompareDialog::copySelected(Side to) { copyRow(ui->comparetableWidget->currentRow(), to); }

void CompareDialog::copyRow(int row, Side to)
{
    const profDataNew *source = chosen(to == Side::Left ? Side::Right : Side::Left);
    const std::vector<int> ids = compare::comparedRowIds();
    if (!source || row < 0 || row >= int(ids.size()))
        return;
    // A refused copy says nothing: the buttons that could ask for it are disabled.
    const compare::RowCopy copy = copy_->copyRow(ids[std::size_t(row)], *source, chosenBaseIndex(to));
    if (!copy.result)
        return;
    if (copy.outcome == compare::CopyOutcome::Copied) {
        emit settingsEdited();
        report(tr("Copied; it reaches the base with the next automatic apply."));
    } else if (copy.outcome == compare::CopyOutcome::Unchanged) {
        report(tr("Both sides already hold that value."));
    } else {
        report(tr("Not copied: %1.").arg(heldText(copy.outcome)));
    }
    showTable();
}

void CompareDialog::copyAllDiffering(Side to)
{
    const profDataNew *source = chosen(to == Side::Left ? Side::Right : Side::Left);
    if (!source)
        return;
    const compare::DifferingCopy copy = copy_->copyDiffering(*source, chosenBaseIndex(to));
    if (!copy.result)
        return;
    const compare::CopyAllResult &result = copy.rows;
    if (result.copied > 0)
        emit settingsEdited();
    QString text = tr("%n value(s) copied.", nullptr, result.copied);
    for (std::size_t i = 0; i < result.held.size(); ++i)
        text += QLatin1Char(' ')
                + tr("%1 not copied: %2.").arg(compare::rowLabel(result.held[i]), heldText(result.outcomes[i]));
    report(text);
    showTable();
}
