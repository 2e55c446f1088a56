#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <vector>

// Exit codes shared by every command.
namespace toolexit {
inline constexpr int kOk = 0;
inline constexpr int kUsage = 2;   // bad arguments, unreadable input
inline constexpr int kAction = 3;  // an action of `fill` could not be performed
}  // namespace toolexit

// A command receives its arguments without the program and command names.
using ToolCommandRun = int (*)(const QStringList& args, QTextStream& out, QTextStream& err);

struct ToolCommand {
    QString name;
    QString usage;       // the arguments, as the usage text shows them
    ToolCommandRun run;  // nullptr: known, but not in this build
};

QString UsageText(const std::vector<ToolCommand>& commands);

// Picks the command named by args[0] and runs it; prints the usage text on a missing or
// unknown command.
int RunTool(const std::vector<ToolCommand>& commands, const QStringList& args, QTextStream& out,
            QTextStream& err);
