/*
 * Checks RichTextMarkup, which turns a small markup of b, sup and color tags into HTML for Qt's
 * rich text. toHtml converts these tags, escapes other markup and repairs the nesting; stripped
 * removes the tags and keeps the text; interpretEscapes replaces written backslash sequences.
 * Tables of input and exact output cover most of this, and one test loads the result into a
 * QTextDocument to see what it renders.
 */
#include "platform/ui/text/richtextmarkup.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <gtest/gtest.h>

TEST(RichTextMarkup, ConvertsTheDocumentMarkupToQtHtml) {
    // Colours without alpha are copied as written, while hex forms with alpha become rgba: 80 is
    // 128 / 255 = 0.502, and the short form's 8 doubles to 88, which is 136 / 255 = 0.533. A tab
    // becomes four non-breaking spaces, since HTML collapses ordinary white space.
    const struct {
        const char* markup;
        const char* html;
    } cases[] = {
        {"Hallo", "Hallo"},
        {"<b>fett</b> normal", "<b>fett</b> normal"},
        {"m<sup>2</sup>", "m<sup>2</sup>"},
        {"<color=red>rot</color>", "<span style=\"color:red\">rot</span>"},
        {"<color=#FF8800>orange</color>", "<span style=\"color:#FF8800\">orange</span>"},
        {"<color=#f80>kurz</color>", "<span style=\"color:#f80\">kurz</span>"},
        {"<color=#FF000080>halb</color>", "<span style=\"color:rgba(255,0,0,0.502)\">halb</span>"},
        {"<color=#f008>kurz halb</color>",
         "<span style=\"color:rgba(255,0,0,0.533)\">kurz halb</span>"},
        {"<color=\"blue\">blau</color>", "<span style=\"color:blue\">blau</span>"},
        {"<B>gross</B>", "<b>gross</b>"},
        {"Zeile 1\nZeile 2", "Zeile 1<br>Zeile 2"},
        {"Name:\tMüller", "Name:&nbsp;&nbsp;&nbsp;&nbsp;Müller"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RichTextMarkup::toHtml(QString::fromUtf8(c.markup)), QString::fromUtf8(c.html))
            << c.markup;
    }
}

TEST(RichTextMarkup, EscapesEverythingElseSoNoOtherMarkupGetsThrough) {
    // A color tag is either accepted whole or shown as text. When it is refused, its closing tag
    // has nothing to close and is dropped, which is why it is missing from those results.
    // Ampersands are escaped too, so an entity in the input appears literally.
    const struct {
        const char* markup;
        const char* html;
    } cases[] = {
        {"<i>kursiv</i>", "&lt;i&gt;kursiv&lt;/i&gt;"},
        {"<img src=x>", "&lt;img src=x&gt;"},
        {"a < b & c > d", "a &lt; b &amp; c &gt; d"},
        {"<color=red onload=x>", "&lt;color=red onload=x&gt;"},
        {"<color=red\">x</color>", "&lt;color=red&quot;&gt;x"},
        {"<color=#12345>x</color>", "&lt;color=#12345&gt;x"},
        {"<color=nocolour>x</color>", "&lt;color=nocolour&gt;x"},
        {"<color=>x", "&lt;color=&gt;x"},
        {"<color>x", "&lt;color&gt;x"},
        {"&lt;b&gt;", "&amp;lt;b&amp;gt;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RichTextMarkup::toHtml(QString::fromUtf8(c.markup)), QString::fromUtf8(c.html))
            << c.markup;
    }
}

TEST(RichTextMarkup, KeepsTheHtmlWellNestedForUnbalancedMarkup) {
    // Closing a tag first closes those opened inside it and then reopens them: ending b while
    // color is open ends the span, ends b and starts a new span for y. A closing tag without an
    // opening one vanishes, and a tag still open at the end is closed there.
    const struct {
        const char* markup;
        const char* html;
    } cases[] = {
        {"</b>frei", "frei"},
        {"<b>offen", "<b>offen</b>"},
        {"<b><color=red>x</b>y</color>",
         "<b><span style=\"color:red\">x</span></b><span style=\"color:red\">y</span>"},
        {"<b><b>x</b>y</b>z", "<b><b>x</b>y</b>z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RichTextMarkup::toHtml(QString::fromUtf8(c.markup)), QString::fromUtf8(c.html))
            << c.markup;
    }
}

TEST(RichTextMarkup, TheConvertedTextRendersAsTheDocumentMeant) {
    QTextDocument document;
    document.setHtml(RichTextMarkup::toHtml(
        QStringLiteral("<color=red>Achtung</color>: <b>5 < 6</b> & m<sup>2</sup>")));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Achtung: 5 < 6 & m2"));
    // The format changes after Achtung, so the first fragment of the first block is exactly the
    // red text.
    const QTextCharFormat red = document.begin().begin().fragment().charFormat();
    EXPECT_EQ(red.foreground().color(), QColor(Qt::red));
}

TEST(RichTextMarkup, StripsOnlyTheMarkup) {
    // The i tag is not part of this markup, so it stays in the result as ordinary text.
    EXPECT_EQ(
        RichTextMarkup::stripped(QStringLiteral("<color=#00FF00>grün</color> <b>und</b> <i>x</i>")),
        QStringLiteral("grün und <i>x</i>"));
}

TEST(RichTextMarkup, EscapedControlCharactersBecomeWhatTheyStandFor) {
    // The raw strings hold a backslash followed by a letter, not a control character. With rich
    // set, \n and \r\n each give one line break tag and \t gives four non-breaking spaces; without
    // it, \n and \t give the characters themselves. A doubled backslash, an unknown letter and a
    // backslash at the end stay as written.
    const struct {
        const char* written;
        bool rich;
        const char* shown;
    } cases[] = {
        {R"(Zeile 1\nZeile 2)", false, "Zeile 1\nZeile 2"},
        {R"(Name:\tMüller)", false, "Name:\tMüller"},
        {R"(<b>Hinweis</b>\nBitte\r\nausfüllen)", true, "<b>Hinweis</b><br>Bitte<br>ausfüllen"},
        {R"(A\tB)", true, "A&nbsp;&nbsp;&nbsp;&nbsp;B"},
        {R"(C:\\Praxis und \x bleiben)", false, R"(C:\\Praxis und \x bleiben)"},
        {R"(Ende\)", false, R"(Ende\)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RichTextMarkup::interpretEscapes(QString::fromUtf8(c.written), c.rich),
                  QString::fromUtf8(c.shown))
            << c.written;
    }
}
