/*
 * Turns the simulator's command line into a SimOptions value or an error text. One table of
 * options feeds both the parser and the usage text. Parsing first serves the two requests that end
 * early, help and dump, then insists on a database and reads the remaining values. The fault
 * options are gathered into one JSON object and handed to FaultSwitches. The certificate and key
 * paths are derived later from the folder and TLS mode kept in the result.
 */
#include "sim/simoptions.h"

#include <QCommandLineParser>
#include <QDir>

#include <nlohmann/json.hpp>

#ifndef SIM_DEFAULT_CERT_DIR
// Has to expand to a string literal, since QStringLiteral in parse() takes nothing else.
#define SIM_DEFAULT_CERT_DIR ""
#endif
#ifndef SIM_QUESTIONNAIRE_DIR
#define SIM_QUESTIONNAIRE_DIR ""
#endif

namespace {

// The value name does more than fill the usage text: a non-empty one makes QCommandLineParser
// expect a value, an empty one would turn the option into a plain flag.
struct OptionInfo {
    const char* name;
    const char* valueName;
    const char* description;
};

// The names are looked up again as strings in parse() and readFaults(), so rename them in both
// places; otherwise the option is accepted but has no effect. The defaults quoted here are text
// only, the values come from the initialisers in SimOptions.
constexpr OptionInfo kOptions[] = {
    {"port", "N", "Port on 127.0.0.1; 0 takes a free one (default 0)."},
    {"db", "FILE", "SQLite database; created with demo data when missing (required)."},
    {"client-number", "NR", "The practice's client number (default 93000001)."},
    {"cert-dir", "DIR", "Folder of the demo certificates (default: the build's)."},
    {"questionnaires", "DIR", "Questionnaire documents read when seeding a new database."},
    {"curve", "NAME", "Named curve of the practice key pair (default prime256v1)."},
    {"generated-patients", "N",
     "Add N patients numbered from 100001 on, each with questionnaire 1 prepared (default 0)."},
    {"tls", "MODE", "Certificate presented: demo, other-ca or wrong-host (default demo)."},
    {"delay", "MS", "Wait this long before every platform answer."},
    {"command-delay", "WORD=MS",
     "Wait this much longer before the answer of one practice-server command (repeatable)."},
    {"fault", "KIND", "Answer fault: drop, timeout or corrupt."},
    {"fault-on", "KIND", "Requests the answer fault hits: any, lookup or push (default any)."},
    {"fault-times", "N", "How many requests the answer fault hits (default: all)."},
    {"session-fault", "KIND", "Make the session unknown or expired (once)."},
    {"session-after", "N", "Commands that pass before the session fault strikes (default 0)."},
    {"auth-challenge", "MODE", "App authentication challenge: off, once or always."},
    {"send-fault", "KIND",
     "Fault of the sending of answers: drop-before, drop-after, timeout, error4, error5 or "
     "error6."},
    {"send-fault-times", "N", "How many sends the send fault hits (default 1)."},
    {"dump", "DB", "Print the answers and send attempts stored in DB as JSON lines, then end."},
};

// Writes `out` only on success, so a caller's default survives a failure. Empty text, trailing
// letters ("12x") and numbers too big for an int fail in toInt().
bool readInt(const QString& text, int minimum, int& out) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum) {
        return false;
    }
    out = value;
    return true;
}

// Only options that were given get a member, so "--fault drop --fault-times 2" becomes
// {"fault":"drop","times":2}. The words are passed on unchecked; whatever apply() says about them
// is the result.
Status readFaults(const QCommandLineParser& parser, FaultSwitches& faults) {
    nlohmann::ordered_json control = nlohmann::ordered_json::object();
    const auto copyName = [&](const char* option, const char* member) {
        if (parser.isSet(QLatin1String(option))) {
            control[member] = parser.value(QLatin1String(option)).toStdString();
        }
    };
    // An option that was not given counts as success, so the calls can be chained and stop at the
    // first bad number.
    const auto copyCount = [&](const char* option, const char* member, int minimum) {
        if (!parser.isSet(QLatin1String(option))) {
            return true;
        }
        int value = 0;
        if (!readInt(parser.value(QLatin1String(option)), minimum, value)) {
            return false;
        }
        control[member] = value;
        return true;
    };
    copyName("fault", "fault");
    copyName("fault-on", "on");
    copyName("session-fault", "session");
    copyName("auth-challenge", "auth");
    copyName("send-fault", "send");
    // values() gives every occurrence in the order typed; when a word is repeated, its last delay
    // wins.
    for (const QString& given : parser.values(QStringLiteral("command-delay"))) {
        const qsizetype equals = given.indexOf(u'=');
        int ms = 0;
        // indexOf() gives -1 without "=" and 0 when the word before it is empty; both are refused.
        // "ABC=250" has equals 3, so the word is "ABC" and the number is read from position 4.
        if (equals <= 0 || !readInt(given.mid(equals + 1), 0, ms)) {
            return Status::fail(QStringLiteral("--command-delay needs WORD=MS"));
        }
        // The first delay creates the inner object, because indexing a null JSON value by a key
        // turns it into one.
        control["commandDelay"][given.left(equals).toStdString()] = ms;
    }
    // The two "times" counts start at 1, so 0 is refused there, while the delays and "after"
    // accept 0. A failure returns before apply(), leaving the switches as they were.
    if (!copyCount("delay", "delayMs", 0) || !copyCount("fault-times", "times", 1) ||
        !copyCount("session-after", "after", 0) || !copyCount("send-fault-times", "sendTimes", 1)) {
        return Status::fail(QStringLiteral("a count option needs a whole number"));
    }
    return faults.apply(control);
}

}  // namespace

