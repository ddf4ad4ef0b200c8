#pragma once
// TMainWindowEdit: the main window's clipboard and selection commands (copy, cut, copy by
// colour, paste, select all, cancel, fill, outline) and the needle move, with the
// selected-colours window that copy by colour opens and the palette question a paste may
// ask.

#include "editor/ui/setpalettedialog.h"

#include <QObject>
#include <QPointer>

class TFrmSelectedColor;
class TMDIChild;
class TMainForm;

class TMainWindowEdit : public QObject {
    Q_OBJECT
public:
    // Gives ActCopy, ActCut, ActCopyWithColor, ActPaste, ActSelectAll, ActCancelSelected,
    // ActFilledRGN, ActPaintBorder and ActMoveWarp their commands; lives as a child of the
    // window.
    explicit TMainWindowEdit(TMainForm &form);
    // The selected-colours window while it is open (null otherwise).
    TFrmSelectedColor *SelectedColorWindow() const;

private:
    static void copy(TMDIChild &child);
    static void cut(TMDIChild &child);
    void openSelectedColor(TMDIChild &child);
    void paste(TMDIChild &child);
    void toggleMoveWarp(TMDIChild &child);
    void follow(TMDIChild *child);

    TMainForm &m_form;
    TDialogPaletteChoice m_paletteQuestion;
    QPointer<TFrmSelectedColor> m_selectedColor;
};
