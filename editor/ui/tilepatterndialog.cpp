/*
 * A modal dialog for tile-pattern margins. Each of four sides has a check box and a length from 1
 * to 99, and there is one float length from 0 to 99. The widgets live in m_margins, whose Show
 * puts a TTilePatternParam into them and whose ReadInto copies them back. m_param keeps the last
 * parameter given, so Param returns it with only the values ReadInto fills replaced.
 */
#include "editor/ui/tilepatterndialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFrmTilePattern::TFrmTilePattern(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTilePattern"));
    setWindowTitle(GetUiMessage(UiKey::String::TilePatternCaption));
    const QString section = QStringLiteral("TileWeave");
    auto *grid = new QGridLayout;
    // The members are references into m_margins, so assigning through s.box and s.length in the
    // loop stores each new widget in m_margins.
    const struct {
        QCheckBox *&box;
        QSpinBox *&length;
        const char *boxName, *key, *lengthName;
    } sides[] = { { m_margins.Left, m_margins.LeftLength, "CbxLeftRemain", "Left_Remain", "RdtLeftLength" },
        { m_margins.Right, m_margins.RightLength, "CbxRightRemain", "Right_Remain", "RdtRightLength" },
        { m_margins.Top, m_margins.TopLength, "CbxTopRemain", "Top_Remain", "RdtTopLength" },
        { m_margins.Bottom, m_margins.BottomLength, "CbxBottomRemain", "Bottom_Remain", "RdtBottomLength" } };
    int row = 0;
    for (const auto &s : sides) {
        // Each check box caption is looked up by its key in the TileWeave text section.
        s.box = NewNamed<QCheckBox>(
            QString::fromLatin1(s.boxName), GetUiString(section, QString::fromLatin1(s.key)), this);
        s.length = NewNamed<QSpinBox>(QString::fromLatin1(s.lengthName), this);
        // One row per side, in left, right, top, bottom order, with the box in column 0 and its
        // length in column 1.
        s.length->setRange(1, 99);
        grid->addWidget(s.box, row, 0);
        grid->addWidget(s.length, row, 1);
        ++row;
    }
    m_margins.Float = NewNamed<QSpinBox>(QStringLiteral("RdtFloat"), this);
    m_margins.Float->setRange(0, 99);
    // The float row comes after the four side rows, so it sits in row 4.
    grid->addWidget(new QLabel(GetUiString(UiKey::TileWeave::Float_Hint), this), row, 0);
    grid->addWidget(m_margins.Float, row, 1);

    auto *buttons = NewOkCancelButtons(this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOk"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Shows whatever m_param holds at construction, so the widgets start from that parameter
    // rather than from the spin boxes' minimums.
    SetParam(m_param);
}

void TFrmTilePattern::SetParam(const TTilePatternParam &p)
{
    m_param = p;
    m_margins.Show(p);
}

TTilePatternParam TFrmTilePattern::Param() const
{
    // Starting from m_param keeps the fields no widget holds as SetParam last set them.
    TTilePatternParam p = m_param;
    m_margins.ReadInto(p);
    return p;
}