Result<SimOptions> SimOptions::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    // Lets "-port 8443" mean "--port 8443"; by default Qt would read it as a bundle of one-letter
    // options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    for (const OptionInfo& info : kOptions) {
        parser.addOption(QCommandLineOption(QLatin1String(info.name),
                                            QString::fromUtf8(info.description),
                                            QLatin1String(info.valueName)));
    }
    // parse() hands errors back, whereas process() would print them and end the program itself.
    if (!parser.parse(arguments)) {
        return Result<SimOptions>::fail(parser.errorText());
    }
    SimOptions options;
    // Comes before the check for --db, so help can be asked for on its own.
    if (parser.isSet(QStringLiteral("help"))) {
        options.help = true;
        return Result<SimOptions>::ok(options);
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Result<SimOptions>::fail(QStringLiteral("unexpected argument: ") +
                                        parser.positionalArguments().first());
    }
    // Returns before the other values are looked at: --dump needs no --db, and a bad --port beside
    // it goes unnoticed.
    if (parser.isSet(QStringLiteral("dump"))) {
        options.dumpPath = parser.value(QStringLiteral("dump"));
        return Result<SimOptions>::ok(options);
    }
    // readInt() knows only a lower bound, so the upper one is checked here. Without it the cast to
    // quint16 would wrap, turning 65536 into 0.
    int port = 0;
    if (parser.isSet(QStringLiteral("port")) &&
        (!readInt(parser.value(QStringLiteral("port")), 0, port) || port > 65535)) {
        return Result<SimOptions>::fail(QStringLiteral("--port needs a number from 0 to 65535"));
    }
    options.port = static_cast<quint16>(port);
    options.databasePath = parser.value(QStringLiteral("db"));
    if (options.databasePath.isEmpty()) {
        return Result<SimOptions>::fail(QStringLiteral("--db FILE is required"));
    }
    // Trimmed first, so that a number made only of blanks is caught by the empty check below.
    if (parser.isSet(QStringLiteral("client-number"))) {
        options.clientNumber = parser.value(QStringLiteral("client-number")).trimmed();
    }
    if (options.clientNumber.isEmpty()) {
        return Result<SimOptions>::fail(QStringLiteral("--client-number must not be empty"));
    }
    options.certDir = parser.isSet(QStringLiteral("cert-dir"))
                          ? parser.value(QStringLiteral("cert-dir"))
                          : QStringLiteral(SIM_DEFAULT_CERT_DIR);
    options.questionnaireDir = parser.isSet(QStringLiteral("questionnaires"))
                                   ? parser.value(QStringLiteral("questionnaires"))
                                   : QStringLiteral(SIM_QUESTIONNAIRE_DIR);
    if (parser.isSet(QStringLiteral("curve"))) {
        options.curve = parser.value(QStringLiteral("curve"));
    }
    if (parser.isSet(QStringLiteral("generated-patients")) &&
        !readInt(parser.value(QStringLiteral("generated-patients")), 0,
                 options.generatedPatients)) {
        return Result<SimOptions>::fail(
            QStringLiteral("--generated-patients needs a whole number from 0 on"));
    }
    // Empty when the option is absent, which selects the demo certificate just as "demo" does.
    const QString tls = parser.value(QStringLiteral("tls"));
    if (tls.isEmpty() || tls == QLatin1String("demo")) {
        options.tls = TlsMode::Demo;
    } else if (tls == QLatin1String("other-ca")) {
        options.tls = TlsMode::OtherCa;
    } else if (tls == QLatin1String("wrong-host")) {
        options.tls = TlsMode::WrongHost;
    } else {
        return Result<SimOptions>::fail(
            QStringLiteral("--tls must be demo, other-ca or wrong-host"));
    }
    if (const Status faults = readFaults(parser, options.faults); !faults) {
        return Result<SimOptions>::fail(faults.error());
    }
    return Result<SimOptions>::ok(options);
}

QString SimOptions::usage() {
    QString text =
        QStringLiteral("usage: practice-sim --db FILE [options]\n       practice-sim --dump DB\n");
    for (const OptionInfo& info : kOptions) {
        // One arg() call with all three texts fills the places in a single pass, so a "%1" inside
        // a description would stay as it is.
        text += QStringLiteral("  --%1 %2\n      %3\n")
                    .arg(QLatin1String(info.name), QLatin1String(info.valueName),
                         QString::fromUtf8(info.description));
    }
    return text;
}

QString SimOptions::certificateFile() const {
    switch (tls) {
        case TlsMode::OtherCa:
            return QDir(certDir).filePath(QStringLiteral("other-server.pem"));
        case TlsMode::WrongHost:
            return QDir(certDir).filePath(QStringLiteral("wrong-host.pem"));
        case TlsMode::Demo:
            break;
    }
    return QDir(certDir).filePath(QStringLiteral("server.pem"));
}

// The key lies beside its certificate under the same base name: chopping the four characters of
// ".pem" makes "other-server.pem" into "other-server.key". A new certificate name must keep a
// suffix of that length.
QString SimOptions::privateKeyFile() const {
    QString pem = certificateFile();
    pem.chop(4);
    return pem + QStringLiteral(".key");
}
