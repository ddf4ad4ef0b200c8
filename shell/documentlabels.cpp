#include "shell/documentlabels.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {
// Each label that occurs more than once is replaced by what whole gives for its caption.
template <class Whole> void replaceRepeated(QStringList &labels, const QStringList &captions, Whole whole)
{
    QHash<QString, int> uses;
    for (const QString &label : labels)
        ++uses[label];
    for (qsizetype i = 0; i < labels.size(); ++i)
        if (uses.value(labels[i]) > 1)
            labels[i] = whole(captions[i], i);
}
} // namespace

QStringList DistinctDocumentLabels(const QStringList &captions)
{
    QStringList labels;
    for (const QString &caption : captions)
        labels << QFileInfo(caption).completeBaseName();
    replaceRepeated(labels, captions,
        [](const QString &caption, qsizetype) { return QDir::toNativeSeparators(caption); });
    // The same path twice: the later showings are numbered (2), (3), ...
    QHash<QString, int> seen;
    for (QString &label : labels) {
        const int n = ++seen[label];
        if (n > 1)
            label += QStringLiteral(" (%1)").arg(n);
    }
    return labels;
}
