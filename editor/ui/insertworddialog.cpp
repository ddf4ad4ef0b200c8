/*
 * Builds the text tool's dialog: a font family list, an editable size list, number edits for
 * spacing, angle and start position, style boxes, and a text box that shows the text in the chosen
 * font. linkValues builds m_links once, tying each box to a field of TInsertWordValues; SetValues
 * shows a value set through those links and Values reads one back. A change of family, size or
 * style calls applyFont, which records the last valid size in m_lastSize and restyles the text box
 * from Values(). accept keeps the dialog open while the size is out of range, and
 * TInsertWordDialogAsker copies the values back only on OK.
 */
#include "editor/ui/insertworddialog.h"

#include "core/base/error.h"
#include "core/settings/uitexts.h"
#include "core/ui/helpkey.h"
#include "core/ui/namedwidget.h"
#include "core/ui/numberedit.h"
#include "core/ui/okcancelbuttons.h"
#include "editor/floating/insertword.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace {

// An integer-only edit held to min .. max, where an empty box counts as 0; it starts at 0 and
// takes at most maxLength characters.
TNumricEdit *numberBox(QWidget *parent, const char *name, int min, int max, int maxLength)
{
    auto *box = NewNamed<TNumricEdit>(QLatin1String(name), parent);
    box->SetNumStyle(TNumStyle::nsInt);
    box->SetMinValue(min);
    box->SetMaxValue(max);
    box->SetNumForEmpty(0);
    box->setMaxLength(maxLength);
    box->SetIntValue(0);
    return box;
}

// The link of a number edit to a whole-number field; a value beyond min .. max is brought
// within them.
TFieldLink<TInsertWordValues> numberLink(TNumricEdit *edit, int TInsertWordValues::*field, int min, int max)
{
    // Showing clamps and reading returns the edit's integer, so an angle of 1200 is shown, and
    // then read back, as 999.
    return { field, [edit, min, max](int value) { edit->SetIntValue(std::clamp(value, min, max)); },
        [edit] { return edit->GetIntValue(); } };
}

QCheckBox *styleBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = NewNamed<QCheckBox>(QLatin1String(name), caption, parent);
    return box;
}

} // namespace

const QStringList &TFrmInsertWord::FontSizes()
{
    // Built once, on first use; the "12" the constructor selects is one of these.
    static const QStringList sizes { "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26",
        "28", "36", "48", "72" };
    return sizes;
}

TFrmInsertWord::TFrmInsertWord(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmInsertWord"));
    setWindowTitle(GetUiString(UiKey::Tools::Insert_Word));

    m_fontName = NewNamed<QComboBox>(QStringLiteral("ComboFontName"), this);
    // A default family that is not installed is still added so that setCurrentText below finds it,
    // and the sort comes after the addition so the list stays alphabetical.
    QStringList families = QFontDatabase::families();
    const QString start = TInsertWord::DefaultFamily();
    if (!families.contains(start))
        families << start;
    families.sort();
    m_fontName->addItems(families);
    m_fontName->setCurrentText(start);

    m_fontSize = NewNamed<QComboBox>(QStringLiteral("ComboFontSize"), this);
    m_fontSize->setEditable(true);
    // A typed size is used as it stands but is never added to the list.
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    m_fontSize->addItems(FontSizes());
    // Digits only, as many as the largest size has.
    m_fontSize->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this));
    // Matches the initial m_lastSize of 12; no applyFont runs yet because the signals are
    // connected later.
    m_fontSize->setCurrentText(QStringLiteral("12"));

    // Six characters is enough for "-65535".
    TNumricEdit *spacing = numberBox(this, "NdtInterCSpacing", -MaxSpacing, MaxSpacing, 6);
    m_angle = numberBox(this, "NdtAngle", 0, 999, 3);
    TNumricEdit *x = numberBox(this, "NdtCoordinateX", -MaxCoordinate, MaxCoordinate, 6);
    TNumricEdit *y = numberBox(this, "NdtCoordinateY", -MaxCoordinate, MaxCoordinate, 6);

    QCheckBox *bold = styleBox(this, "Bold", GetUiString(UiKey::Insert_Word::Bold));
    QCheckBox *italic = styleBox(this, "Italic", GetUiString(UiKey::Insert_Word::Italic));
    // Hidden, but still linked and still connected to applyFont, so an Italic value given to
    // SetValues comes back unchanged from Values.
    italic->hide();
    QCheckBox *underline = styleBox(this, "UnderLine", GetUiString(UiKey::Insert_Word::UnderLine));
    QCheckBox *strikeOut = styleBox(this, "StrikeOut", GetUiString(UiKey::Insert_Word::StrikeOut));

    m_memo = NewNamed<QPlainTextEdit>(QStringLiteral("MemoText"), this);
    // Tab moves the focus instead of typing a tab into the text.
    m_memo->setTabChangesFocus(true);

    auto *form = new QFormLayout;
    form->addRow(GetUiString(UiKey::Insert_Word::Font_Name), m_fontName);
    form->addRow(GetUiString(UiKey::Insert_Word::Font_Size), m_fontSize);
    form->addRow(GetUiString(UiKey::Insert_Word::Word_Margin), spacing);
    form->addRow(GetUiString(UiKey::Insert_Word::Angle), m_angle);
    form->addRow(GetUiString(UiKey::Insert_Word::Start_Position_X), x);
    form->addRow(GetUiString(UiKey::Insert_Word::Start_Position_Y), y);
    auto *styles = new QHBoxLayout;
    for (QCheckBox *box : { bold, italic, underline, strikeOut })
        styles->addWidget(box);
    styles->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(styles);
    layout->addWidget(m_memo, 1);
    QDialogButtonBox *buttons = NewOkCancelButtons(this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancel"));
    layout->addWidget(buttons);
    SetHelpKey(this, THelpContext::InsertWord);

    connect(m_fontName, &QComboBox::currentTextChanged, this, [this] { applyFont(); });
    connect(m_fontSize, &QComboBox::currentTextChanged, this, [this] { applyFont(); });
    for (QCheckBox *box : { bold, italic, underline, strikeOut })
        connect(box, &QCheckBox::toggled, this, [this] { applyFont(); });
    // applyFont reads Values() through m_links, so the links must exist before the first applyFont
    // below.
    linkValues({ numberLink(spacing, &TInsertWordValues::Spacing, -MaxSpacing, MaxSpacing),
        numberLink(m_angle, &TInsertWordValues::Angle, 0, 999),
        numberLink(x, &TInsertWordValues::X, -MaxCoordinate, MaxCoordinate),
        numberLink(y, &TInsertWordValues::Y, -MaxCoordinate, MaxCoordinate),
        { bold, &TInsertWordValues::Bold }, { italic, &TInsertWordValues::Italic },
        { underline, &TInsertWordValues::Underline }, { strikeOut, &TInsertWordValues::StrikeOut } });
    applyFont();
    m_memo->setFocus();
}

