/*
 * A dialog for a warp count and a weft count, laid out by BuildWeaveSizeForm. accept reads both
 * boxes through ReadTileWeaveSize. When that fails, it reports through ShowMessage and leaves the
 * dialog open.
 */
#include "weave/ui/warpweftdialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/numberedit.h"
#include "weave/weavedialogrules.h"

#include <QMessageBox>

TFrmWarpWeft::TFrmWarpWeft(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(GetUiString(UiKey::WeaveWarpWeft::Caption));
    // The default message box has this dialog as its parent, so it stays over it.
    ShowMessage = [this](const QString &text) {
        QMessageBox::information(this, GetUiString(UiKey::WeaveWarpWeft::Message_Caption), text);
    };
    m_boxes = BuildWeaveSizeForm(*this, { "EdtWarp", GetUiString(UiKey::WeaveWarpWeft::Warps) },
        { "EdtWeft", GetUiString(UiKey::WeaveWarpWeft::Wefts) });
}

void TFrmWarpWeft::accept()
{
    if (!ReadTileWeaveSize(m_boxes.Warps->text(), m_boxes.Wefts->text(), m_warps, m_wefts)) {
        ShowMessage(GetUiString(UiKey::WeaveWarpWeft::Size_Range));
        return;
    }
    QDialog::accept();
}
