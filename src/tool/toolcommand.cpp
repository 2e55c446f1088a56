/*
 * Turns a table of commands into the usage text and into the dispatch: the first argument picks an
 * entry, and that entry's function gets the rest and decides the exit code. An entry with a null
 * function is still listed, but running it is refused.
 */
#include "tool/toolcommand.h"

QString UsageText(const std::vector<ToolCommand>& commands) {
    QString text = QStringLiteral("usage: anamnese-tool COMMAND ...\ncommands:\n");
    for (const ToolCommand& command : commands) {
        text += QStringLiteral("  ") + command.usage;
        if (command.run == nullptr) {
            text += QStringLiteral("  (not in this build yet)");
        }
        text += u'\n';
    }
    return text;
}

int RunTool(const std::vector<ToolCommand>& commands, const QStringList& args, QTextStream& out,
            QTextStream& err) {
    if (args.isEmpty()) {
        err << "error: no command given\n" << UsageText(commands);
        return toolexit::kUsage;
    }
    const QString& name = args.first();
    for (const ToolCommand& command : commands) {
        // The match is exact and case-sensitive; of two entries with the same name the first wins.
        if (command.name != name) {
            continue;
        }
        if (command.run == nullptr) {
            err << "error: the command \"" << name << "\" is not in this build yet\n";
            return toolexit::kUsage;
        }
        return command.run(args.mid(1), out, err);
    }
    err << "error: unknown command \"" << name << "\"\n" << UsageText(commands);
    return toolexit::kUsage;
}
