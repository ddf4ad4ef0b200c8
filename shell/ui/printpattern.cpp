/*
 * Lays out, previews and prints the pages of a document's pattern, with TPrintLayout doing the
 * page layout and cell drawing. The widget copies the document's grid settings into a
 * TPrintSource, sizes itself to the layout's control size, and paints the current page through
 * drawSheet. Print reuses drawSheet for each page, mapping the control's pixel coordinates onto
 * the printer page. Screen DPI is read once at construction and drives both the margins and the
 * page size used when no printer is given. CalcPageSize is the step that brings a printer's
 * printable area into the layout.
 */
#include "shell/ui/printpattern.h"

#include "core/base/error.h"
#include "core/base/progress.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "shell/ui/cancelprintwindow.h"
#include "shell/ui/documentwindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include <cmath>
#include <optional>

bool PrinterInstalled()
{
    // Any listed printer name counts as installed.
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

TPageSpan ChosenPages(const QPrinter &printer, const TPrintLayout &layout)
{
    // Qt's print range is mapped onto TPrintRange, with AllPages as the default. PagesToPrint then
    // turns it, the from/to numbers, the page count and the current index into a span.
    TPrintRange range = TPrintRange::AllPages;
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        range = TPrintRange::PageNumbers;
        break;
    case QPrinter::Selection:
        range = TPrintRange::Selection;
        break;
    case QPrinter::CurrentPage:
        range = TPrintRange::CurrentPage;
        break;
    case QPrinter::AllPages:
        break;
    }
    return PagesToPrint(range, printer.fromPage(), printer.toPage(), layout.PageCount(), layout.PageIndex());
}

TPrintPattern::TPrintPattern(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PrintPattern"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The logical DPI is rounded and held at 1 or more. Without a primary screen, the 96
        // defaults stay.
        m_screenDpiX = std::max(1, int(std::lround(screen->logicalDotsPerInchX())));
        m_screenDpiY = std::max(1, int(std::lround(screen->logicalDotsPerInchY())));
    }
    // The margins are converted with the horizontal DPI only.
    m_layout.SetMargins(StartSettings().PageOption, m_screenDpiX);
    CalcPageSize();
}

void TPrintPattern::SetSource(TMDIChild &document)
{
    const TPatternGrid &grid = document.PatternGrid();
    TPrintSource source;
    source.Picture = &grid.Picture();
    // The cell pitch is the cell plus one grid line. For example, a width of 10 with 1-pixel lines
    // gives 11.
    source.CellWidth = grid.View().DefaultColWidth() + grid.View().GridLineWidth();
    source.CellHeight = grid.View().DefaultRowHeight() + grid.View().GridLineWidth();
    source.LineColor = grid.View().LineColor();
    source.SeparationColor = grid.View().CompartLineColor();
    source.ColCompart = grid.View().Grid().DefaultColCompart;
    source.RowCompart = grid.View().Grid().DefaultRowCompart;
    // Grid lines are printed only when the grid shows them with a non-zero width.
    source.ShowLines = grid.View().GridLineWidth() > 0;
    source.WarpDensity = grid.Density().Warp;
    source.WeftDensity = grid.Density().Weft;
    source.DocumentName = document.Caption();
    m_layout.SetSource(source);
    update();
}

void TPrintPattern::CalcPageSize(const QPrinter *printer)
{
    std::optional<TPrinterPage> page;
    // A printer that is passed when none is installed still falls back to the screen-based page.
    if (printer && PrinterInstalled()) {
        // The printable area is measured at the printer's resolution, which is used for both axes.
        const QRect printable = printer->pageLayout().paintRectPixels(printer->resolution());
        page = TPrinterPage { printable.width(), printable.height(), printer->resolution(),
            printer->resolution() };
    }
    m_layout.SetPageSize(PageSizeFor(page ? &*page : nullptr, m_screenDpiX, m_screenDpiY));
    // A fitted copy is made for the usable area, which may have changed.
    if (m_layout.FitToPaper()) {
        m_layout.SetFitToPaper(false);
        m_layout.SetFitToPaper(true);
    }
    // A fixed size lets the scroll area show the whole page at its real size.
    setFixedSize(m_layout.ControlSize());
    update();
}

