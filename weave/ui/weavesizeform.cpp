/*
 * Builds the body of a warp and weft size dialog: two whole-number boxes, named from their rows
 * and starting at InitialWeaveSide, go into a form, with OK and Cancel beneath it. The boxes are
 * returned so the caller can read the chosen sizes.
 */
#include "weave/ui/weavesizeform.h"

#include "core/ui/namedwidget.h"
#include "core/ui/numberedit.h"
#include "core/ui/okcancelbuttons.h"
#include "weave/ui/captionwidth.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace {

TNumricEdit *sizeBox(const char *name, QWidget *parent)
{
    auto *box = NewNamed<TNumricEdit>(QLatin1String(name), parent);
    box->SetNumStyle(TNumStyle::nsInt);
    box->SetIntValue(InitialWeaveSide);
    return box;
}

} // namespace

TWeaveSizeBoxes BuildWeaveSizeForm(QDialog &dialog, const TWeaveSizeRow &warps, const TWeaveSizeRow &wefts)
{
    const TWeaveSizeBoxes boxes { sizeBox(warps.Name, &dialog), sizeBox(wefts.Name, &dialog) };
    auto *form = new QFormLayout;
    form->addRow(warps.Caption, boxes.Warps);
    form->addRow(wefts.Caption, boxes.Wefts);
    // Passing the dialog sets this layout on it, so the form and the button row end up inside the
    // dialog.
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(NewOkCancelButtons(&dialog));
    WidenForCaption(&dialog);
    return boxes;
}
