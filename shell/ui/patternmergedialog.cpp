/*
 * Lets the user choose which of the given open documents to merge by moving them between a source
 * list and a chosen list, while a read-only grid view previews the last clicked document. Each
 * list item stores in Qt::UserRole an index into m_documents, so items can move freely between the
 * lists and documentOf maps any item back to its document. chosen lists the documents in the
 * chosen list's order, and SelectedCount, SelectedPicture and SelectedPictures are all built on
 * it. accept only closes the dialog when at least one picture is chosen, none is null and all have
 * one size. The preview's reference to a document's picture is dropped on close, on destruction,
 * and when that document is destroyed.
 */
#include "shell/ui/patternmergedialog.h"

#include "core/palette/palette.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "editor/grid/patterngrid.h"
#include "editor/ui/patterngridview.h"
#include "shell/documentlabels.h"
#include "shell/ui/documentwindow.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int PreviewSize = 200; // the preview's side in pixels at its least

} // namespace

TFrmNavigatorPatternMerge::TFrmNavigatorPatternMerge(const QList<TMDIChild *> &documents, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmNavigatorPatternMerge"));
    // The error reporter accept uses. By default it is a critical message box parented to this
    // dialog.
    m_showMessage
        = [this](const QString &text, const QString &caption) { QMessageBox::critical(this, caption, text); };
    m_from = NewNamed<QListWidget>(QStringLiteral("LbxFrom"), this);
    m_selected = NewNamed<QListWidget>(QStringLiteral("LbxSelected"), this);
    m_fromLabel = new QLabel(this);
    m_selectedLabel = new QLabel(this);
    m_count = NewNamed<QLabel>(QStringLiteral("LblCount"), this);
    m_select = NewDialogButton(this, "Select");
    m_delete = NewDialogButton(this, "Delete");
    m_selectAll = NewDialogButton(this, "Select_All");
    m_deleteAll = NewDialogButton(this, "Delete_All");
    const TOkCancelRow buttons = NewOkCancelRow(this);
    m_ok = buttons.Ok;
    m_cancel = buttons.Cancel;

    // The preview only shows: it takes no pointer input and keeps the arrow.
    m_preview = NewNamed<TPatternGridView>(QStringLiteral("PrdNavigator"), this);
    m_preview->setMinimumSize(PreviewSize, PreviewSize);
    m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_preview->viewport()->setCursor(Qt::ArrowCursor);
    // The preview starts empty; a picture appears only after an item is clicked.
    m_preview->Model().View().ShowPictureOf(nullptr);

    auto *middle = new QVBoxLayout;
    middle->addStretch(1);
    for (QPushButton *b : { m_select, m_delete, m_selectAll, m_deleteAll })
        middle->addWidget(b);
    middle->addStretch(1);
    auto *lists = new QGridLayout;
    lists->addWidget(m_fromLabel, 0, 0);
    lists->addWidget(m_selectedLabel, 0, 2);
    lists->addWidget(m_from, 1, 0);
    lists->addLayout(middle, 1, 1);
    lists->addWidget(m_selected, 1, 2);
    lists->addWidget(m_preview, 1, 3);
    lists->addWidget(m_count, 2, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons.Row);

    QStringList captions;
    // Null entries are skipped, so captions and m_documents stay aligned: position i of one is
    // position i of the other, which the label loop and the UserRole index depend on.
    for (TMDIChild *child : documents)
        if (child) {
            captions << child->Caption();
            m_documents.emplace_back(child);
        }
    // Two documents of one file name from two folders are told apart by their paths.
    const QStringList labels = DistinctDocumentLabels(captions);
    // Item i stores i as its document's index. For example, with documents A, null, B, the second
    // item is B's label and stores 1, because the null entry was never appended.
    for (qsizetype i = 0; i < labels.size(); ++i) {
        auto *item = new QListWidgetItem(labels[i], m_from);
        item->setData(Qt::UserRole, int(i));
        // The tooltip carries the full caption with native separators, while the label may be
        // shortened.
        item->setToolTip(QDir::toNativeSeparators(captions[i]));
    }
    // Without a current row, currentRow() is -1 and Select would move nothing until the user
    // clicks.
    if (m_from->count() > 0)
        m_from->setCurrentRow(0);

    connect(m_select, &QPushButton::clicked, this, &TFrmNavigatorPatternMerge::Select);
    connect(m_delete, &QPushButton::clicked, this, &TFrmNavigatorPatternMerge::Delete);
    connect(m_selectAll, &QPushButton::clicked, this, &TFrmNavigatorPatternMerge::SelectAll);
    connect(m_deleteAll, &QPushButton::clicked, this, &TFrmNavigatorPatternMerge::DeleteAll);
    // A double-click moves the item straight to the chosen list, as Select does for the current
    // row.
    connect(m_from, &QListWidget::itemDoubleClicked, this,
        [this](QListWidgetItem *item) { moveItem(m_from, m_selected, m_from->row(item)); });
    connect(m_from, &QListWidget::itemClicked, this, &TFrmNavigatorPatternMerge::preview);
    connect(m_selected, &QListWidget::itemClicked, this, &TFrmNavigatorPatternMerge::preview);

    // The texts are set before the count so the dialog opens complete, with "0" shown for an empty
    // selection.
    applyTexts();
    updateCount();
}

