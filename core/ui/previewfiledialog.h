#pragma once
// What the open dialogs with a preview beside the file list share (pictures, weaves): the
// dialog set up for one existing file, the preview's column, the larger preview window and
// the dialog's filters.

#include <QStringList>

class QFileDialog;
class QPixmap;
class QSize;
class QVBoxLayout;
class QWidget;

// Our own dialog (the platform's cannot take the preview), opening one existing file.
void SetUpPreviewFileDialog(QFileDialog &dialog);
// The preview's column (PreviewArea) to the right of the dialog's own controls; its
// widgets go in the returned layout, whose parentWidget() is their parent.
QVBoxLayout *AddPreviewColumn(QFileDialog &dialog);
// The preview window: pixmap filling a window of size, until the user closes it.
void ExecPreviewWindow(QWidget *parent, const QPixmap &pixmap, const QSize &size, bool scaled);
// "name|masks|name|masks" to Qt's name filters ("name (masks)", blanks for ";"). With
// TNameMasks::Dropped a name that carries its masks already loses them, as Qt takes the last
// parentheses as the masks.
enum class TNameMasks { Kept, Dropped };
QStringList NamedFileFilters(const QString &filter, TNameMasks nameMasks = TNameMasks::Dropped);
