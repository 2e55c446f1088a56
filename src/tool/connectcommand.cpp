#include "tool/connectcommand.h"

#include "link/commandchannel.h"
#include "link/esconnect.h"
#include "link/login.h"
#include "link/memoryenvironment.h"
#include "link/platformaccess.h"
#include "platform/appregistry.h"
#include "platform/frameloop.h"
#include "settings/lang.h"
#include "settings/settingskeys.h"
#include "tool/commandoptions.h"
#include "tool/consoleoverlay.h"
#include "tool/inputfile.h"
#include "tool/toolcommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSslCertificate>
#include <QUrl>

#include <cstdio>

namespace {

constexpr int kExitLinkError = 1;

// The texts as the app shows them on a German tablet, whatever the machine's language.
class GermanTexts {
public:
    QString main(const QString& key) const { return lang.languageMainDE.value(key); }
    // Cuts off tabs at the end of the text, however many; tabs elsewhere stay.
    QString message(const QString& key) const {
        QString text = lang.languageMessageDE.value(key);
        while (text.endsWith(QLatin1Char('\t')))
            text.chop(1);
        return text;
    }

private:
    const Lang lang;
};

// The limit for one RunUntil() call, so session and login get 120 seconds each.
constexpr int kStepSeconds = 120;

struct ConnectOptions {
    QString client;
    QString user;
    QString endpoint;
    QString ca;
};

Result<ConnectOptions> ParseConnectOptions(const QStringList& args) {
    const Result<SplitArguments> split =
        SplitCommandArguments(args, {"client", "user", "endpoint", "ca"});
    if (!split)
        return Result<ConnectOptions>::fail(split.error());
    if (!split->positional.isEmpty())
        return Result<ConnectOptions>::fail(
            QStringLiteral("unexpected argument \"%1\"").arg(split->positional.first()));
    ConnectOptions options;
    options.client = split->options.value("client");
    options.user = split->options.value("user");
    options.endpoint = split->options.value("endpoint");
    options.ca = split->options.value("ca");
    if (options.client.isEmpty())
        return Result<ConnectOptions>::fail(QStringLiteral("--client NR is required"));
    // Without this check the empty name in "--user=" would look like no --user at all, and the
    // login step would be skipped with a successful exit code.
    if (split->options.contains("user") && options.user.isEmpty())
        return Result<ConnectOptions>::fail(QStringLiteral("--user needs a name"));
    if (!options.endpoint.isEmpty()) {
        // Strict mode makes a malformed address invalid instead of having QUrl repair it.
        const QUrl url(options.endpoint, QUrl::StrictMode);
        if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
            return Result<ConnectOptions>::fail(
                QStringLiteral("--endpoint must be an https address, not \"%1\"")
                    .arg(options.endpoint));
    }
    return Result<ConnectOptions>::ok(options);
}

// White shares the final return, which also covers a value outside the enumerators.
QString IndicatorName(IndicatorState state) {
    switch (state) {
        case IndicatorState::Red:
            return QStringLiteral("red");
        case IndicatorState::Yellow:
            return QStringLiteral("yellow");
        case IndicatorState::Green:
            return QStringLiteral("green");
        case IndicatorState::White:
            break;
    }
    return QStringLiteral("white");
}

// What the link reports, as a console shows it: progress and failures through the console
// overlay, the indicator and the tenants as lines of their own.
void ShowReportsOf(ESConnect& link, ConsoleOverlay& overlay, QTextStream& out) {
    QObject::connect(&link, &ESConnect::progressShown, &link,
                     [&overlay](const QString& text) { overlay.SetText(text, false); });
    QObject::connect(&link, &ESConnect::failureShown, &link,
                     [&overlay](const QString& text, LinkRetry) { overlay.SetText(text, true); });
    // The text shown stays; the step it belongs to has failed all the same.
    QObject::connect(&link, &ESConnect::retryOffered, &link, [&overlay, &link](LinkRetry) {
        overlay.SetText(link.Channel().ErrorText(), true);
    });
    QObject::connect(&link, &ESConnect::progressEnded, &link, [&overlay] {
        if (overlay.IsOpen())
            overlay.CloseFortschrittText();
    });
    QObject::connect(&link, &ESConnect::indicatorChanged, &link, [&out](IndicatorState state) {
        out << "indicator: " << IndicatorName(state) << '\n';
        out.flush();
    });
}

// Runs frames on the real clock until `done` holds, the link reports a message or the time
// is up. Returns the message, or none when `done` was reached.
std::optional<QString> RunUntil(FrameLoop& loop, ConsoleOverlay& overlay,
                                const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    double lastFrame = 0;
    while (timer.elapsed() < kStepSeconds * 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                        static_cast<int>(FrameLoop::kFrameSeconds * 1000));
        // Without a running event loop, objects the network stack deletes later need this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double now = timer.elapsed() / 1000.0;
        // Advances by the time really passed, not by one nominal frame. A pass that comes too
        // early leaves lastFrame as it is, so its time counts towards the next advance.
        if (now - lastFrame >= FrameLoop::kFrameSeconds) {
            loop.advance(now - lastFrame);
            lastFrame = now;
        }
        // Messages are looked at before done(): if both turn up in the same pass, the step counts
        // as failed. Taking the message also clears it.
        if (overlay.hasMessage())
            return overlay.takeMessage();
        if (done())
            return std::nullopt;
    }
    // The timeout comes back in the same form as a message, so the caller handles it as a failed
    // step.
    return QStringLiteral("no answer within %1 seconds").arg(kStepSeconds);
}

