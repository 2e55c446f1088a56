/*
 * Reads a tenant array into captions and two vectors of switches, and gets the number back out of
 * a caption. parse skips entries it cannot use instead of failing, and mdidFromCaption undoes what
 * options has joined, padding single digits with a blank.
 */
#include "link/tenantlist.h"

#include <gtest/gtest.h>

using json = nlohmann::ordered_json;

TEST(TenantList, EntriesWithoutNumberOrNameAreSkippedAndSwitchesStayAligned) {
    const json tenants = json::parse(R"([
        {"mdid": 1, "name": "Praxis Nord", "formulare": [{"archivieren": "j", "pdfspeichern": "n"}]},
        {"name": "ohne Nummer", "formulare": [{"archivieren": "j", "pdfspeichern": "j"}]},
        {"mdid": 2, "formulare": [{"archivieren": "j", "pdfspeichern": "j"}]},
        {"mdid": " 7 ", "name": " Süd ", "formulare": [{"archivieren": "n", "pdfspeichern": "j"}]}
    ])");
    const TenantList list = TenantList::parse(tenants);
    EXPECT_EQ(list.options(), QStringList({"1 - Praxis Nord", "7 - Süd"}));
    ASSERT_EQ(list.archivieren.size(), 4u);
    ASSERT_EQ(list.pdfspeichern.size(), 4u);
    // There is a slot for each of the four input entries, but kept tenants fill them from the
    // front: Süd is the fourth entry and owns slot 1. The slots left over stay false, so an index
    // into options fits both vectors.
    EXPECT_EQ(list.archivieren, std::vector<bool>({true, false, false, false}));
    EXPECT_EQ(list.pdfspeichern, std::vector<bool>({false, true, false, false}));
}

TEST(TenantList, SwitchesNeedBothMembersAndTheLastCompleteFormWins) {
    // Tenant 2 has both members, but spread over two forms, so neither counts. For tenant 3 the
    // later form wins with n and j. Tenant 6 shows that a capital J and a JSON true mean off.
    const json tenants = json::parse(R"([
        {"mdid": 1, "name": "a", "formulare": []},
        {"mdid": 2, "name": "b", "formulare": [{"archivieren": "j"}, {"pdfspeichern": "j"}]},
        {"mdid": 3, "name": "c", "formulare": [{"archivieren": "j", "pdfspeichern": "j"},
                                               {"archivieren": "n", "pdfspeichern": "j"}]},
        {"mdid": 4, "name": "d"},
        {"mdid": 5, "name": "e", "formulare": "kaputt"},
        {"mdid": 6, "name": "f", "formulare": [{"archivieren": "J", "pdfspeichern": true}]}
    ])");
    const TenantList list = TenantList::parse(tenants);
    EXPECT_EQ(list.options().size(), 6);
    EXPECT_EQ(list.archivieren, std::vector<bool>({false, false, false, false, false, false}));
    EXPECT_EQ(list.pdfspeichern, std::vector<bool>({false, false, true, false, false, false}));
}

TEST(TenantList, ANumberThatIsNeitherStringNorNumberOrANameThatIsAListGivesNoTenant) {
    // A null name becomes the text null, but a null number is refused. In the last entry the list
    // under archivieren counts as off and still completes the form, so pdfspeichern applies.
    const json tenants = json::parse(R"([
        {"mdid": null, "name": "a"}, {"mdid": [3], "name": "b"}, {"mdid": {"n": 3}, "name": "c"},
        {"mdid": false, "name": "d"}, {"mdid": 4, "name": {"x": "e"}}, {"mdid": 5, "name": [1]},
        {"mdid": 6.5, "name": null, "formulare": [{"archivieren": ["j"], "pdfspeichern": "j"}]}
    ])");
    const TenantList list = TenantList::parse(tenants);
    EXPECT_EQ(list.options(), QStringList({"6.5 - null"}));
    EXPECT_EQ(list.tenants.first().archivieren, false);
    EXPECT_EQ(list.tenants.first().pdfspeichern, true);
}

TEST(TenantList, SomethingOtherThanAnArrayGivesNoTenants) {
    // The last text is an array, but none of its elements is an object.
    for (const char* text : {"{}", "null", "\"x\"", "[1, \"a\", null]"}) {
        const TenantList list = TenantList::parse(json::parse(text));
        EXPECT_TRUE(list.options().isEmpty()) << text;
    }
}

TEST(TenantList, TenantNumberFromCaptionGetsASpaceUpToNine) {
    struct Case {
        QString caption;
        std::optional<QString> mdid;
    };
    // The leading digits are read as a number, so 007 becomes 7 and then " 7". From 10 on there is
    // no padding, and a caption that does not begin with a digit gives no number.
    const Case cases[] = {
        {"3 - Praxis", " 3"},       {"7 - Süd", " 7"},        {"9 - a", " 9"},
        {"10 - Zehn", "10"},        {"12 - Zwölf-Ost", "12"}, {"0 - Null", " 0"},
        {"007 - Bond", " 7"},       {"", std::nullopt},       {"Praxis - 3", std::nullopt},
        {"- nichts", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TenantList::mdidFromCaption(c.caption), c.mdid) << c.caption.toStdString();
}
