/*
 * Turns CRLF and typed backslash-n pairs into plain line feeds, then copies the text character by
 * character, counting breaks so that each run is rewritten by its whole length.
 */
#include "engine/model/textcleanup.h"

namespace {

// Greedy from the left: as many triples as fit, then one pair; a single left over is a space.
void AppendLineBreakRun(QString& out, qsizetype length) {
    out += QString(3 * (length / 3), u'\n');
    switch (length % 3) {
        case 2:
            out += QStringLiteral("\n\n");
            break;
        case 1:
            out += u' ';
            break;
        default:
            break;
    }
}

}  // namespace

QString CleanPracticeText(const QString& text, CleanupForm form) {
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    if (form == CleanupForm::Print) {
        // Has to follow the backslash-n replacement; the other way round, each pair would leave a
        // stray n.
        normalised.remove(u'\\');
    }

    QString out;
    out.reserve(normalised.size());
    qsizetype run = 0;
    for (const QChar c : normalised) {
        if (c == u'\n') {
            ++run;
            continue;
        }
        if (run > 0) {
            AppendLineBreakRun(out, run);
            run = 0;
        }
        out += c;
    }
    // A run that ends the text has no later character to flush it.
    if (run > 0) {
        AppendLineBreakRun(out, run);
    }
    return out;
}
