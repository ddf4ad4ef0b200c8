/*
 * Implements a modal print preview for one document: a toolbar with print, print options and
 * close, a page spin box, and checks for separation lines and fit to paper, over a scroll area
 * holding a TPrintPattern. Page changes from the spin box or the Home, End, PageUp and PageDown
 * keys all pass through showPage, which sets the layout's page and refreshes the box and the
 * status panels from the layout. The options dialog only records choices into the dialog's own
 * QPrinter. Printing first re-sizes the page for that printer, then prints the pages its range
 * selects.
 */
#include "shell/ui/printpreview.h"

#include "core/settings/uitexts.h"
#include "core/ui/helpkey.h"
#include "core/ui/namedwidget.h"
#include "shell/printlayout.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/printpattern.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Builds a tool button with a theme icon and the text beside it; the tooltip repeats the text.
QToolButton *toolButton(const char *name, const QString &text, const char *icon)
{
    auto *button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(text);
    button->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

// "of N" after the page number, as "Page 3 of 90"; a language file of the older form, without
// the place for the count, gets the count after its text.
QString ofPages(int count)
{
    const QString text = GetUiString(UiKey::PrintPreview::Page);
    return text.contains(QLatin1String("%1")) ? text.arg(count)
                                              : text + QLatin1Char(' ') + QString::number(count);
}
} // namespace

TFrmPrintPreview::TFrmPrintPreview(TMDIChild &document, QWidget *parent)
    : QDialog(parent)
    , m_document(document)
    , m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("TFrmPrintPreview"));
    setWindowTitle(GetUiString(UiKey::PrintPreview::Print_Preview_Caption));
    setWindowModality(Qt::WindowModal);
    SetHelpKey(this, THelpContext::PrintPreview);

    auto *print
        = toolButton("Print_Hint_Two", GetUiString(UiKey::PrintPreview::Print_Hint_Two), "document-print");
    auto *options
        = toolButton("Print_Option", GetUiString(UiKey::PrintPreview::Print_Option), "document-properties");
    auto *close = toolButton("ActClose", GetUiString(UiKey::PrintPreview::Close_Hint), "window-close");
    m_pageBox = new QSpinBox;
    m_pageBox->setObjectName(QStringLiteral("RdtPageIndex"));
    // The filter lets the page keys step pages even while the spin box has focus.
    m_pageBox->installEventFilter(this);
    m_lines = NewNamed<QCheckBox>(
        QStringLiteral("Has_Separation_Line"), GetUiString(UiKey::PrintPreview::Has_Separation_Line));
    m_fit = NewNamed<QCheckBox>(
        QStringLiteral("Fit_With_Paper"), GetUiString(UiKey::PrintPreview::Fit_With_Paper));
    auto *tools = new QHBoxLayout;
    for (QWidget *w :
        { static_cast<QWidget *>(print), static_cast<QWidget *>(options), static_cast<QWidget *>(close) })
        tools->addWidget(w);
    tools->addSpacing(12);
    tools->addWidget(new QLabel(GetUiString(UiKey::PrintPreview::Page_Number)));
    tools->addWidget(m_pageBox);
    m_pagesLabel = new QLabel;
    m_pagesLabel->setObjectName(QStringLiteral("LblPageCount"));
    tools->addWidget(m_pagesLabel);
    tools->addSpacing(12);
    tools->addWidget(m_lines);
    tools->addWidget(m_fit);
    tools->addStretch();

    m_pattern = new TPrintPattern;
    m_pattern->SetSource(document);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("ScrollBox"));
    // The scroll area takes no focus, so key presses reach the dialog's page stepping.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_pattern);

    auto *status = new QStatusBar;
    status->setSizeGripEnabled(false);
    m_countPanel = new QLabel;
    m_countPanel->setMinimumWidth(150);
    m_pagePanel = new QLabel;
    m_pagePanel->setObjectName(QStringLiteral("PagePanel"));
    m_pagePanel->setMinimumWidth(50);
    status->addWidget(m_countPanel);
    status->addWidget(m_pagePanel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(status);

    m_lines->setChecked(m_pattern->Layout().ShowSeparationLines());
    refreshPanels();

    connect(print, &QToolButton::clicked, this, [this] { PrintChosenPages(); });
    connect(options, &QToolButton::clicked, this, [this] { showPrintOptions(); });
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    // The spin box counts from 1 and the layout from 0, so a value of 3 shows page index 2.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });
    connect(m_lines, &QCheckBox::toggled, this, [this](bool on) { m_pattern->SetShowSeparationLines(on); });
    connect(m_fit, &QCheckBox::toggled, this, [this](bool on) {
        m_pattern->SetFitToPaper(on);
        // Fitting to paper can change the layout's separation-line state. The check is synced with
        // its signal blocked, so it does not push the state back through SetShowSeparationLines.
        const QSignalBlocker block(m_lines);
        m_lines->setChecked(m_pattern->Layout().ShowSeparationLines());
        refreshPanels();
    });
    // The height is capped at 900. For example, a 1100-pixel page gives a 900-pixel dialog and
    // leaves the rest to the scroll bars.
    resize(m_pattern->width() + 80, std::min(m_pattern->height() + 120, 900));
}

