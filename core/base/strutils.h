#pragma once
// Splitting texts into pieces and comma-separated number lists.

#include "core/base/document.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The pieces of text between separators; the last piece is always added, so an empty
// text gives one empty piece and "a;b;" gives "a", "b", "". An empty separator gives the
// whole text as one piece.
QStringList SplitString(const QString &text, const QString &separator);

// What an empty piece of a number list stands for.
enum class TEmptyPiece : std::uint8_t {
    Zero, // an empty piece is the number 0
    Refused, // a list with an empty piece is refused, as a piece that is no number
};

// Splits text at "," into values, one element per piece: the trimmed piece as a decimal
// integer, an empty piece as empty says. Returns false, leaving values unchanged, when a
// piece is not an integer (or is empty and refused).
bool StrToIntArray(const QString &text, TIntegerArray &values, TEmptyPiece empty = TEmptyPiece::Zero);
