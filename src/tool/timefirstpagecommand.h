#pragma once

#include <QStringList>
#include <QTextStream>

// anamnese-tool time-first-page DOC.json [--runs N]: prints
// {"entries":N,"pages":P,"firstPageMs":...,"allPagesMs":...}, medians of N runs (7 unless
// given; allPagesMs: until every other page is built too, as a send of an unvisited form
// does); exit 0, or 2 with `error: ...` for bad arguments and unreadable documents.
int RunTimeFirstPageCommand(const QStringList& args, QTextStream& out, QTextStream& err);
