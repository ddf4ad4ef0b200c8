/*
 * Holds two tabs: number settings linked to TSystemSettingValues, and a list of file types with a
 * check each for association. A check box for opening the recent file sits below the tabs. accept
 * applies the association changes made since opening, writes the settings, and warns if
 * association failed. A separate button clears the undo backup through the given callback after
 * asking.
 */
#include "shell/ui/systemsettingsdialog.h"

#include "core/base/fileext.h"
#include "core/settings/uitexts.h"
#include "core/ui/helpkey.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "core/undo/undo.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// A shorthand for the many GetUiString lookups in this file.
QString text(const TUiKey &key)
{
    return GetUiString(key);
}
} // namespace

// clearBackup may be empty. The clear button is then disabled, and clearBackupData returns at
// once.
TFrmSetSystem::TFrmSetSystem(QWidget *parent, std::function<void()> clearBackup, const TFileTypeRoots &roots)
    : QDialog(parent)
    , m_roots(roots)
    , m_clearBackup(std::move(clearBackup))
{
    setObjectName(QStringLiteral("FrmSetSystem"));
    setWindowTitle(text(UiKey::SystemSettings::Caption));
    auto *pages = NewNamed<QTabWidget>(QStringLiteral("PageControl"), this);
    pages->addTab(systemPage(), text(UiKey::SystemSettings::Page_System));
    pages->addTab(fileTypePage(), text(UiKey::SystemSettings::Page_FileTypes));

    auto *autoOpenRecent = NewNamed<QCheckBox>(
        QStringLiteral("CbxAutoOpenRecentFile"), text(UiKey::SystemSettings::Auto_Open_Recent), this);
    // This link is added after systemPage has pushed its number boxes, so the ShowFields below
    // fills every linked control from the stored settings in one pass.
    m_links.push_back({ autoOpenRecent, &TSystemSettingValues::AutoOpenRecentFile });
    ShowFields(m_links, ReadSystemSettings());
    auto *clear = NewNamed<QPushButton>(
        QStringLiteral("BtnClearUndoData"), text(UiKey::SystemSettings::Clear_Backup), this);
    // An empty callback disables the button.
    clear->setEnabled(bool(m_clearBackup));
    // Without this, Enter pressed in a box could press this button and start clearing the backup.
    clear->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, &TFrmSetSystem::clearBackupData);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOK"));
    buttons->button(QDialogButtonBox::Ok)->setText(text(UiKey::General::BtnOK));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(text(UiKey::General::BtnCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *foot = new QHBoxLayout;
    foot->addWidget(clear);
    foot->addStretch();
    foot->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(autoOpenRecent);
    layout->addLayout(foot);
    SetHelpKey(this, THelpContext::SystemSettings);
}

void TFrmSetSystem::addNumber(QGridLayout *grid, const char *name, const QString &label, const QString &unit,
    TSettingRange range, std::int32_t TSystemSettingValues::*field)
{
    // Each call appends one row at the grid's current row count: caption in column 0, box in
    // column 1, unit in column 2.
    const int row = grid->rowCount();
    auto *caption = new QLabel(label);
    auto *box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(range.Min, range.Max);
    // The link lets ShowFields and Values carry this box's value; the box takes only values from
    // its own range.
    m_links.push_back({ box, field });
    // The buddy lets the caption's shortcut move focus to the box.
    caption->setBuddy(box);
    grid->addWidget(caption, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(new QLabel(unit), row, 2);
}

QWidget *TFrmSetSystem::systemPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    using namespace UiKey::SystemSettings;
    using TValues = TSystemSettingValues;
    addNumber(grid, "RdtMaxUndoCount", text(Max_Undo_Count), text(Unit_Times), MaxUndoCountRange,
        &TValues::MaxUndoCount);
    addNumber(grid, "RdtMaxBakUndoDataSize", text(Max_Backup_Size), text(Unit_MB), MaxBakDataSizeRange,
        &TValues::MaxBakDataSize);
    // The backup held now, beside its limit.
    const int row = grid->rowCount() - 1;
    m_curBakDataSize
        = NewNamed<QLineEdit>(QStringLiteral("EdtCurBakDataSize"), FormatBackupSize(UndoDataSizeMB()));
    // Read-only: the size is only shown, and it is refreshed after clearing.
    m_curBakDataSize->setReadOnly(true);
    grid->addWidget(new QLabel(text(Current_Backup)), row, 3);
    grid->addWidget(m_curBakDataSize, row, 4);
    grid->addWidget(new QLabel(text(Unit_MB)), row, 5);
    addNumber(grid, "RdtMaxRecentFileNum", text(Recent_File_Count), QString(), MaxRecentFileRange,
        &TValues::MaxRecentFile);
    addNumber(grid, "RdtFlashFrequence", text(Flash_Frequence), text(Unit_Ms), FlashFrequenceRange,
        &TValues::FlashFrequence);
    addNumber(grid, "RdtFlashTime", text(Flash_Time), text(Unit_S), FlashTimeRange, &TValues::FlashTime);
    // Kept and written, but not offered: its label stays hidden, and so does the box.
    addNumber(grid, "RdtAutoReduceColorNum", text(Auto_Reduce_Color), text(Unit_Colors),
        AutoReduceColorCountRange, &TValues::AutoReduceColorCount);
    // rowCount() - 1 is now the auto-reduce row, so its caption, box and unit are hidden. The box
    // stays in m_links, so its stored value is still shown and written back.
    for (int c = 0; c < 3; ++c)
        if (QLayoutItem *item = grid->itemAtPosition(grid->rowCount() - 1, c))
            item->widget()->hide();
    // A stretch on the empty row past the last one keeps the rows packed at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

QWidget *TFrmSetSystem::fileTypePage()
{
    auto *page = new QWidget;
    m_list = NewNamed<QTreeWidget>(QStringLiteral("ListView"), page);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({ text(UiKey::SystemSettings::Column_Format),
        text(UiKey::SystemSettings::Column_Description), text(UiKey::SystemSettings::Column_Extension) });
    // Rows are added in AssociableFileTypes order, and m_registeredAtOpen is appended in the same
    // order. Row i of checkedRows therefore matches entry i of both lists. Column 0 is the
    // extension without its first character.
    for (const QString &ext : AssociableFileTypes()) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, ext.mid(1));
        item->setText(1, FileTypeName(FileExtensionRow(ext)));
        item->setText(2, ext);
        const bool registered = IsFileTypeRegistered(ext, m_roots);
        item->setCheckState(0, registered ? Qt::Checked : Qt::Unchecked);
        // The state at opening is kept so that only rows whose check changed are passed on for
        // association.
        m_registeredAtOpen.append(registered);
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto *all = NewNamed<QPushButton>(
        QStringLiteral("BtnSelectAll"), text(UiKey::SystemSettings::Select_All), page);
    all->setAutoDefault(false);
    connect(all, &QPushButton::clicked, this, [this] { setAllRows(true); });
    auto *none = NewNamed<QPushButton>(
        QStringLiteral("BtnSelectNone"), text(UiKey::SystemSettings::Select_None), page);
    none->setAutoDefault(false);
    connect(none, &QPushButton::clicked, this, [this] { setAllRows(false); });
    auto *buttons = NewButtonRow({ all, none });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    return page;
}

// Returns one entry per row, top to bottom, true where the row is checked.
QList<bool> TFrmSetSystem::checkedRows() const
{
    QList<bool> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        rows.append(m_list->topLevelItem(i)->checkState(0) == Qt::Checked);
    return rows;
}

void TFrmSetSystem::setAllRows(bool checked)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_list->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

TSystemSettingValues TFrmSetSystem::Values() const
{
    // Starts from a default-made value; ReadFields then sets each linked member, hidden ones
    // included.
    TSystemSettingValues v;
    ReadFields(m_links, v);
    return v;
}

void TFrmSetSystem::accept()
{
    QString error;
    // ChangedFileTypes matches the list of types, the states at opening and the current checks by
    // index. Only types whose check differs are passed to ApplyFileTypeChanges.
    const bool associated = ApplyFileTypeChanges(
        ChangedFileTypes(AssociableFileTypes(), m_registeredAtOpen, checkedRows()), m_roots, &error);
    // A failed association is reported; the settings are written all the same.
    WriteSystemSettings(Values());
    // The warning comes after the settings are written, and the dialog still closes.
    if (!associated)
        QMessageBox::warning(this, GetUiMessage(UiKey::String::ErrorCaption), error);
    QDialog::accept();
}

void TFrmSetSystem::clearBackupData()
{
    if (!m_clearBackup)
        return;
    const auto answer = QMessageBox::question(this, GetUiMessage(UiKey::String::ClearBackupCaption),
        GetUiMessage(UiKey::String::ClearBackupQuestion), QMessageBox::Yes | QMessageBox::No,
        QMessageBox::No);
    // Any answer but Yes, including closing the box, leaves the backup alone.
    if (answer != QMessageBox::Yes)
        return;
    m_clearBackup();
    // The shown size is read again after clearing, so the box reflects what is left.
    m_curBakDataSize->setText(FormatBackupSize(UndoDataSizeMB()));
}