TFrmNavigatorPatternMerge::~TFrmNavigatorPatternMerge()
{
    // The preview refers to a document's picture: the reference goes first.
    disconnect(m_previewGone);
    m_preview->Model().View().ShowPictureOf(nullptr);
}

void TFrmNavigatorPatternMerge::applyTexts()
{
    setWindowTitle(GetUiString(UiKey::MainMenu::Merge_Pattern));
    m_fromLabel->setText(GetUiString(UiKey::BreakPicture::UnSelected_Picture));
    m_selectedLabel->setText(GetUiString(UiKey::BreakPicture::Selected_Picture));
    m_select->setText(GetUiString(UiKey::BreakPicture::Select));
    m_delete->setText(GetUiString(UiKey::BreakPicture::Delete));
    m_selectAll->setText(GetUiString(UiKey::MainMenu::Select_All));
    m_deleteAll->setText(GetUiString(UiKey::BreakPicture::Delete_All));
    // The tooltips copy the button texts, so they must be set after those texts.
    for (QPushButton *b : { m_select, m_delete, m_selectAll, m_deleteAll })
        b->setToolTip(b->text());
    m_ok->setText(GetUiString(UiKey::General::BtnOK));
    m_cancel->setText(GetUiString(UiKey::General::BtnCancel));
}

TMDIChild *TFrmNavigatorPatternMerge::documentOf(const QListWidgetItem *item) const
{
    if (!item)
        return nullptr;
    // Any stored index outside m_documents yields null instead of an out-of-range access.
    const int index = item->data(Qt::UserRole).toInt();
    return index >= 0 && std::size_t(index) < m_documents.size() ? m_documents[std::size_t(index)].data()
                                                                 : nullptr;
}

void TFrmNavigatorPatternMerge::moveItem(QListWidget *from, QListWidget *to, int row)
{
    // Rows out of range, including -1 when the list has no current item, are ignored.
    if (row < 0 || row >= from->count())
        return;
    // takeItem removes the item without deleting it, so the same item, with its UserRole index,
    // goes to the other list.
    QListWidgetItem *item = from->takeItem(row);
    to->addItem(item);
    updateCount();
}

void TFrmNavigatorPatternMerge::moveAll(QListWidget *from, QListWidget *to)
{
    // Row 0 is always taken because each removal shifts the rest up; the items keep their order in
    // the target list.
    while (from->count() > 0)
        to->addItem(from->takeItem(0));
    updateCount();
}

void TFrmNavigatorPatternMerge::Select()
{
    moveItem(m_from, m_selected, m_from->currentRow());
}

