#pragma once

#include <QByteArray>

// A generated questionnaire of 1,000 entries: 40 headed groups of 24 questions, mostly yes/no,
// every sixth a text, one care level each, every eighth mandatory. The benchmarks measure the
// first page of a long questionnaire with it.
QByteArray LargeDocument();
// The same pattern with `entries` entries, headings included: 80 is a short questionnaire,
// 5,000 the most modules a form may have.
QByteArray GeneratedDocument(int entries);
