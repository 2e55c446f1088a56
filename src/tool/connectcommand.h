#pragma once

#include <QStringList>
#include <QTextStream>

// `anamnese-tool connect --client NR [--user NAME] [--endpoint URL] [--ca PEM]`: runs the
// link headless against the platform and reports each step. The password of --user is read
// from standard input. Exit 0 when every step succeeded, 1 when the link reported an error.
int RunConnect(const QStringList& args, QTextStream& out, QTextStream& err);