void TFrmNavigatorPatternMerge::Delete()
{
    moveItem(m_selected, m_from, m_selected->currentRow());
}

void TFrmNavigatorPatternMerge::SelectAll()
{
    moveAll(m_from, m_selected);
}

void TFrmNavigatorPatternMerge::DeleteAll()
{
    moveAll(m_selected, m_from);
}

void TFrmNavigatorPatternMerge::preview(QListWidgetItem *item)
{
    // The old document's destroyed connection goes first, so only the destruction of the shown
    // document can clear the preview.
    disconnect(m_previewGone);
    m_previewed = documentOf(item);
    TPatternGrid &model = m_preview->Model();
    // A null item or an out-of-range index shows nothing.
    model.View().ShowPictureOf(m_previewed ? &m_previewed->PatternGrid() : nullptr);
    // The picture must never outlive its document.
    if (m_previewed)
        m_previewGone = connect(m_previewed, &QObject::destroyed, this, [this] {
            m_preview->Model().View().ShowPictureOf(nullptr);
            m_preview->LayoutChanged();
        });
    // Each preview starts at the base zoom, whatever the previous document was zoomed to.
    model.View().SetZoom(TPatternGrid::BaseZoomLevel);
    m_preview->LayoutChanged();
}

void TFrmNavigatorPatternMerge::updateCount()
{
    // The count comes from chosen(), so chosen items whose document resolves to null are not
    // counted.
    m_count->setText(QString::number(SelectedCount()));
}

QList<TMDIChild *> TFrmNavigatorPatternMerge::chosen() const
{
    QList<TMDIChild *> out;
    for (int i = 0; i < m_selected->count(); ++i)
        if (TMDIChild *child = documentOf(m_selected->item(i)))
            out.append(child);
    return out;
}

int TFrmNavigatorPatternMerge::SelectedCount() const
{
    return int(chosen().size());
}

QImage TFrmNavigatorPatternMerge::SelectedPicture(int n) const
{
    const QList<TMDIChild *> documents = chosen();
    // An index outside the chosen list gives a null QImage.
    if (n < 0 || n >= documents.size())
        return QImage();
    TPatternGrid &grid = documents[n]->PatternGrid();
    QImage picture = grid.Picture(); // shared, not copied, while its colours are the palette's
    TPalette256 table;
    GetBitmapPalette(picture, table);
    // The grid's palette is written into the picture only when its colour table differs. A picture
    // whose table already matches is returned unchanged.
    if (!picture.isNull() && table != grid.Palette())
        SetBitmapPalette(picture, grid.Palette());
    return picture;
}

QList<QImage> TFrmNavigatorPatternMerge::SelectedPictures() const
{
    QList<QImage> out;
    // Picture i belongs to the i-th document in the chosen list's order.
    for (int i = 0; i < SelectedCount(); ++i)
        out.append(SelectedPicture(i));
    return out;
}

void TFrmNavigatorPatternMerge::accept()
{
    const QList<QImage> pictures = SelectedPictures();
    // sameSize starts false for an empty selection. For example, pictures of 40x30, 40x30 and
    // 40x31 fail on the third, and so does any null picture.
    bool sameSize = !pictures.isEmpty();
    for (const QImage &p : pictures)
        sameSize = sameSize && !p.isNull() && p.size() == pictures.front().size();
    // On failure the message is shown and the dialog stays open so the choice can be corrected.
    if (!sameSize) {
        m_showMessage(GetUiMessage(UiKey::String::SelectedNoPictureOrSizeNoSame),
            GetUiMessage(UiKey::String::ErrorCaption));
        return;
    }
    QDialog::accept();
}

void TFrmNavigatorPatternMerge::done(int result)
{
    // Closing drops the preview's reference to the document's picture.
    disconnect(m_previewGone);
    // accept and reject both end in done, so every way of closing clears the preview and forgets
    // the previewed document.
    m_preview->Model().View().ShowPictureOf(nullptr);
    m_previewed = nullptr;
    QDialog::done(result);
}
