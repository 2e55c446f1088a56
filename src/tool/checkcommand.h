#pragma once

#include <QStringList>
#include <QTextStream>

// anamnese-tool check DOC.json: builds the form and lists what it had to survive.
int RunCheckCommand(const QStringList& args, QTextStream& out, QTextStream& err);
