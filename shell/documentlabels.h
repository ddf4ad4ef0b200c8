#pragma once
// The names a list of open documents is shown by, where the user chooses among them.
// A document is named by its file name without folder and extension; where two documents
// would have one name (the same file name in two folders, or two extensions), each of them
// is named by its whole path; a path given twice is numbered from its second showing on.

#include <QStringList>

// One label per caption (a document's path, or the name of a document never saved), in
// the captions' order.
QStringList DistinctDocumentLabels(const QStringList &captions);