int ConnectSteps(const QStringList& args, QTextStream& out, QTextStream& err) {
    const Result<ConnectOptions> options = ParseConnectOptions(args);
    if (!options) {
        err << "error: " << options.error() << '\n';
        return toolexit::kUsage;
    }
    const auto trusted = ReadTrustedCertificates(options->ca);
    if (!trusted) {
        err << "error: " << trusted.error() << '\n';
        return toolexit::kUsage;
    }
    const QString password = options->user.isEmpty() ? QString() : ReadPassword(err);

    AppRegistry registry;
    FrameLoop loop;
    ConsoleOverlay overlay(out);
    const GermanTexts texts;
    MemoryEnvironment environment([&](const QString& key) { return texts.main(key); },
                                  [&](const QString& key) { return texts.message(key); });
    environment.setSetting(SettingsKeys::trelvoid, options->client);
    // A connection test never asks for the options password.
    environment.setOptionPasswordPresent(true);

    ESConnect::Parts parts;
    parts.loop = &loop;
    parts.environment = &environment;
    ESConnect link(std::move(parts));
    registry.put(&link);
    ShowReportsOf(link, overlay, out);
    link.Start();
    if (!options->endpoint.isEmpty()) {
        QString address = options->endpoint;
        while (address.endsWith('/'))
            address.chop(1);
        link.Platform().SetEndpoints({address, address, address, address});
    }
    if (trusted.value())
        link.Platform().SetTrustedCertificates(*trusted.value());

    const auto failed = [&](const QString& step, const QString& message) {
        out << step << '\n';
        out.flush();
        err << "error: " << message << '\n';
        return kExitLinkError;
    };

    if (const auto message = RunUntil(loop, overlay, [&] { return link.KorviSessionOK(); }))
        return failed(QStringLiteral("session: not open"), *message);
    out << "tenants:\n";
    for (const Tenant& tenant : link.Login().GetTenants())
        out << "  " << tenant.caption() << '\n';
    out << "session: open\n";
    out.flush();
    if (options->user.isEmpty())
        return toolexit::kOk;

    link.Login().RememberLogin(options->user, password);
    link.DoLogin(options->user, password);
    if (const auto message = RunUntil(loop, overlay, [&] { return link.Login().GetLoggedIn(); }))
        return failed(QStringLiteral("login: failed"), *message);
    // Accepted without a usable tenant, later commands would carry no tenant number.
    if (link.Login().GetMdid().trimmed().isEmpty())
        return failed(QStringLiteral("login: failed"),
                      QStringLiteral("the practice server listed no usable tenant"));
    out << "login: ok, tenant " << link.Login().GetMdid().trimmed() << '\n';
    return toolexit::kOk;
}

}  // namespace

int RunConnect(const QStringList& args, QTextStream& out, QTextStream& err) {
    // By the time this returns, on whichever path, the link and the other locals of ConnectSteps()
    // are destroyed; the cleanup below relies on that.
    const int code = ConnectSteps(args, out, err);
    // The link is gone; what the network stack left for later deletion goes now.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
