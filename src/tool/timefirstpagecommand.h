#pragma once

#include <QStringList>
#include <QTextStream>

// anamnese-tool time-first-page DOC.json [--runs N]: prints
// {"entries":N,"pages":P,"firstPageMs":...,"allPagesMs":...}, medians of N runs (7 unless
// given); exit 0, or 2 with `error: ...` for bad arguments and unreadable documents.
int RunTimeFirstPageCommand(const QStringList& args, QTextStream& out, QTextStream& err);
