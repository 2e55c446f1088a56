#include "tool/commandoptions.h"

#include "platform/ui/look/htmlcolor.h"
#include "settings/settingskeys.h"

#include <QColor>
#include <QRegularExpression>

namespace {

constexpr int kMinSide = 200;
constexpr int kMaxSide = 8000;

// The error names the second positional argument, since the first one was taken as the document:
// "a.json b.json" reports "b.json".
Result<QString> OneDocument(const SplitArguments& split) {
    if (split.positional.isEmpty()) {
        return Result<QString>::fail(QStringLiteral("no questionnaire document given"));
    }
    if (split.positional.size() > 1) {
        return Result<QString>::fail(
            QStringLiteral("unexpected argument \"%1\"").arg(split.positional.at(1)));
    }
    return Result<QString>::ok(split.positional.first());
}

Result<int> ParseFontSize(const QString& text) {
    static const QStringList kSizes = {QStringLiteral("23"), QStringLiteral("30"),
                                       QStringLiteral("40")};
    // The comparison is on the text, so "030" or " 30" is refused although it would convert, and
    // toInt() below sees one of three known numbers.
    if (!kSizes.contains(text)) {
        return Result<int>::fail(
            QStringLiteral("--font-size must be 23, 30 or 40, not \"%1\"").arg(text));
    }
    return Result<int>::ok(text.toInt());
}

// The option of a command that knows both layouts.
Result<bool> LayoutOption(const SplitArguments& split) {
    const QString key = QStringLiteral("layout");
    // Tests for presence, not for an empty value: "--layout=" goes to ParseLayout(), while a
    // missing option means the classic layout.
    return split.options.contains(key) ? ParseLayout(split.options.value(key))
                                       : Result<bool>::ok(false);
}

}  // namespace

Result<bool> ParseLayout(const QString& text) {
    if (text == SettingsKeys::ansichtDruck) {
        return Result<bool>::ok(true);
    }
    if (text == SettingsKeys::ansichtKlassisch) {
        return Result<bool>::ok(false);
    }
    return Result<bool>::fail(
        QStringLiteral("--layout must be klassisch or druck, not \"%1\"").arg(text));
}

// Walks the list once; an argument that doesn't start with two dashes is positional, one with a
// single dash included. Only names are checked here, and the values stay raw text for the caller.
// An option fails when its name isn't in optionNames, when it repeats or when no value follows it.
Result<SplitArguments> SplitCommandArguments(const QStringList& args,
                                             const QStringList& optionNames) {
    SplitArguments split;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (!arg.startsWith(QStringLiteral("--"))) {
            split.positional << arg;
            continue;
        }
        QString name = arg.mid(2);
        QString value;
        bool hasValue = false;
        // Cuts at the first equals sign, so "--out=a=b" gives the name "out" and the value "a=b".
        // hasValue is kept apart from the value because "--out=" carries an empty one and must not
        // take the next argument.
        if (const qsizetype eq = name.indexOf(u'='); eq >= 0) {
            value = name.mid(eq + 1);
            name.truncate(eq);
            hasValue = true;
        }
        if (!optionNames.contains(name)) {
            return Result<SplitArguments>::fail(QStringLiteral("unknown option --%1").arg(name));
        }
        if (split.options.contains(name)) {
            return Result<SplitArguments>::fail(
                QStringLiteral("option --%1 given twice").arg(name));
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                return Result<SplitArguments>::fail(
                    QStringLiteral("option --%1 needs a value").arg(name));
            }
            // Takes the next argument whatever it looks like and moves i past it: in "--out
            // --size", the text "--size" becomes the value of out.
            value = args.at(++i);
        }
        split.options.insert(name, value);
    }
    return Result<SplitArguments>::ok(split);
}

Result<QSize> ParseScreenSize(const QString& text) {
    // At most five digits a side keep toInt() from overflowing: 99999 still converts and is then
    // refused by the range check.
    static const QRegularExpression kPattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch match = kPattern.match(text);
    const auto bad = [&] {
        // The user's text is inserted last, so a "%1" inside it isn't replaced by a later arg()
        // call.
        return Result<QSize>::fail(
            QStringLiteral("--size must be WIDTHxHEIGHT with sides from %1 to %2, not \"%3\"")
                .arg(kMinSide)
                .arg(kMaxSide)
                .arg(text));
    };
    if (!match.hasMatch()) {
        return bad();
    }
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.width() < kMinSide || size.height() < kMinSide || size.width() > kMaxSide ||
        size.height() > kMaxSide) {
        return bad();
    }
    return Result<QSize>::ok(size);
}

