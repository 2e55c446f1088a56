/*
 * Reads a small tag language in one pass from left to right and writes it as HTML or as plain
 * text. toHtml() and stripped() ask tagAt() at each "<"; what it rejects is ordinary text, so both
 * agree on what counts as a tag. toHtml() also keeps a stack of open tags, which closeTag() puts
 * in order when tags overlap. interpretEscapes() is a separate step that replaces typed sequences
 * and leaves tags alone.
 */
#include "platform/ui/text/richtextmarkup.h"

#include "platform/ui/look/htmlcolor.h"

#include <QColor>
#include <QRegularExpression>

#include <QStringList>
#include <optional>

namespace RichTextMarkup {

namespace {

enum class Kind { Color, Bold, Sup };

struct Tag {
    Kind kind;
    bool closing;
    QString color;  // CSS colour of an opening colour tag
    qsizetype length;
};

// \G ties the match to the position asked for, so a tag further on is not taken for one here. The
// closing quote must equal the opening one: color="red" and color=red match, color="red' does not.
// The pattern is built once and shared.
const QRegularExpression& tagPattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"(\G<(?:(/?)(b|sup|color)|color=(["']?)(#[0-9A-Fa-f]{3,8}|[A-Za-z]+)\3)>)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Opaque names and #RGB/#RRGGBB pass through; a colour with alpha becomes rgba(), since Qt's
// HTML reads eight digits as #AARRGGBB and knows no four-digit form.
QString cssColor(const QString& value) {
    const std::optional<QColor> color = HtmlColor::parse(value);
    // The empty result makes tagAt() treat the tag as text.
    if (!color) {
        return QString();
    }
    if (!value.startsWith(QLatin1Char('#'))) {
        return value.toLower();
    }
    if (value.size() == 4 || value.size() == 7) {
        return value;
    }
    // "#FF000080" has alpha 128, and 128 / 255 to three digits gives "rgba(255,0,0,0.502)".
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color->red())
        .arg(color->green())
        .arg(color->blue())
        .arg(QString::number(color->alpha() / 255.0, 'g', 3));
}

std::optional<Tag> tagAt(const QString& text, qsizetype pos) {
    const QRegularExpressionMatch match = tagPattern().match(text, pos);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    if (match.capturedLength(4) > 0) {
        const QString color = cssColor(match.captured(4));
        if (color.isEmpty()) {
            return std::nullopt;
        }
        return Tag{Kind::Color, false, color, match.capturedLength(0)};
    }
    // The pattern ignores case, so an upper-case name has to be lowered before the comparisons.
    const QString name = match.captured(2).toLower();
    const bool closing = !match.captured(1).isEmpty();
    if (name == QLatin1String("color") && !closing) {
        return std::nullopt;  // "<color>" without a value is text
    }
    const Kind kind = name == QLatin1String("b")     ? Kind::Bold
                      : name == QLatin1String("sup") ? Kind::Sup
                                                     : Kind::Color;
    return Tag{kind, closing, QString(), match.capturedLength(0)};
}

QString openHtml(const Tag& tag) {
    switch (tag.kind) {
        case Kind::Color:
            return QStringLiteral("<span style=\"color:%1\">").arg(tag.color);
        case Kind::Bold:
            return QStringLiteral("<b>");
        case Kind::Sup:
            return QStringLiteral("<sup>");
    }
    return QString();
}

QString closeHtml(Kind kind) {
    switch (kind) {
        case Kind::Color:
            return QStringLiteral("</span>");
        case Kind::Bold:
            return QStringLiteral("</b>");
        case Kind::Sup:
            return QStringLiteral("</sup>");
    }
    return QString();
}

QString escapedChar(QChar c) {
    switch (c.unicode()) {
        case '<':
            return QStringLiteral("&lt;");
        case '>':
            return QStringLiteral("&gt;");
        case '&':
            return QStringLiteral("&amp;");
        case '"':
            return QStringLiteral("&quot;");
        case '\n':
            return QStringLiteral("<br>");
        // Rich text would fold a tab into one space.
        case '\t':
            return QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
        default:
            return QString(c);
    }
}

// Closes the innermost open tag of `kind` and reopens what was nested inside it, so that the
// HTML stays well nested even when the markup is not.
void closeTag(Kind kind, QList<Tag>& open, QString& html) {
    qsizetype index = open.size() - 1;
    while (index >= 0 && open[index].kind != kind) {
        --index;
    }
    if (index < 0) {
        return;
    }
    // With bold and then sup open, a closing bold writes "</sup></b>", drops bold from the stack
    // and writes "<sup>" again, so the text that follows is still raised.
    for (qsizetype i = open.size() - 1; i >= index; --i) {
        html += closeHtml(open[i].kind);
    }
    open.removeAt(index);
    for (qsizetype i = index; i < open.size(); ++i) {
        html += openHtml(open[i]);
    }
}

}  // namespace

QString toHtml(const QString& markup) {
    QString html;
    QList<Tag> open;
    qsizetype pos = 0;
    while (pos < markup.size()) {
        const auto tag = markup[pos] == QLatin1Char('<') ? tagAt(markup, pos) : std::nullopt;
        if (!tag) {
            // Just this one character is consumed, so a tag right after a stray "<" is still
            // found: "<<b>" becomes "&lt;" and an opening bold tag.
            html += escapedChar(markup[pos]);
            ++pos;
            continue;
        }
        if (tag->closing) {
            closeTag(tag->kind, open, html);
        } else {
            html += openHtml(*tag);
            open.append(*tag);
        }
        pos += tag->length;
    }
    // Innermost first, to keep the nesting valid.
    for (qsizetype i = open.size() - 1; i >= 0; --i) {
        html += closeHtml(open[i].kind);
    }
    return html;
}

QString stripped(const QString& markup) {
    QString text;
    qsizetype pos = 0;
    while (pos < markup.size()) {
        const auto tag = markup[pos] == QLatin1Char('<') ? tagAt(markup, pos) : std::nullopt;
        if (tag) {
            pos += tag->length;
        } else {
            // Copied unescaped: the result is plain text and needs escaping before it goes into
            // HTML.
            text += markup[pos];
            ++pos;
        }
    }
    return text;
}

QString interpretEscapes(const QString& text, bool richText) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end gets a null character as its partner and is kept.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (c != u'\\' || (next != u'n' && next != u't' && next != u'r')) {
            result += c;
            continue;
        }
        // Steps over the letter, which the loop would otherwise copy as text.
        ++i;
        if (next == u'r') {
            continue;
        }
        const QChar control = next == u'n' ? QChar(u'\n') : QChar(u'\t');
        // Other characters are not escaped here, because rich input is HTML already and escaping
        // its tags would show them.
        result += richText ? escapedChar(control) : QString(control);
    }
    return result;
}

}  // namespace RichTextMarkup
