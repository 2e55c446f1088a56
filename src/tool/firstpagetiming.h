#pragma once

#include <QByteArray>

#include "platform/result.h"

// How long a patient waits: from the document text in memory to the first page painted, and
// until every page could be shown.
struct FirstPageTiming {
    int entries = 0;
    int pages = 0;
    double firstPageMs = 0;
    double allPagesMs = 0;
};

// One build on a fresh patient screen (made before the clock starts, as the app's screen is).
// Fails when the text is no questionnaire document or the form has no page.
Result<FirstPageTiming> TimeFirstPageOnce(const QByteArray& documentText);
// The median of `runs` builds, each figure on its own.
Result<FirstPageTiming> TimeFirstPage(const QByteArray& documentText, int runs);
