// How the readers take a value that the settings library read from an INI file.
//
// A value read back from a file is text, a list of texts (an unquoted ", " separates the
// elements) or, for the serialised forms, a typed value; values still in the library's cache
// keep the type they were written with. These conversions give the same result for both.
#pragma once

#include <QVariant>
#include <QVariantList>

namespace inivalue {

// Whether the value was stored as a list (two or more elements, or a serialised list).
bool isList(const QVariant &stored);

// The value as a list; anything that was not stored as a list is an empty list. A single text
// is no list: a one-element string list is written as its element alone and is lost on reading,
// which is why the name lists carry a sentinel.
QVariantList toList(const QVariant &stored);

// The value as one text. A text with an unquoted comma reads as a list; it is joined back, so
// the text keeps its words.
QString toText(const QVariant &stored);

} // namespace inivalue
