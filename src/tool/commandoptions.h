#pragma once

#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include "platform/result.h"

// The arguments of a command split into positional ones and "--name value" options
// (also written "--name=value"). Every option takes a value.
struct SplitArguments {
    QStringList positional;
    QMap<QString, QString> options;  // name without the dashes
};

Result<SplitArguments> SplitCommandArguments(const QStringList& args,
                                             const QStringList& optionNames);

struct CheckOptions {
    QString document;
    bool druckansicht = false;  // --layout druck: the print layout
};

struct RenderOptions {
    QString document;
    QString outDir;
    int fontSize = 40;
    QString color;  // HTML colour text; empty: the form's own colours
    QSize size{1280, 800};
    bool druckansicht = false;  // --layout druck: the print layout's two pages
};

struct FillOptions {
    QString document;
    QString actions;
    QString patient;
    QString questionnaire;
    bool druckansicht = false;
};

struct TimeFirstPageOptions {
    QString document;
    int runs = 7;  // the median of these is printed
};

Result<CheckOptions> ParseCheckOptions(const QStringList& args);
Result<RenderOptions> ParseRenderOptions(const QStringList& args);
Result<FillOptions> ParseFillOptions(const QStringList& args);
Result<TimeFirstPageOptions> ParseTimeFirstPageOptions(const QStringList& args);

// "--layout klassisch|druck", the values of the setting "ansicht": true for the print layout.
Result<bool> ParseLayout(const QString& text);

// "1280x800"; both sides between 200 and 8000 pixels.
Result<QSize> ParseScreenSize(const QString& text);