// The family list and the size list show a value the person typed or the settings hold,
// and the size read back is the last one that was valid: a link of their own each.
void TFrmInsertWord::linkValues(TFieldLinks<TInsertWordValues> numbersAndStyles)
{
    // An empty family leaves the current choice, and a family the list lacks is added first so it
    // can be selected.
    auto showFamily = [this](const QString &family) {
        if (family.isEmpty())
            return;
        if (m_fontName->findText(family) < 0)
            m_fontName->addItem(family);
        m_fontName->setCurrentText(family);
    };
    auto showSize = [this](int size) {
        // Sign dropped, then clamped to 1 .. MaxSize: -14 shows "14", 0 shows "1" and 5000 shows
        // "999". Setting the text fires applyFont, which takes the shown size into m_lastSize.
        m_fontSize->setCurrentText(QString::number(std::clamp(std::abs(size), 1, MaxSize)));
    };
    m_links = { { &TInsertWordValues::Family, showFamily, [this] { return m_fontName->currentText(); } },
        { &TInsertWordValues::Size, showSize, [this] { return m_lastSize; } } };
    // The given number and style links come after family and size; the text link is added last.
    m_links.insert(m_links.end(), numbersAndStyles.begin(), numbersAndStyles.end());
    m_links.push_back({ &TInsertWordValues::Text, [this](const QString &text) { m_memo->setPlainText(text); },
        [this] { return m_memo->toPlainText(); } });
}

void TFrmInsertWord::applyFont()
{
    // An empty size (or one still being typed as 0) keeps the last one.
    bool ok = false;
    // An empty or non-numeric text leaves ok false, and 0 or 1000 fail the range test; either way
    // m_lastSize is kept.
    const int size = m_fontSize->currentText().toInt(&ok);
    if (ok && size >= 1 && size <= MaxSize)
        m_lastSize = size;
    // MemoFont goes through Values(), so the size used is m_lastSize.
    m_memo->setFont(MemoFont());
}

QFont TFrmInsertWord::MemoFont() const
{
    return InsertWordFont(Values());
}

void TFrmInsertWord::SetValues(const TInsertWordValues &v)
{
    ShowFields(m_links, v);
    // Called directly because showing values that equal the current ones fires no change signal.
    applyFont();
}

TInsertWordValues TFrmInsertWord::Values() const
{
    TInsertWordValues v;
    ReadFields(m_links, v);
    return v;
}

QString TFrmInsertWord::FirstLine() const
{
    return InsertWordFirstLine(m_memo->toPlainText());
}

double TFrmInsertWord::AngleRadians() const
{
    // Converted from whole degrees by InsertWordAngle.
    return InsertWordAngle(m_angle->GetIntValue());
}

bool TFrmInsertWord::CheckValues(QString *error) const
{
    const QString size = m_fontSize->currentText();
    bool ok = false;
    const int value = size.toInt(&ok);
    // An empty size passes (m_lastSize is used), while "0" or "1000" is refused.
    if (!size.isEmpty() && (!ok || value < 1 || value > MaxSize))
        return Fail(error, GetUiMessage(UiKey::String::WordFontSizeRange));
    return true;
}

void TFrmInsertWord::accept()
{
    QString error;
    if (!CheckValues(&error)) {
        // The warning leaves the dialog open for a correction.
        QMessageBox::warning(this, windowTitle(), error);
        return;
    }
    QDialog::accept();
}

bool TInsertWordDialogAsker::AskInsertWord(TInsertWordValues &values)
{
    TFrmInsertWord dialog(m_parent);
    dialog.SetValues(values);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // values is written only after OK; Cancel leaves the caller's values untouched.
    values = dialog.Values();
    return true;
}
