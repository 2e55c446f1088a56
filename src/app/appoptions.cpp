/*
 * Reads the app's command line into AppOptions, or gives an error text for the caller to show. The
 * ordinary options are taken first; the development pair of endpoint and CA file then goes through
 * its own checks, but only outside the kiosk session. Whether this is a kiosk session is passed in
 * by the caller, so parse() itself does not depend on the environment.
 */
#include "app/appoptions.h"

#include <QCommandLineParser>
#include <QUrl>

namespace {

QCommandLineOption clientNumberOption() {
    return QCommandLineOption(
        QStringLiteral("client-number"),
        QStringLiteral("Stores NR as the practice's client number, as the options do."),
        QStringLiteral("NR"));
}

// Only an https address with a host: the link never sends a command in the clear.
Result<QString> checkedEndpoint(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        url.hasQuery() || url.hasFragment())
        return Result<QString>::fail(
            QStringLiteral("--dev-endpoint needs an https address such as https://127.0.0.1:8443"));
    QString address = text;
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return Result<QString>::ok(address);
}

// Both fields are written only after every check has passed, so `options` never holds an endpoint
// without its CA file.
Status readDevOptions(const QCommandLineParser& parser, const QCommandLineOption& endpoint,
                      const QCommandLineOption& ca, AppOptions& options) {
    if (parser.isSet(endpoint) != parser.isSet(ca))
        return Status::fail(QStringLiteral("--dev-endpoint and --dev-ca go together"));
    if (!parser.isSet(endpoint))
        return Status::ok();
    const Result<QString> address = checkedEndpoint(parser.value(endpoint));
    if (!address)
        return Status::fail(address.error());
    // Trimming serves only this test; the file name is stored as given, and it is not opened here.
    if (parser.value(ca).trimmed().isEmpty())
        return Status::fail(QStringLiteral("--dev-ca needs a certificate file"));
    options.devEndpoint = address.value();
    options.devCaFile = parser.value(ca);
    return Status::ok();
}

}  // namespace

Result<AppOptions> AppOptions::parse(const QStringList& arguments, bool inKioskSession) {
    QCommandLineParser parser;
    const QCommandLineOption clientNumber = clientNumberOption();
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(clientNumber);
    const QCommandLineOption windowed(QStringLiteral("windowed"),
                                      QStringLiteral("Runs in a window instead of full screen."));
    const QCommandLineOption devEndpoint(QStringLiteral("dev-endpoint"),
                                         QStringLiteral("Development: platform address."),
                                         QStringLiteral("URL"));
    const QCommandLineOption devCa(QStringLiteral("dev-ca"),
                                   QStringLiteral("Development: CA certificate trusted for it."),
                                   QStringLiteral("FILE"));
    parser.addOption(help);
    parser.addOption(windowed);
    parser.addOption(devEndpoint);
    parser.addOption(devCa);
    if (!parser.parse(arguments))
        return Result<AppOptions>::fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return Result<AppOptions>::fail(
            QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    AppOptions options;
    // Only a flag, unlike in a parser that stops at help: the options after it are still checked,
    // so --help beside a blank --client-number fails.
    options.help = parser.isSet(help);
    options.windowed = parser.isSet(windowed);
    if (parser.isSet(clientNumber)) {
        options.clientNumber = parser.value(clientNumber);
        // An empty field means that no number was given, so a blank one has to be an error rather
        // than be taken for that.
        if (options.clientNumber.trimmed().isEmpty())
            return Result<AppOptions>::fail(QStringLiteral("--client-number needs a number"));
    }
    // In the kiosk session the development options are noted but not examined, so even half a pair
    // does not stop the start. They still have to be registered above, or parse() would refuse
    // them as unknown.
    if (inKioskSession) {
        options.devOptionsIgnored = parser.isSet(devEndpoint) || parser.isSet(devCa);
    } else if (const Status dev = readDevOptions(parser, devEndpoint, devCa, options); !dev) {
        return Result<AppOptions>::fail(dev.error());
    }
    return Result<AppOptions>::ok(options);
}

// Written by hand, not built from the parser's options: a change to an option has to be repeated
// here.
QString AppOptions::usage() {
    return QStringLiteral(
        "usage: anamnese [--client-number NR] [--windowed]\n"
        "                [--dev-endpoint URL --dev-ca FILE]\n"
        "  --client-number NR  stores NR as the practice's client number, as the options do\n"
        "  --windowed          runs in a window instead of full screen (development)\n"
        "development options (ignored in the kiosk session):\n"
        "  --dev-endpoint URL  talks to the platform at URL (https) instead of the build's\n"
        "  --dev-ca FILE       trusts only the CA certificate(s) in FILE (PEM or DER) for it\n");
}

// Only the exact value "1" counts; unset, "0" or "true" all mean no kiosk session.
bool AppOptions::KioskSession() {
    return qEnvironmentVariable("ANAMNESE_KIOSK") == QLatin1String("1");
}
