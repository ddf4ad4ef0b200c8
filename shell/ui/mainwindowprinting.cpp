/*
 * Gives the main window its page setup, print preview and print commands. Page setup edits the
 * margins kept in the start settings and writes them out. Preview runs a modal preview for the
 * given document. Printing lays the document in front out for a high-resolution printer and offers
 * its pages in the print dialog. After the dialog it lays the document out again for the chosen
 * printer and prints the chosen pages, showing any failure in a warning box.
 */
#include "shell/ui/mainwindowprinting.h"

#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/pagesetupdialog.h"
#include "shell/ui/printpattern.h"
#include "shell/ui/printpreview.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

TMainWindowPrinting::TMainWindowPrinting(TMainForm &form)
    : m_form(form)
{
    m_form.SetActionHandler("ActSetPage", [this] { setupPage(); });
    m_form.SetDocumentActionHandler("ActPrintPreview", [this](TMDIChild &child) {
        TFrmPrintPreview preview(child, &m_form);
        preview.exec();
    });
    // The handler ignores the document it is given; printDocument works on the active document.
    m_form.SetDocumentActionHandler("ActPrint", [this](TMDIChild &) { printDocument(); });
}

// New margins apply to the previews and prints made afterwards.
void TMainWindowPrinting::setupPage()
{
    TFrmSetPage dialog(&m_form);
    dialog.SetValues(StartSettings().PageOption);
    if (dialog.exec() != QDialog::Accepted)
        return;
    StartSettings().PageOption = dialog.Values();
    WritePageOption(StartSettings().PageOption);
}

void TMainWindowPrinting::printDocument()
{
    TMDIChild *child = m_form.ActiveChild();
    if (!child)
        return;
    TPrintPattern pattern;
    pattern.SetSource(*child);
    QPrinter printer(QPrinter::HighResolution);
    pattern.CalcPageSize(&printer);
    const TPrintLayout &layout = pattern.Layout();
    // An empty layout still offers page 1, so the dialog's range is never 1 to 0.
    const int count = std::max(1, layout.PageCount());
    QPrintDialog dialog(&printer, &m_form);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    dialog.setMinMax(1, count);
    dialog.setFromTo(1, count);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The printer the dialog chose may have another page.
    pattern.CalcPageSize(&printer);
    const TPageSpan pages = ChosenPages(printer, layout);
    QString error;
    if (!pattern.Print(printer, pages, &error))
        QMessageBox::warning(&m_form, m_form.windowTitle(), error);
}
