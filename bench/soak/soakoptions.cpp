/*
 * Reads the command line into a SoakOptions, or into an error text for the first argument that
 * does not fit. The defaults are set first, then the one flag without a value is taken out, and
 * what remains is read as pairs of name and value. Fault lists, the default one included, go
 * through ReadFaults.
 */
#include "soak/soakoptions.h"

namespace {

using R = Result<SoakOptions>;

// The lower bound is inclusive. Text that is no number, or one too large for an int, fails as
// well, and value is then left as it was.
bool ReadInt(const QString& text, int least, int& value) {
    bool ok = false;
    const int read = text.toInt(&ok);
    if (!ok || read < least)
        return false;
    value = read;
    return true;
}

// Order and repeats are kept, so "drop,drop,slow" gives three entries. Empty parts are skipped:
// "drop,,slow" gives two, and an empty text gives an empty list, not an error.
Result<QList<SoakFault>> ReadFaults(const QString& text) {
    QList<SoakFault> faults;
    for (const QString& name : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::optional<SoakFault> fault = soakfault::FromName(name.trimmed());
        if (!fault)
            return Result<QList<SoakFault>>::fail(
                QStringLiteral("unknown fault \"%1\"; known: %2")
                    .arg(name, soakfault::AllNames().join(QStringLiteral(", "))));
        faults << *fault;
    }
    return Result<QList<SoakFault>>::ok(faults);
}

}  // namespace

QString SoakOptions::usage() {
    return QStringLiteral(
               "usage: soak [--rounds N] [--fault-share F] [--faults a,b,...] [--seed S]\n"
               "            [--report-every N] [--transfer-limit-ms MS] [--trace]\n"
               "  --rounds N             rounds to drive (default 1000)\n"
               "  --fault-share F        share of the rounds that meet a fault, 0 to 1 "
               "(default 0.2)\n"
               "  --faults a,b,...       the faults taken in turn (default: %1;\n"
               "                         all: %2)\n"
               "  --seed S               seed of the fault plan (default 1)\n"
               "  --report-every N       rounds between JSON lines (default 50)\n"
               "  --transfer-limit-ms MS the app's transfer limit in the run (default 3000)\n"
               "  --trace                each state of the screens on standard error\n")
        .arg(soakfault::RecoveringNames().join(QLatin1Char(',')),
             soakfault::AllNames().join(QLatin1Char(',')));
}

Result<SoakOptions> SoakOptions::parse(const QStringList& arguments) {
    SoakOptions options;
    const Result<QList<SoakFault>> defaults =
        ReadFaults(soakfault::RecoveringNames().join(QLatin1Char(',')));
    options.faults = defaults.value();
    QStringList rest = arguments;
    // Taken out before the pairing, because a flag without a value would shift the names and
    // values after it by one.
    options.trace = rest.removeAll(QStringLiteral("--trace")) > 0;
    for (qsizetype i = 0; i < rest.size(); i += 2) {
        const QString& name = rest[i];
        if (i + 1 >= rest.size())
            return R::fail(QStringLiteral("%1 needs a value").arg(name));
        const QString& value = rest[i + 1];
        int number = 0;
        // A number that ReadInt refuses makes the condition false, so "--rounds 0" runs on to the
        // last branch and is reported there as a bad option or value.
        if (name == u"--rounds" && ReadInt(value, 1, number)) {
            options.rounds = number;
        } else if (name == u"--report-every" && ReadInt(value, 1, number)) {
            // At least 1, because SoakRun::Run divides the round number by it.
            options.reportEvery = number;
        } else if (name == u"--transfer-limit-ms" && ReadInt(value, 100, number)) {
            options.transferLimitMs = number;
        } else if (name == u"--seed" && ReadInt(value, 0, number)) {
            options.seed = static_cast<unsigned>(number);
        } else if (name == u"--fault-share") {
            bool ok = false;
            options.faultShare = value.toDouble(&ok);
            if (!ok || options.faultShare < 0 || options.faultShare > 1)
                return R::fail(QStringLiteral("--fault-share must be a number from 0 to 1"));
        } else if (name == u"--faults") {
            const Result<QList<SoakFault>> faults = ReadFaults(value);
            if (!faults)
                return R::fail(faults.error());
            options.faults = faults.value();
        } else {
            return R::fail(QStringLiteral("bad option or value: %1 %2").arg(name, value));
        }
    }
    return R::ok(options);
}