void TFrmPrintPreview::refreshPanels()
{
    const TPrintLayout &layout = m_pattern->Layout();
    // Blocking stops setRange and setValue from emitting valueChanged, which would call showPage
    // and come back here.
    const QSignalBlocker block(m_pageBox);
    // With no pages the range is 0..0; otherwise it is 1..PageCount.
    m_pageBox->setRange(layout.PageCount() > 0 ? 1 : 0, layout.PageCount());
    m_pageBox->setValue(layout.PageIndex() + 1);
    m_countPanel->setText(
        GetUiMessage(UiKey::String::CurrentPageCount) + QString::number(layout.PageCount()));
    m_pagesLabel->setText(ofPages(layout.PageCount()));
    // The status panel reads "Page number", the page, and the "of N" text, for example "Page
    // number 3 of 90".
    m_pagePanel->setText(GetUiString(UiKey::PrintPreview::Page_Number) + QLatin1Char(' ')
        + QString::number(layout.PageIndex() + 1) + QLatin1Char(' ') + m_pagesLabel->text());
}

void TFrmPrintPreview::showPage(int index)
{
    m_pattern->SetPageIndex(index);
    refreshPanels();
}

bool TFrmPrintPreview::stepPage(int key)
{
    const TPrintLayout &layout = m_pattern->Layout();
    switch (key) {
    case Qt::Key_Home:
        showPage(0);
        return true;
    case Qt::Key_End:
        // With no pages this asks for index -1; what becomes of out-of-range indices is left to
        // SetPageIndex.
        showPage(layout.PageCount() - 1);
        return true;
    case Qt::Key_PageUp:
        showPage(layout.PageIndex() - 1);
        return true;
    case Qt::Key_PageDown:
        showPage(layout.PageIndex() + 1);
        return true;
    default:
        return false;
    }
}

void TFrmPrintPreview::keyPressEvent(QKeyEvent *event)
{
    // Keys other than the page keys keep the dialog's normal handling, such as Escape closing it.
    if (!stepPage(event->key()))
        QDialog::keyPressEvent(event);
}

// The page box would take the page keys for its own steps: here they step the pages.
bool TFrmPrintPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pageBox && event->type() == QEvent::KeyPress
        && stepPage(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TFrmPrintPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // After a resize the view goes back to the page's top-left corner.
    m_scroll->horizontalScrollBar()->setValue(0);
    m_scroll->verticalScrollBar()->setValue(0);
}

void TFrmPrintPreview::showPrintOptions()
{
    // The count is held at 1 or more so the dialog's page range stays valid when the layout has no
    // pages.
    const int count = std::max(1, m_pattern->Layout().PageCount());
    QPrintDialog dialog(&m_printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    dialog.setMinMax(1, count);
    // "From" is clamped into 1..count, and "to" is always the last page.
    dialog.setFromTo(std::clamp(m_printer.fromPage(), 1, count), count);
    // Whether the dialog is accepted or cancelled is ignored; the printer keeps whatever was set.
    dialog.exec(); // only the choices are kept; nothing prints here
}

bool TFrmPrintPreview::PrintChosenPages()
{
    // The layout is recalculated for the chosen printer's printable area before the range is read,
    // so the span refers to the pages that will print.
    m_pattern->CalcPageSize(&m_printer);
    m_pattern->SetShowSeparationLines(m_lines->isChecked());
    refreshPanels();
    const TPrintLayout &layout = m_pattern->Layout();
    const TPageSpan pages = ChosenPages(m_printer, layout);
    QString error;
    if (m_pattern->Print(m_printer, pages, &error))
        return true;
    // On failure, the error text from Print is shown in a warning with this dialog's title.
    QMessageBox::warning(this, windowTitle(), error);
    return false;
}
