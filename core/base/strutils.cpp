/*
 * Splits text at a separator and reads comma lists of decimal integers, checking every piece
 * before it stores any.
 */
#include "core/base/strutils.h"

QStringList SplitString(const QString &text, const QString &separator)
{
    if (separator.isEmpty())
        return { text };
    return text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

bool StrToIntArray(const QString &text, TIntegerArray &values, TEmptyPiece empty)
{
    const QStringList pieces = SplitString(text, QStringLiteral(","));
    TIntegerArray out(pieces.size());
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString p = pieces[i].trimmed();
        if (p.isEmpty()) {
            if (empty == TEmptyPiece::Refused)
                return false;
            continue;
        }
        bool ok = false;
        out[i] = p.toInt(&ok, 10);
        if (!ok)
            return false;
    }
    // Written only after every piece has been read, so "1,x" returns false and values keeps what
    // it held.
    values = out;
    return true;
}
