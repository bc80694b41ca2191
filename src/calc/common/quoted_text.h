#pragma once

#include <QString>

namespace korvane {

// The most characters a quoted text keeps, its ellipsis included: what a
// message line and a status line (300 px and more, two lines at the smallest
// readable size) hold on one of their lines with the word before the quote
// and the first ideograph after it, so that the reason following a quote is
// never cut.
inline constexpr int kQuotedCharacters = 20;

// `text` in Chinese quotes as a message names it: whole up to
// kQuotedCharacters characters, longer its start and an ellipsis, never a
// character split. A text that could reorder the message around it (a
// right-to-left letter, a directional control) stands in an isolate of its
// own (U+2068 … U+2069) inside the quotes, what it leaves open closed, so
// that the quotes and the words after them read as written.
// `ending`, where given, follows the text inside the quotes and is never
// cut: a long text is shortened before it ("1.0000…d").
QString QuotedText(const QString& text, const QString& ending = {});

}  // namespace korvane
