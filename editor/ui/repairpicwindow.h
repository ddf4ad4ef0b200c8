#pragma once
// TFrmRepairPic: the picture repair (除杂点) window.
// A tool window on top of the main window that cleans the picture of one document: clear
// mottle, repair gaps or clear thorns, with the run length, each run one undo step. It
// reaches the picture through its grid at every run and closes with its document.

#include "editor/grid/picturerepair.h"
#include "editor/ui/documenttoolwindow.h"

class QAction;
class QButtonGroup;
class QSpinBox;
class TPatternGrid;

class TFrmRepairPic : public TDocumentToolWindow {
    Q_OBJECT
public:
    // gridOwner is the document whose closing closes the window.
    TFrmRepairPic(TPatternGrid *grid, QObject *gridOwner, QWidget *parent = nullptr);

    TRepairFunction Function() const;
    void SetFunction(TRepairFunction function);
    int Distance() const;
    void SetDistance(int distance);
    // 开始: the chosen function on the grid's picture; false without a document.
    bool Start();

private:
    bool run(TRepairFunction function);

    QButtonGroup *m_function = nullptr; // RgpFunction
    QSpinBox *m_distance = nullptr; // RdtDistance
};
