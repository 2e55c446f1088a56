/*
 * Reads the app's command line into an AppOptions and supplies the matching usage text. parse only
 * collects and checks values; storing the client number, showing help and choosing the window mode
 * are up to the caller.
 */
#include "app/appoptions.h"

#include <QCommandLineParser>

namespace {

// The third argument, the value name, is what makes the parser demand a value after the option.
QCommandLineOption clientNumberOption() {
    return QCommandLineOption(
        QStringLiteral("client-number"),
        QStringLiteral("Stores NR as the practice's client number, as the options do."),
        QStringLiteral("NR"));
}

}  // namespace

Result<AppOptions> AppOptions::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption clientNumber = clientNumberOption();
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(clientNumber);
    const QCommandLineOption windowed(QStringLiteral("windowed"),
                                      QStringLiteral("Runs in a window instead of full screen."));
    parser.addOption(help);
    parser.addOption(windowed);
    // Fails on an unknown option or a missing value. Since help is just a flag in the result, such
    // errors win even when --help is also given.
    if (!parser.parse(arguments))
        return Result<AppOptions>::fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return Result<AppOptions>::fail(
            QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    AppOptions options;
    options.help = parser.isSet(help);
    options.windowed = parser.isSet(windowed);
    // An empty clientNumber means "keep the stored one", so a value given but blank has to be an
    // error; otherwise it would look like an absent option.
    if (parser.isSet(clientNumber)) {
        options.clientNumber = parser.value(clientNumber);
        if (options.clientNumber.trimmed().isEmpty())
            return Result<AppOptions>::fail(QStringLiteral("--client-number needs a number"));
    }
    return Result<AppOptions>::ok(options);
}

// Written by hand, not generated from the parser, so a change to the options in parse has to be
// repeated here.
QString AppOptions::usage() {
    return QStringLiteral(
        "usage: anamnese [--client-number NR] [--windowed]\n"
        "  --client-number NR  stores NR as the practice's client number, as the options do\n"
        "  --windowed          runs in a window instead of full screen (development)\n");
}
