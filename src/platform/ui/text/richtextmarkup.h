#pragma once

#include <QString>

// The questionnaire documents mark up their texts with <color=red>, <color=#RRGGBB>
// (also #RGB, #RGBA and #RRGGBBAA, alpha last), </color>, <b>, </b>, <sup> and </sup>. This is the
// one place that turns that markup into Qt's HTML subset. Everything else is escaped, so a document
// cannot inject markup of its own; unbalanced closing tags are dropped and open ones closed.
namespace RichTextMarkup {

QString toHtml(const QString& markup);

// The text without any of the markup, for logs and plain-text elements.
QString stripped(const QString& markup);

// Practices type control characters into their texts as escape sequences: "\n", "\t" and
// "\r" (a backslash and a letter). This gives what they stand for: in plain text the
// characters themselves, in rich text the HTML that toHtml makes of them (a line break <br>,
// a tab four non-breaking spaces); "\r" breaks nothing and goes. Other backslashes stay.
QString interpretEscapes(const QString& text, bool richText);

}  // namespace RichTextMarkup
