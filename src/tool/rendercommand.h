#pragma once

#include <QStringList>
#include <QTextStream>

// anamnese-tool render DOC.json --out DIR ...: one PNG per page, as the patient sees it.
int RunRenderCommand(const QStringList& args, QTextStream& out, QTextStream& err);
