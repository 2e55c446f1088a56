/*
 * Runs one fill from start to end: it parses the options, reads the document and the actions,
 * builds the form on a FormHost, performs the actions in order and prints a JSON report. The
 * inputs are read and the actions parsed before the host exists, so a bad actions file builds no
 * form. The first failure ends the run with a message on `err`; `out` gets its text only when the
 * whole run has succeeded.
 */
#include "tool/fillcommand.h"

#include <optional>

#include "engine/loadui.h"
#include "tool/commandoptions.h"
#include "tool/fillaction.h"
#include "tool/formdriver.h"
#include "tool/formhost.h"
#include "tool/inputfile.h"
#include "tool/toolcommand.h"

namespace {

const char kUsage[] =
    "usage: anamnese-tool fill DOC.json --actions ACTIONS.json [--patient NR] "
    "[--questionnaire NR] [--layout klassisch|druck]\n";

}  // namespace

nlohmann::ordered_json FillReport(bool complete, int firstMissingPage,
                                  const nlohmann::ordered_json& payload) {
    nlohmann::ordered_json report;
    report["complete"] = complete;
    report["firstMissingPage"] = nullptr;
    // Pages count from 1, so 0 or less means unknown and stays null: (false, 3) gives 3, while
    // (false, 0) and (true, 3) give null.
    if (!complete && firstMissingPage >= 1) {
        report["firstMissingPage"] = firstMissingPage;
    }
    report["payload"] = payload;
    return report;
}

int RunFillCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    const Result<FillOptions> options = ParseFillOptions(args);
    if (!options) {
        err << "error: " << options.error() << '\n' << kUsage;
        return toolexit::kUsage;
    }
    const Result<QByteArray> document = ReadInputFile(options->document);
    if (!document) {
        err << "error: " << document.error() << '\n';
        return toolexit::kUsage;
    }
    const Result<QByteArray> actionsText = ReadInputFile(options->actions);
    if (!actionsText) {
        err << "error: " << actionsText.error() << '\n';
        return toolexit::kUsage;
    }
    const Result<std::vector<FillAction>> actions = ReadFillActions(actionsText.value());
    if (!actions) {
        err << "error: " << options->actions << ": " << actions.error() << '\n';
        return toolexit::kUsage;
    }
    FormHostOptions hostOptions;
    hostOptions.patID = options->patient;
    hostOptions.lfdfragebogen = options->questionnaire;
    FormHost host(hostOptions);
    // Has to be set before Load, because that call builds the form.
    host.builder().builder().SetPrintLayout(options->druckansicht);
    const Result<std::vector<Finding>> built = host.Load(document.value());
    if (!built) {
        err << "error: " << options->document << ": " << built.error() << '\n';
        return toolexit::kUsage;
    }
    FormDriver driver(host);
    for (std::size_t i = 0; i < actions->size(); ++i) {
        const FillAction& action = actions->at(i);
        const Status done = driver.Perform(action);
        if (!done) {
            // `i` counts from 0 and the message from 1, so a failure at i = 0 reads "action 1".
            err << "error: action " << i + 1 << " (" << DescribeFillAction(action)
                << "): " << done.error() << '\n';
            return toolexit::kAction;
        }
    }
    LoadUI& builder = host.builder();
    // Read before sending, so it describes the form as the actions left it. The result is only
    // reported: an incomplete form still goes on to SendDialog.
    const bool complete = builder.pflichtantwort();
    std::optional<nlohmann::ordered_json> sent;
    builder.payload().sessionid.clear();
    // The sender just keeps a copy in `sent` and must be in place before SendDialog runs. The
    // optional tells a sender that was not called from one that got an empty payload.
    builder.payload().setSender([&sent](const nlohmann::ordered_json& payload) { sent = payload; });
    builder.SendDialog();
    if (!sent) {
        err << "error: the form handed no payload over\n";
        return toolexit::kUsage;
    }
    const nlohmann::ordered_json report = FillReport(complete, builder.pflichFehl(), *sent);
    // With the default handler dump() throws on invalid UTF-8; `replace` puts a replacement
    // character there instead.
    out << QString::fromStdString(
               report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
        << '\n';
    return toolexit::kOk;
}
