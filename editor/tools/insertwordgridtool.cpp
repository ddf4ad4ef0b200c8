#include "editor/tools/insertwordgridtool.h"

#include "editor/floating/insertword.h"
#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"

#include <algorithm>

TInsertWord *TInsertWordTool::heldText() const
{
    TInsertWord *text = m_grid.Floating().FloatingText();
    if (!text)
        return nullptr;
    const TUndoObjectList &held = m_grid.UndoStore().UndoTexts;
    const bool kept
        = std::any_of(held.begin(), held.end(), [text](const auto &o) { return o.get() == text; });
    return kept ? text : nullptr;
}

void TInsertWordTool::Press(const TCellEvent &e)
{
    TGridToolBox &tools = m_grid.Tools();
    // A press on the floating text opens the dialog on it; elsewhere on the pressed cell.
    TInsertWord *hit = heldText();
    if (hit && !(m_grid.Floating().FloatingObjectShown() && hit->HitTest(e.Cell)))
        hit = nullptr;
    TInsertWordValues values;
    if (hit) {
        values = InsertWordValuesOf(*hit);
        hit->CancelDrag();
    } else {
        values.X = e.Cell.X;
        values.Y = e.Cell.Y;
    }
    TInsertWordAsker *asker = tools.InsertWordAsker();
    const bool ok = asker && asker->AskInsertWord(values);
    if (asker)
        tools.SetPressEnded();
    // The dialog may have run the event loop: the text may be gone meanwhile.
    if (hit && hit != heldText())
        hit = nullptr;
    if (ok && !InsertWordFirstLine(values.Text).trimmed().isEmpty()) {
        std::unique_ptr<TInsertWord> made;
        TInsertWord *text = hit;
        if (!text) {
            made = std::make_unique<TInsertWord>();
            text = made.get();
        }
        m_grid.Selection().ClearRegion();
        applyValues(*text, values, hit != nullptr);
        if (made)
            m_grid.Floating().AttachFloatingText(std::move(made));
        m_grid.NotifyEditState();
        m_grid.Repaint();
    }
    // The move tool follows, as if released where the text tool was pressed: the dialog
    // took the real release.
    m_grid.Tools().SetDrawTool(TToolId::Move);
    TCellEvent up = e;
    up.Button = TMouseButton::Left;
    m_grid.Tools().MouseUp(up);
}

void TInsertWordTool::applyValues(TInsertWord &text, const TInsertWordValues &values, bool hit)
{
    const QString line = InsertWordFirstLine(values.Text);
    const QFont font = InsertWordFont(values);
    // A changed text, font or spacing is measured anew and takes a new frame: the old one
    // was made for other letters.
    const QFont &now = text.Font();
    const bool fresh = !hit || line != text.Text() || font.family() != now.family()
        || text.FontPointSize() != values.Size || font.bold() != now.bold() || font.italic() != now.italic()
        || font.underline() != now.underline() || font.strikeOut() != now.strikeOut()
        || values.Spacing != text.CharSpacing();
    text.SetFontColor(m_grid.Colors().GetForeColor(), m_grid.Colors().ForeIndex());
    text.SetPictureCanvas(&m_grid.Picture());
    if (fresh) {
        text.SetFont(font);
        text.SetText(line);
        text.SetCharSpacing(values.Spacing);
        text.SetFirstFrame();
    }
    text.SetPosition({ values.X, values.Y });
    text.SetScaleX(m_grid.View().ScaleX());
    text.SetScaleY(m_grid.View().ScaleY());
    text.SetAngle(InsertWordAngle(values.Angle));
    text.Rebuild();
}
