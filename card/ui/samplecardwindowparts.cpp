/*
 * Builds the sample-card editor's controls, one builder per group, and connects each control to
 * the editor's public operations. The file actions go to FileOpen, FileSave and FileSaveAs, the
 * corner radios to SetStartCorner, the style list to the card's SetYKStyle, and the size fields to
 * ApplyCustomSize and ApplyJacquardCount. Most controls are created with empty texts.
 * ApplyLanguage later puts words on the ones kept in m_texts and on the public members. The three
 * size fields also send their events through the editor's eventFilter, so a value is taken when
 * focus leaves a field as well as on Enter.
 */
#include "card/ui/samplecardwindow.h"

#include "card/samplecardcheck.h"
#include "card/ui/divisiondialog.h"
#include "card/ui/samplecardview.h"
#include "core/settings/recentfiles.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/recentmenu.h"
#include "core/ui/savedialogquestion.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

// The sample-card window's parts, built once by its constructor: the menus, the needle
// kinds, the start corner, the card styles, the sizes, the buttons and the status bar.

namespace {

// The style names of the list, one per style in order; ysOther has none. The last is a
// word and goes through the interface texts.
const char *const kStyleNumbers[] = { "1200", "144", "1300", "1400", "1600", "1700", "1800", "1900", "2100",
    "2200", "2300", "2400", "2600" };

} // namespace

QMenuBar *TFrmYangKa::buildMenus()
{
    auto *menuBar = new QMenuBar(this);
    FileMenu = menuBar->addMenu(QString());
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    m_texts.Open = FileMenu->addAction(QString(), this, [this] { FileOpen(); });
    m_texts.Open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    m_texts.Save = FileMenu->addAction(QString(), this, [this] { FileSave(); });
    m_texts.Save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    m_texts.SaveAs = FileMenu->addAction(QString(), this, [this] { FileSaveAs(); });
    FileMenu->addSeparator();
    // The last File entry closes the editor through reject, just as Cancel does, so nothing is
    // checked and the caller's card is not taken.
    m_recentAnchor = FileMenu->addAction(QString(), this, &QDialog::reject);
    m_texts.EditMenu = menuBar->addMenu(QString());
    m_texts.Divide = m_texts.EditMenu->addAction(QString(), this, [this] { DivideData(); });
    m_texts.Divide->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    // Zoom has no menu entry: only its keys.
    auto *zoomIn = new QAction(this);
    // Adding both actions to the dialog below is what makes their shortcuts live while the editor
    // has focus, even though no menu shows them.
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    connect(zoomIn, &QAction::triggered, this, [this] { ZoomBy(1); });
    auto *zoomOut = new QAction(this);
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    connect(zoomOut, &QAction::triggered, this, [this] { ZoomBy(-1); });
    addAction(zoomIn);
    addAction(zoomOut);
    return menuBar;
}

QGroupBox *TFrmYangKa::buildNeedleKinds()
{
    m_texts.Kinds = new QGroupBox(this);
    auto *kindsLayout = new QGridLayout(m_texts.Kinds);
    RgpNeedle = NewNamed<QButtonGroup>(QStringLiteral("RgpNeedle"), this);
    // A button's id is its kind's index, so the group's checked id names the kind. The buttons
    // fill two columns: kind i goes to row i / 2, column i % 2, so kind 3 sits at row 1, column 1.
    for (int i = 0; i < NeedleKindCount; ++i) {
        auto *button = new QRadioButton(m_texts.Kinds);
        RgpNeedle->addButton(button, i);
        kindsLayout->addWidget(button, i / 2, i % 2);
    }
    // The first kind starts checked, so a kind is chosen before the first press on the card.
    RgpNeedle->button(0)->setChecked(true);
    return m_texts.Kinds;
}

QGroupBox *TFrmYangKa::buildStartCorner()
{
    auto *corner = new QGroupBox(this);
    auto *cornerLayout = new QHBoxLayout(corner);
    RbLeftTop = NewNamed<QRadioButton>(QStringLiteral("RbLeftTop"), corner);
    RbRightBottom = NewNamed<QRadioButton>(QStringLiteral("RbRightBottom"), corner);
    cornerLayout->addWidget(RbLeftTop);
    cornerLayout->addWidget(RbRightBottom);
    // clicked fires only on a user's click, not on setChecked, so checking a radio from code does
    // not reach SetStartCorner.
    connect(RbLeftTop, &QRadioButton::clicked, this, [this] { SetStartCorner(0); });
    connect(RbRightBottom, &QRadioButton::clicked, this, [this] { SetStartCorner(1); });
    return corner;
}

