#pragma once

#include <QStringList>
#include <QTextStream>

// `anamnese-tool round`: the whole round through the app's own screens, offscreen, against a
// practice: tenant, login, search, patient, questionnaire, take-over question, the answers of
// an actions file, send, closing text and signature. Prints each screen change, each overlay
// text and the payload it sent as JSON lines. The password is read from standard input.
// Exit 0 when the answers were confirmed, 1 for a link or practice error, 2 for bad options,
// 3 for an action that could not be performed.
int RunRoundCommand(const QStringList& args, QTextStream& out, QTextStream& err);