void TPrintPattern::SetPageIndex(int index)
{
    if (m_layout.SetPageIndex(index))
        update();
}

void TPrintPattern::SetShowSeparationLines(bool show)
{
    m_layout.SetShowSeparationLines(show);
    update();
}

void TPrintPattern::SetFitToPaper(bool fit)
{
    m_layout.SetFitToPaper(fit);
    update();
}

void TPrintPattern::drawSheet(QPainter &painter, int page) const
{
    const QSize control = m_layout.ControlSize();
    // The printable area is the control minus the margins. For example, a width of 800 with left
    // 50 and right 40 leaves 710.
    const QRect printable(m_layout.LeftPx(), m_layout.TopPx(),
        control.width() - m_layout.LeftPx() - m_layout.RightPx(),
        control.height() - m_layout.TopPx() - m_layout.BottomPx());
    DrawPageFurniture(painter, control, m_screenDpiX, printable);
    // When the layout cannot fit a cell, the sheet shows the Page_Too_Small text in place of
    // cells.
    if (m_layout.Fits()) {
        m_layout.DrawPage(painter, page, true);
    } else {
        painter.drawText(QRect(QPoint(0, 0), control), Qt::AlignCenter | Qt::TextWordWrap,
            GetUiString(UiKey::PrintPreview::Page_Too_Small));
    }
}

void TPrintPattern::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawSheet(painter, m_layout.PageIndex());
}

bool TPrintPattern::Print(QPrinter &printer, TPageSpan pages, QString *error)
{
    // Nothing goes to the printer if the page cannot hold a cell.
    if (!m_layout.Fits())
        return Fail(error, GetUiString(UiKey::PrintPreview::Page_Too_Small));
    // An empty span succeeds without starting a job.
    if (pages.Last < pages.First)
        return true;
    printer.setDocName(QStringLiteral("PrintPattern"));
    QPainter painter;
    if (!painter.begin(&printer))
        return Fail(error, GetUiString(UiKey::PrintPreview::Print_Failed));
    // Everything is drawn in screen pixels of the page, mapped onto the printer's page with
    // the proportions kept.
    const QSize control = m_layout.ControlSize();
    const QRect device = painter.viewport();
    // The aspect ratio is kept. For example, a control of 800x1000 on a device of 4800x7000 maps
    // to 4800x6000 at the viewport's top left.
    const QSize mapped = control.scaled(device.size(), Qt::KeepAspectRatio);
    painter.setWindow(QRect(QPoint(0, 0), control));
    painter.setViewport(QRect(device.topLeft(), mapped));

    // The labels in the size the preview shows them: a font given in points would be
    // sized for the printer's resolution and then scaled up once more by the mapping.
    QFont labelFont = font();
    labelFont.setPixelSize(QFontInfo(font()).pixelSize());
    painter.setFont(labelFont);

    ShowProgressGauge();
    // The gauge has Last - First steps, at least 1, so a single page still gets a step.
    TProgressSteps steps(std::max(1, pages.Last - pages.First));
    TFrmCancelPrint cancel(this);
    cancel.show();
    for (int page = pages.First; page <= pages.Last; ++page) {
        steps.step(page - pages.First);
        // Each sheet carries what its preview shows: the page label and the file name, so
        // that the sheets can be put in order by hand.
        drawSheet(painter, page);
        Q_EMIT PagePrinted(page);
        // Letting events run is what lets a click on the cancel window be seen between pages.
        QCoreApplication::processEvents();
        // The loop breaks before newPage on the last page, so no blank trailing sheet is added. A
        // cancel also ends the job after the page just drawn.
        if (cancel.Cancelled() || page == pages.Last)
            break;
        printer.newPage();
    }
    cancel.hide();
    steps.finish();
    // Ending the painter finishes the print job.
    painter.end();
    return true;
}
