/*
 * Pins the contract of the Json helpers: parsing gives a Result and never throws, members keep the
 * order of the text, and missing or unsuitable members give an empty result. Most tests parse a
 * small literal with parsed() and compare what the readers and writers make of it. The hostile
 * inputs, very deep nesting, numbers out of range and broken UTF-8, check that neither an
 * exception nor the stack can bring the caller down.
 */
#include "platform/json.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

// A literal that does not parse fails the test but yields a null value, so the remaining checks
// still run. The error text is read only when the check fails.
Json::Value parsed(const char* text) {
    const Result<Json::Value> result = Json::parse(QString::fromUtf8(text));
    EXPECT_TRUE(result) << text << ": " << result.error().toStdString();
    return result ? result.value() : Json::Value();
}

}  // namespace

TEST(Json, ParsingKeepsMemberOrderAndDecodesStrings) {
    const Json::Value value =
        parsed(R"({"z": 1, "a": "Gr\u00fc\u00dfe \"x\"\n", "m": [true, null]})");
    EXPECT_EQ(Json::dumpCompact(value),
              QString::fromUtf8(R"({"z":1,"a":"Grüße \"x\"\n","m":[true,null]})"));
    EXPECT_EQ(Json::memberString(value, "a"), QString::fromUtf8("Grüße \"x\"\n"));
}

TEST(Json, BadTextIsAnErrorValueNeverAnException) {
    // 1e999 is valid grammar but lies beyond the range of a double, about 1.8e308, and has to be
    // an error at the top level as well as inside other values.
    const QList<QByteArray> bad = {
        "",
        "{",
        "{\"a\":}",
        "[1,]",
        "{'a': 1}",
        "nul",
        "{\"a\": 1} trailing",
        "\"\xff\xfe\"",  // not UTF-8
        QByteArray(Json::kMaxDepth + 10, '[') + QByteArray(Json::kMaxDepth + 10, ']'),
        QByteArray(200000, '[') + QByteArray(200000, ']'),
        "{\"error\": " + QByteArray(200000, '[') + QByteArray(200000, ']') + ", \"result\": []}",
        QByteArray("{\"a\":").repeated(200000),
        "1e999",
        "-1e999",
        "{\"error\": 1e999, \"result\": []}",
        "[\"choose\", 1e999]",
        "{\"a\": [1, 2",
        "\"unterminated",
        "{\"a\"",
        "[1e",
    };
    for (const QByteArray& text : bad) {
        // Takes bytes and not a QString, because converting to QString would replace the invalid
        // UTF-8 before the parser saw it.
        const Result<Json::Value> result = Json::parseUtf8(text);
        EXPECT_FALSE(result) << text.left(40).toStdString();
        EXPECT_FALSE(result.error().isEmpty());
    }
    // Together with the kMaxDepth + 10 case above this brackets the limit: one level less than
    // kMaxDepth must parse.
    const QByteArray deepButAllowed =
        QByteArray(Json::kMaxDepth - 1, '[') + QByteArray(Json::kMaxDepth - 1, ']');
    EXPECT_TRUE(Json::parseUtf8(deepButAllowed));
}

TEST(Json, MembersAsJsonTextOrAsPlainText) {
    const Json::Value value =
        parsed(R"({"n": 5, "s": "5", "o": {"b": [1, "x"]}, "t": true, "nil": null, "e": ""})");
    struct Case {
        const char* name;
        QString json;
        QString text;
    };
    // memberJson() keeps the quotes of a string and memberText() drops them, so the number 5 and
    // the string "5" differ only in the first. Names are matched by case: "N" does not find "n".
    const Case cases[] = {
        {"n", "5", "5"},       {"s", "\"5\"", "5"}, {"o", R"({"b":[1,"x"]})", R"({"b":[1,"x"]})"},
        {"t", "true", "true"}, {"nil", "null", ""}, {"e", "\"\"", ""},
        {"absent", "", ""},    {"N", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Json::memberJson(value, c.name), c.json) << c.name;
        EXPECT_EQ(Json::memberText(value, c.name), c.text) << c.name;
    }
    EXPECT_EQ(Json::memberString(value, "n"), QString()) << "a number is not a string";
    EXPECT_EQ(Json::member(value, "absent"), nullptr);
    EXPECT_EQ(Json::memberJson(parsed("[1, 2]"), "0"), QString()) << "an array has no names";
}

