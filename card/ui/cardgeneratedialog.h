#pragma once
// TfrmPutOut: the card generation (生成纹板) dialog.
// The card generation dialog: the user drags the red circle on a preview of the pattern to
// the corner where reading starts, then "开始" builds the card while the gauge moves.
// "取消" or Escape during the build stops it; the dialog then closes with result 2 and
// Card() stays empty, so the caller's card is left as it was. A successful build closes
// the dialog with result 1 and Card() holds the card.

#include "card/ui/cardbuilddialog.h"

#include <QImage>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

class TfrmPutOut : public TCardBuildDialog {
    Q_OBJECT
public:
    enum { ResultGenerated = 1, ResultCancelled = 2 };

    // picture: the document's pattern, drawn into the preview. The corner starts as kept
    // in "VIZ.ini".
    TfrmPutOut(QWidget *owner, const QImage &picture);

    // Builds the card from the chosen corner; set by the caller before the dialog runs.
    std::function<bool(
        int scanStart, TMultiByteArray &card, TCardBuildResult &result, const TCardProgress &progress)>
        Build;

    int ScanStart() const { return m_scanStart; }
    // Releasing the mouse at point of the preview: chooses the corner of its quadrant and
    // keeps it in "VIZ.ini".
    void ChooseCorner(QPoint point);
    // "开始".
    void Generate();
    bool ShowElectronicCard() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *Image = nullptr; // the 400 x 200 preview
    QCheckBox *DispEWenBanCheckBox = nullptr; // "显示电子纹板", hidden, checked
    QPushButton *BitBtnGenerateWenBan = nullptr; // "开始"
    QPushButton *BitBtn2 = nullptr; // "取消"
    void drawPreview();

    QImage m_picture;
    int m_scanStart = 0;
};
