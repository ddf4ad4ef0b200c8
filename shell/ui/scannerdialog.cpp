/*
 * Lists the given scanner devices by label with the first one preselected, and accepts on a
 * double-click. ChosenDevice maps the current row back to that device's Name.
 */
#include "shell/ui/scannerdialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

TFrmSelectScanner::TFrmSelectScanner(const QList<TScanDevice> &devices, QWidget *parent)
    : QDialog(parent)
    , m_devices(devices)
{
    setObjectName(QStringLiteral("FrmSelectScanner"));
    setWindowTitle(GetUiString(UiKey::Scan::Choose_Device));
    m_list = NewNamed<QListWidget>(QStringLiteral("LstDevices"), this);
    for (const TScanDevice &device : devices)
        m_list->addItem(device.Label());
    // With no devices no row is current, so ChosenDevice returns an empty string.
    if (!devices.isEmpty())
        m_list->setCurrentRow(0);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(NewOkCancelButtons(this));
}

QString TFrmSelectScanner::ChosenDevice() const
{
    const int row = m_list->currentRow();
    // Rows follow the order of m_devices, so row i is device i; no current row (-1) gives an empty
    // string.
    return row >= 0 && row < m_devices.size() ? m_devices[row].Name : QString();
}
