#pragma once

#include <QLabel>
#include <QTextDocument>

// A word-wrapping label that breaks inside a word too long for its width ("Blutgerinnungs-
// störungen" at a large reading size on a narrow tablet) instead of holding the row, and so
// the window, wider than the screen. Where every word fits it lays out and paints exactly as a
// QLabel; its text, and what a screen reader reads, stay as they are.
class BreakingLabel : public QLabel {
    Q_OBJECT
public:
    explicit BreakingLabel(QWidget* parent = nullptr);

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;
    // The narrowest the label can be without breaking inside a word.
    int longestWordWidth() const;

    // The narrowest the label lets itself be, in average characters of its font.
    static constexpr int kNarrowestCharacters = 6;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int horizontalFrame() const;
    int verticalFrame() const;
    // Whether the longest word does not fit a text area this wide: only then is the text
    // broken inside words.
    bool breaks(int textWidth) const;
    // The text laid out at the width, breaking inside words where it must.
    QTextDocument& broken(int textWidth) const;

    mutable QTextDocument document;
    mutable QString laidText;
    mutable QString laidFont;
    mutable int laidWidth = -1;
    mutable int laidAlignment = 0;
};