QGroupBox *TFrmYangKa::buildCardStyles()
{
    m_texts.Styles = new QGroupBox(this);
    auto *styleLayout = new QHBoxLayout(m_texts.Styles);
    CbxYKStyle = NewNamed<QComboBox>(QStringLiteral("CbxYKStyle"), m_texts.Styles);
    // An item's index is its style's index: thirteen numbered styles, then one item that takes its
    // word from the interface texts.
    for (const char *name : kStyleNumbers)
        CbxYKStyle->addItem(QString::fromLatin1(name));
    CbxYKStyle->addItem(QString()); // the continuous style: a word
    styleLayout->addWidget(CbxYKStyle);
    // The group is hidden, but it is still built so that the combo box exists and holds a style.
    m_texts.Styles->setVisible(false);
    // activated fires only on a user's choice. The index is cast straight to TYKStyle, so the
    // items must stay in the enum's order.
    connect(CbxYKStyle, &QComboBox::activated, this, [this](int index) {
        m_card.SetYKStyle(TYKStyle(index));
        ImgYangKa->Refresh();
        cardChanged();
    });
    return m_texts.Styles;
}

QGroupBox *TFrmYangKa::buildSizes()
{
    auto *sizes = new QGroupBox(this);
    auto *sizesLayout = new QGridLayout(sizes);
    EditRows = NewNamed<QLineEdit>(QStringLiteral("EditRows"), sizes);
    EditCols = NewNamed<QLineEdit>(QStringLiteral("EditCols"), sizes);
    EditJacquard = NewNamed<QLineEdit>(QStringLiteral("EditJacquard"), sizes);
    int row = 0;
    // The labels take rows 0 to 2 of column 0. The loop below puts the fields in the same rows of
    // column 1, pairing rows, columns and jacquard by position.
    for (QLabel **label : { &m_texts.Rows, &m_texts.Cols, &m_texts.Jacquard }) {
        *label = new QLabel(sizes);
        sizesLayout->addWidget(*label, row++, 0);
    }
    row = 0;
    for (QLineEdit *e : { EditRows, EditCols, EditJacquard }) {
        // With a validator, returnPressed is emitted only for acceptable text, so Enter in an
        // empty field does nothing. The validator only limits digits; the card's own range is
        // checked when the value is applied.
        e->setValidator(new QIntValidator(0, 9999999, e));
        sizesLayout->addWidget(e, row++, 1);
    }
    // Enter in either the rows field or the columns field applies both values together.
    connect(EditRows, &QLineEdit::returnPressed, this, &TFrmYangKa::ApplyCustomSize);
    connect(EditCols, &QLineEdit::returnPressed, this, &TFrmYangKa::ApplyCustomSize);
    connect(EditJacquard, &QLineEdit::returnPressed, this, &TFrmYangKa::ApplyJacquardCount);
    for (QLineEdit *e : { EditRows, EditCols, EditJacquard })
        e->installEventFilter(this);
    return sizes;
}

void TFrmYangKa::buildButtons(QVBoxLayout *side)
{
    m_texts.Ok = new QPushButton(this);
    m_texts.Cancel = new QPushButton(this);
    // Enter in a size field applies the size; it must not press OK.
    for (QPushButton *b : { m_texts.Ok, m_texts.Cancel }) {
        b->setAutoDefault(false);
        side->addWidget(b);
    }
    // OK goes through the accept override, which may keep the editor open with a message while the
    // card does not fit the design.
    connect(m_texts.Ok, &QPushButton::clicked, this, &TFrmYangKa::accept);
    connect(m_texts.Cancel, &QPushButton::clicked, this, &TFrmYangKa::reject);
}

QStatusBar *TFrmYangKa::buildStatusBar()
{
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    StatusTotal = NewNamed<QLabel>(QStringLiteral("StatusTotal"), status);
    StatusJacquard = NewNamed<QLabel>(QStringLiteral("StatusJacquard"), status);
    StatusEmpty = NewNamed<QLabel>(QStringLiteral("StatusEmpty"), status);
    // The labels are added left to right as total, jacquard and empty needles, the order of
    // StatusTexts.
    status->addWidget(StatusTotal);
    status->addWidget(StatusJacquard);
    status->addWidget(StatusEmpty);
    return status;
}
