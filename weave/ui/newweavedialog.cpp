#include "weave/ui/newweavedialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/numberedit.h"
#include "weave/ui/weavesizeform.h"
#include "weave/weavedialogrules.h"

TFrmNewWeave::TFrmNewWeave(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(GetUiString(UiKey::TileWeave::New_Weave));
    m_weave.SetCells(MakeWeaveArray(InitialWeaveSide, InitialWeaveSide), false);
    m_boxes = BuildWeaveSizeForm(*this, { "EdtPWWarp", GetUiString(UiKey::EditPattern::Warp) },
        { "EdtPWWeft", GetUiString(UiKey::EditPattern::Weft) });
}

// A size outside 1 to 1500, a blank or anything not a whole number keeps the dialog open.
void TFrmNewWeave::accept()
{
    int warps = 0, wefts = 0;
    if (!ReadNewWeaveSize(m_boxes.Warps->text(), m_boxes.Wefts->text(), warps, wefts))
        return;
    m_weave.SetCells(MakeWeaveArray(warps, wefts), false);
    QDialog::accept();
}
