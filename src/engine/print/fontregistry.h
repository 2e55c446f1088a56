#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>

// The texts of the current form whose size follows the font-size setting ("schriftgroesse":
// 23, 30 or 40): the plain texts and the rich texts the modules entered.
class FontRegistry {
public:
    QList<QPointer<QWidget>> textSchriftgroesse;
    QList<QPointer<QLabel>> richtextSchriftgroesse;

    // Classic layout: the size itself, and each referral caption fits itself to it; print
    // layout: 25, 20 or 17.
    void Apply(int schriftgroesse, bool druckansicht);
    void Clear();

    // Where the lists end now: a page built later sizes only the texts it entered.
    struct Mark {
        qsizetype texts = 0;
        qsizetype richtexts = 0;
    };
    Mark End() const { return {textSchriftgroesse.size(), richtextSchriftgroesse.size()}; }
    void ApplySince(const Mark& from, int schriftgroesse, bool druckansicht);

    // Size of the print layout's texts for a font-size setting; 0 for other values.
    static int PrintTextSize(int schriftgroesse);
};