Result<CheckOptions> ParseCheckOptions(const QStringList& args) {
    const Result<SplitArguments> split = SplitCommandArguments(args, {QStringLiteral("layout")});
    if (!split) {
        return Result<CheckOptions>::fail(split.error());
    }
    const Result<QString> document = OneDocument(split.value());
    if (!document) {
        return Result<CheckOptions>::fail(document.error());
    }
    const Result<bool> druck = LayoutOption(split.value());
    if (!druck) {
        return Result<CheckOptions>::fail(druck.error());
    }
    return Result<CheckOptions>::ok(CheckOptions{document.value(), druck.value()});
}

Result<RenderOptions> ParseRenderOptions(const QStringList& args) {
    using R = Result<RenderOptions>;
    const Result<SplitArguments> split = SplitCommandArguments(
        args, {QStringLiteral("out"), QStringLiteral("font-size"), QStringLiteral("color"),
               QStringLiteral("size"), QStringLiteral("layout")});
    if (!split) {
        return R::fail(split.error());
    }
    const Result<QString> document = OneDocument(split.value());
    if (!document) {
        return R::fail(document.error());
    }
    const QMap<QString, QString>& options = split->options;
    RenderOptions render;
    render.document = document.value();
    render.outDir = options.value(QStringLiteral("out"));
    // value() gives an empty string for a missing key, so a missing --out and an empty one end in
    // the same error.
    if (render.outDir.isEmpty()) {
        return R::fail(QStringLiteral("render needs --out DIR"));
    }
    // The contains() checks leave the defaults of RenderOptions, such as 40 here and 1280x800 for
    // the size, in place when an option is missing.
    if (options.contains(QStringLiteral("font-size"))) {
        const Result<int> fontSize = ParseFontSize(options.value(QStringLiteral("font-size")));
        if (!fontSize) {
            return R::fail(fontSize.error());
        }
        render.fontSize = fontSize.value();
    }
    if (options.contains(QStringLiteral("color"))) {
        render.color = options.value(QStringLiteral("color"));
        // The parse result only decides whether the text is accepted; the text itself is what
        // travels on in render.color.
        if (!HtmlColor::parse(render.color)) {
            return R::fail(
                QStringLiteral("--color must be an HTML colour such as #3366cc, not \"%1\"")
                    .arg(render.color));
        }
    }
    if (options.contains(QStringLiteral("size"))) {
        const Result<QSize> size = ParseScreenSize(options.value(QStringLiteral("size")));
        if (!size) {
            return R::fail(size.error());
        }
        render.size = size.value();
    }
    const Result<bool> druck = LayoutOption(split.value());
    if (!druck) {
        return R::fail(druck.error());
    }
    render.druckansicht = druck.value();
    return R::ok(render);
}

Result<FillOptions> ParseFillOptions(const QStringList& args) {
    using R = Result<FillOptions>;
    const Result<SplitArguments> split =
        SplitCommandArguments(args, {QStringLiteral("actions"), QStringLiteral("patient"),
                                     QStringLiteral("questionnaire"), QStringLiteral("layout")});
    if (!split) {
        return R::fail(split.error());
    }
    const Result<QString> document = OneDocument(split.value());
    if (!document) {
        return R::fail(document.error());
    }
    FillOptions fill;
    fill.document = document.value();
    fill.actions = split->options.value(QStringLiteral("actions"));
    if (fill.actions.isEmpty()) {
        return R::fail(QStringLiteral("fill needs --actions ACTIONS.json"));
    }
    // Both may be left out and are then empty; they are passed on unchecked.
    fill.patient = split->options.value(QStringLiteral("patient"));
    fill.questionnaire = split->options.value(QStringLiteral("questionnaire"));
    const Result<bool> druck = LayoutOption(split.value());
    if (!druck) {
        return R::fail(druck.error());
    }
    fill.druckansicht = druck.value();
    return R::ok(fill);
}

Result<TimeFirstPageOptions> ParseTimeFirstPageOptions(const QStringList& args) {
    using R = Result<TimeFirstPageOptions>;
    constexpr int kMaxRuns = 101;
    const Result<SplitArguments> split = SplitCommandArguments(args, {QStringLiteral("runs")});
    if (!split) {
        return R::fail(split.error());
    }
    const Result<QString> document = OneDocument(split.value());
    if (!document) {
        return R::fail(document.error());
    }
    TimeFirstPageOptions timing;
    timing.document = document.value();
    if (split->options.contains(QStringLiteral("runs"))) {
        bool ok = false;
        const QString text = split->options.value(QStringLiteral("runs"));
        timing.runs = text.toInt(&ok);
        // toInt() clears ok for text that is no number or doesn't fit an int, such as "7x"; 0 and
        // 102 fail the range, 1 and 101 pass. Without the option, runs stays at 7.
        if (!ok || timing.runs < 1 || timing.runs > kMaxRuns) {
            return R::fail(QStringLiteral("--runs must be a number from 1 to %1, not \"%2\"")
                               .arg(kMaxRuns)
                               .arg(text));
        }
    }
    return R::ok(timing);
}
