/*
 * Builds questionnaires from in-memory JSON through the shared form fixture and checks how the
 * widgets turn out: font sizes, row colours, overlay and navigation, teardown, and tolerance of
 * malformed documents. The form tests change `settings`, call Build or ChangeFontSize, then look
 * modules up by entry number, because a rebuild replaces the earlier widgets. The last two groups
 * leave that fixture aside: one reads form settings back through a Global on a temporary ini file,
 * the other owns its viewport so that it can be destroyed before the builder.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/globalformsettings.h"
#include "engine/modules/modulefonts.h"
#include "formfixture.h"
#include "platform/appregistry.h"
#include "platform/settingsstore.h"
#include "settings/global.h"
#include "settings/settingskeys.h"
#include "support/recordingoverlay.h"
#include "support/tempdir.h"

namespace {

// One group with the controls a, e, p, t and c, so a single build yields the widgets that the font
// and colour tests look up. The entry order matters: the colour test counts positions from the
// heading. The space in " 19" is part of the entry number and has to be repeated in lookups.
ordered_json Mixed(const char* threestate) {
    return Document(
        threestate,
        {Heading("b", "b", "Versicherung und Vorsorge"),
         Entry("999", "b", "a", "Pflichtversichert", "", "j"),
         Entry("998", "b", "a", "Freiwillig versichert"), Entry(" 19", "b", "e", "Name"),
         Entry("988", "b", "p", "Wie wurden Sie auf unsere Praxis aufmerksam?", ""),
         Entry("992", "b", "t", "Wochentag"), Entry("970", "b", "c", "Pflegegrad")},
        {"Homepage"});
}

QColor Background(const WindowModule* module) {
    return module->root()->palette().color(QPalette::Window);
}

}  // namespace

// The label stands outside the form and is registered with the builder before the first build,
// which is how its text and font come to be set along with the modules' own.
TEST_F(FormTest, FontSizesApplyToEveryRegisteredText) {
    QLabel patientName;
    builder->builder().setPatientNameLabel(&patientName);
    FormInput input;
    input.patientenName = QStringLiteral("Erika Mustermann");
    // The size put into the settings, the pixel size then expected on the patient label, and
    // whether the referral dropdown should use best fit at that size.
    struct Case {
        int schriftgroesse;
        int patientName;
        bool referralBestFit;
    };
    // The patient label follows a scale of its own (40 gives 30, 30 gives 25, 23 gives 20), while
    // the question texts and input fields take the setting unchanged.
    for (const Case c : {Case{40, 30, true}, Case{30, 25, false}, Case{23, 20, false}}) {
        settings.schriftgroesse = c.schriftgroesse;
        Build(input, Mixed("j"));
        EXPECT_EQ(patientName.text(), QStringLiteral("Erika Mustermann"));
        EXPECT_EQ(patientName.font().pixelSize(), c.patientName);
        EXPECT_EQ(Module(QStringLiteral("999"))->ja()->font().pixelSize(), c.schriftgroesse);
        EXPECT_EQ(Module(QStringLiteral("999"))->myRichText->font().pixelSize(), c.schriftgroesse);
        EXPECT_EQ(Module(QStringLiteral(" 19"))->field->font().pixelSize(), c.schriftgroesse);
        EXPECT_EQ(Module(QStringLiteral("992"))->wunschZeit()->font().pixelSize(),
                  c.schriftgroesse);
        const QComboBox* referral = Module(QStringLiteral("988"))->dropdown;
        EXPECT_EQ(modulefonts::HasBestFit(referral), c.referralBestFit) << c.schriftgroesse;
        // With best fit the text may end up smaller than the setting, so this is an upper bound
        // and not an equality.
        EXPECT_LE(referral->font().pixelSize(), c.schriftgroesse);
    }
}

// ChangeFontSize carries the setting over to the form while one is loaded and is ignored
// otherwise. Before the first build the form stays at its initial 40 although the setting says 30;
// after the build, 23 reaches both the form and the existing field without a rebuild.
TEST_F(FormTest, ChangeFontSizeActsOnlyOnALoadedForm) {
    settings.schriftgroesse = 30;
    builder->ChangeFontSize();
    EXPECT_EQ(builder->form().schriftgroesse(), 40);

    Build(Mixed("j"));
    settings.schriftgroesse = 23;
    builder->ChangeFontSize();
    EXPECT_EQ(builder->form().schriftgroesse(), 23);
    EXPECT_EQ(Module(QStringLiteral(" 19"))->field->font().pixelSize(), 23);

    // A reset leaves the last size in place. The form still reports 23 afterwards, which also
    // shows that the new setting of 40 was not taken over.
    builder->ResetBoegenUI();
    settings.schriftgroesse = 40;
    builder->ChangeFontSize();
    EXPECT_EQ(builder->form().schriftgroesse(), 23);
}

// Rows alternate between the two field colours by position. Once a practice colour is set it
// replaces the colour of the odd rows, and the even rows keep theirs. With the heading at 0, entry
// 999 is at 1, 998 at 2 and " 19" at 3.
TEST_F(FormTest, OddModulesTakeThePracticeColourAtAQuarterAlpha) {
    const QColor plain0 = builder->form().fieldColors()[0];
    const QColor plain1 = builder->form().fieldColors()[1];
    Build(Mixed("j"));
    // The heading counts as position 0, so the first question is odd-positioned.
    EXPECT_EQ(Background(Module(QStringLiteral("999"))), plain1);
    EXPECT_EQ(Background(Module(QStringLiteral("998"))), plain0);

    settings.praxColor = QColor(200, 40, 40);
    Build(Mixed("j"));
    QColor faint(200, 40, 40);
    // QColor's comparison includes alpha, so the expected colour has to carry the same quarter
    // alpha as the row.
    faint.setAlphaF(0.25f);
    EXPECT_EQ(Background(Module(QStringLiteral("999"))), faint);
    EXPECT_EQ(Background(Module(QStringLiteral("998"))), plain0);
    EXPECT_EQ(Background(Module(QStringLiteral(" 19"))), faint);
}

// Both navigation widgets start hidden, so finding them not hidden afterwards shows that the build
// revealed them. The overlay has to be closed exactly once per build.
TEST_F(FormTest, ABuildClosesTheOverlayAndShowsTheNavigation) {
    RecordingOverlay overlay;
    QWidget navBottom;
    QWidget back;
    navBottom.hide();
    back.hide();
    builder->builder().setMessageOverlay(&overlay);
    builder->builder().setNavigation(&navBottom, &back);
    Build(Mixed("j"));
    EXPECT_EQ(overlay.closeCount(), 1);
    EXPECT_FALSE(navBottom.isHidden());
    EXPECT_FALSE(back.isHidden());
}

TEST_F(FormTest, AResetRemovesTheFormAndItsMandatoryList) {
    Build(Document("j", {Heading("  1", "  1", "A"), Entry("  2", "  1", "a", "x", "", "j"),
                         Entry("  3", "  1", "e", "y", "", "j")}));
    EXPECT_EQ(builder->form().mandatory().pflichtCheck(), (QStringList{"  2", "  3"}));
    // A QPointer turns null when its object is destroyed. As no event loop is run between the
    // reset and the check, the page has to be deleted by the time ResetBoegenUI returns.
    const QPointer<QWidget> page = builder->form().pages().first();
    builder->ResetBoegenUI();
    EXPECT_TRUE(page.isNull());
    EXPECT_TRUE(builder->form().windows().isEmpty());
    EXPECT_TRUE(builder->form().mandatory().pflichtCheck().isEmpty());
    EXPECT_TRUE(builder->form().textSchriftgroesse().isEmpty());
    EXPECT_TRUE(builder->form().richtextSchriftgroesse().isEmpty());
    EXPECT_EQ(counter.cleared, counter.refreshes);

    // The new form lists "  4" alone; "  2" or "  3" turning up here would mean that mandatory
    // entries outlive their form.
    Build(Document("j", {Heading("  1", "  1", "A"), Entry("  4", "  1", "a", "x", "", "j")}));
    EXPECT_EQ(builder->form().mandatory().pflichtCheck(), QStringList{"  4"});
    // A build over a form replaces it.
    Build(Document("j", {Heading("  1", "  1", "A"), Entry("  5", "  1", "a", "x", "", "j")}));
    EXPECT_EQ(builder->form().mandatory().pflichtCheck(), QStringList{"  5"});
    EXPECT_EQ(builder->form().windows().size(), 1);
}

// Malformed parts inside a JSON object must not make the build fail: each document still gives a
// successful, non-empty result and can go through the mandatory check and sending. The only input
// here that is refused is one whose top level is an array.
TEST_F(FormTest, BadDocumentsBuildWhatTheyCanAndReportTheRest) {
    // The cases run from a missing or null result list, through entries that are empty or not
    // objects, to controls without entry numbers, values of the wrong JSON type, and known entry
    // numbers paired with unusual controls or answers.
    const char* documents[] = {
        R"({})",
        R"({"result":null})",
        R"({"threestate":"j","result":[{}]})",
        R"({"threestate":"j","result":[1,"x",null,[]]})",
        R"({"threestate":"j","result":[{"control":"g"},{"control":"a"},{"control":"p"}]})",
        R"({"threestate":"j","empfart":[1,{"a":2}],"result":[
            {"lfdfragebogenentry":1,"lfdgroup":1,"control":"g","fragetext":5},
            {"lfdfragebogenentry":2,"lfdgroup":1,"control":"p","antwort":true},
            {"lfdfragebogenentry":"3","lfdgroup":1,"control":"c","antwort":"-"},
            {"lfdfragebogenentry":"4","lfdgroup":1,"control":"t","antwort":"---"},
            {"lfdfragebogenentry":"933","lfdgroup":1,"control":"e","antwort":"2024"},
            {"lfdfragebogenentry":"982","lfdgroup":1,"control":"a","antwort":"j"}]})",
        R"({"threestate":"n","result":[{"lfdfragebogenentry":"b","lfdgroup":"b","control":"g",
            "fragetext":"H"},{"lfdfragebogenentry":"982","lfdgroup":"b","control":"a"},
            {"lfdfragebogenentry":"999","lfdgroup":"b","control":"e","antwort":"j"}]})",
    };
    for (const char* text : documents) {
        auto built = builder->BuildForm({QByteArray(text)});
        ASSERT_TRUE(built.isOk()) << text;
        EXPECT_FALSE(built.value().empty()) << text;
        builder->pflichtantwort();
        builder->SendDialog();
    }
    // SendDialog has to send once for each document, so the count also shows that none of them
    // blocked sending.
    EXPECT_EQ(sent.size(), std::size(documents));
    // The one with numbers as entry numbers still has its page and referral module.
    auto built = builder->BuildForm({QByteArray(documents[5])});
    ASSERT_TRUE(built.isOk());
    EXPECT_EQ(builder->form().windows().size(), 1);
    // The document gives this entry number as the JSON number 2. It is found under the plain text
    // "2", without padding.
    EXPECT_NE(builder->FindModule(QStringLiteral("2")), nullptr);

    const auto notADocument = builder->BuildForm({QByteArray("[]")});
    EXPECT_FALSE(notADocument.isOk());
}

// Members are destroyed in reverse order, so `global`, which is built on the raw store pointer,
// goes before `store`. Keep this declaration order.
class GlobalFormSettingsTest : public TempDirTest {
protected:
    void SetUp() override {
        // The base class goes first because path() needs the temporary directory, and the store
        // has to exist before Global is given its pointer.
        TempDirTest::SetUp();
        store = std::make_unique<SettingsStore>(path(QStringLiteral("settings.ini")));
        global = std::make_unique<Global>(store.get(), nullptr);
    }

    AppRegistry registry;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<Global> global;
};

// One GlobalFormSettings object is used throughout, so the change from 40 to 23 shows that values
// are read at call time and not cached at construction. 40 is the result while nothing is stored.
TEST_F(GlobalFormSettingsTest, ReadsTheFontSizeAndThePracticeColourOnlyWhileApplied) {
    GlobalFormSettings settings;
    EXPECT_EQ(settings.Schriftgroesse(), 40);
    Global::Settings().Set(SettingsKeys::schriftgroesse, QStringLiteral("23"));
    EXPECT_EQ(settings.Schriftgroesse(), 23);

    Global::Settings().Set(SettingsKeys::praxColor, QStringLiteral("#3366cc"));
    // The colour is already stored here, but without uiColored it is reported as absent.
    EXPECT_FALSE(settings.PraxColor().has_value());
    Global::Settings().Set(SettingsKeys::uiColored, QStringLiteral("true"));
    ASSERT_TRUE(settings.PraxColor().has_value());
    EXPECT_EQ(settings.PraxColor()->name(), QStringLiteral("#3366cc"));
}

// The viewport is held separately so that it can be destroyed while the builder lives on. The form
// must then report no windows, and lookup, reset and collecting answers must still work without
// touching the deleted widgets.
TEST(FormLifetime, TheFormAreaMayGoBeforeTheBuilder) {
    auto viewport = std::make_unique<QWidget>();
    LoadUI builder(viewport.get());
    builder.InstantiateUI(Document("j", {Heading("  1", "  1", "A"), Entry("  2", "  1", "a", "x"),
                                         Heading("  3", "  3", "B")}));
    // Two headings give two windows, which makes the empty list after the viewport's destruction
    // meaningful.
    ASSERT_EQ(builder.form().windows().size(), 2);
    viewport.reset();
    EXPECT_TRUE(builder.form().windows().isEmpty());
    EXPECT_EQ(builder.FindModule(QStringLiteral("  2")), nullptr);
    builder.ResetBoegenUI();
    // The result must be an empty array; a null JSON value would not compare equal to it.
    EXPECT_EQ(builder.CollectAnswers(), ordered_json::array());
}
