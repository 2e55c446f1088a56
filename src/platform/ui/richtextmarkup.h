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

}  // namespace RichTextMarkup