TEST(Json, UntrustedValuesAreWrittenOnlyAsStringsAndNumbers) {
    const Json::Value value = parsed(
        R"({"s": "kaputt", "i": 42, "neg": -7, "f": 2.5, "big": 1e308, "t": true, "nil": null,
            "a": ["x"], "o": {"e": "y"}, "empty": ""})");
    struct Case {
        const char* name;
        QString text;
    };
    // Unlike memberText(), this reader gives no text for true, arrays or objects. 1e308 still fits
    // a double and is written in its shortest form, 1e+308.
    const Case cases[] = {
        {"s", "kaputt"}, {"i", "42"}, {"neg", "-7"}, {"f", "2.5"},  {"big", "1e+308"}, {"t", ""},
        {"nil", ""},     {"a", ""},   {"o", ""},     {"empty", ""}, {"absent", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Json::memberScalarText(value, c.name), c.text) << c.name;
    }
    EXPECT_EQ(Json::memberScalarText(parsed("[\"s\"]"), "0"), QString()) << "not an object";

    // Built in memory, deeper than any parse allows: a recursive writer would run out of stack.
    Json::Value deep = Json::Value::array();
    Json::Value* inner = &deep;
    for (int i = 0; i < 200000; ++i) {
        inner->push_back(Json::Value::array());
        // The pointer stays valid because each array gets exactly one element and so never grows
        // after inner has moved into it.
        inner = &inner->back();
    }
    // The answer must come from the type of the outermost value, without descending into it.
    EXPECT_EQ(Json::scalarText(deep), QString());
}

TEST(Json, MembersByPosition) {
    const Json::Value object = parsed(R"({"second": 2, "first": 1})");
    QString name;
    const Json::Value* first = Json::firstMember(object, &name);
    ASSERT_NE(first, nullptr);
    // Positions follow the order of the text, not of the names: "second" is at 0 and "first" at 1.
    EXPECT_EQ(name, "second");
    EXPECT_EQ(*first, 2);
    ASSERT_NE(Json::memberAt(object, 1, &name), nullptr);
    EXPECT_EQ(name, "first");
    EXPECT_EQ(Json::memberAt(object, 2), nullptr);

    const Json::Value array = parsed(R"(["a", "b"])");
    // The name pointer may be left out, and arrays are accepted as well as objects.
    ASSERT_NE(Json::firstMember(array), nullptr);
    EXPECT_EQ(Json::valueText(*Json::firstMember(array)), "a");
    EXPECT_EQ(Json::firstMember(parsed("{}")), nullptr);
    EXPECT_EQ(Json::firstMember(parsed("[]")), nullptr);
    EXPECT_EQ(Json::firstMember(parsed("\"text\"")), nullptr);
}

TEST(Json, IndentedAndCompactDumpsReadBackAlike) {
    const Json::Value value = parsed(R"({"b": {"c": [1, 2.5, "ä"]}, "a": null})");
    const QString indented = Json::dumpIndented(value);
    EXPECT_EQ(indented, QString::fromUtf8("{\n  \"b\": {\n    \"c\": [\n      1,\n      2.5,\n"
                                          "      \"ä\"\n    ]\n  },\n  \"a\": null\n}"));
    EXPECT_TRUE(Json::dumpIndented(value, 4).startsWith("{\n    \"b\""));
    // Reading the indented text back gives an equal value, so the added white space changes
    // nothing but the look.
    EXPECT_EQ(parsed(indented.toUtf8().constData()), value);
    EXPECT_EQ(Json::dumpCompact(value), QString::fromUtf8(R"({"b":{"c":[1,2.5,"ä"]},"a":null})"));
}

TEST(Json, DumpingAStringThatIsNotUtf8DoesNotThrow) {
    Json::Value value = Json::Value::object();
    // The byte 0xff never occurs in UTF-8, and nlohmann's dump() throws on it by default. Only the
    // start of the output is compared, so what stands in for the byte is left open.
    value["bad"] = std::string("ok\xff");
    EXPECT_TRUE(Json::dumpCompact(value).startsWith("{\"bad\":\"ok"));
}

TEST(Json, TextConvertsBetweenQStringAndUtf8BothWays) {
    const QString text = QString::fromUtf8("Zahnärztin 😀 \"quoted\"");
    const std::string utf8 = Json::toStd(text);
    // Written as bytes so that the encoding itself is checked: the umlaut takes two and the emoji
    // four, which a QString holds as two UTF-16 units.
    EXPECT_EQ(utf8, std::string("Zahn\xc3\xa4rztin \xf0\x9f\x98\x80 \"quoted\""));
    EXPECT_EQ(Json::fromStd(utf8), text);

    Json::Value value = Json::Value::object();
    value["name"] = Json::toStd(text);
    // The quotes in the text are escaped by the dump and restored by the parser, so the whole
    // round trip has to return the same string.
    EXPECT_EQ(Json::memberString(parsed(Json::dumpCompact(value).toUtf8().constData()), "name"),
              text);
}
