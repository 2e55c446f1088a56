#include "settings/designtexts.h"

#include "platform/ui/text/choicevalue.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A panel as the screen design writes it: German captions, placeholder, name and hint.
struct Panel {
    QWidget root;
    QLabel* title = new QLabel(QStringLiteral("Einstellungen geschützt"), &root);
    QPushButton* send = new QPushButton(QStringLiteral("Senden"), &root);
    QLineEdit* field = new QLineEdit(&root);
    QLabel* own = new QLabel(QStringLiteral("Frau Dr. Muster"), &root);  // no table text
    QLabel* noEnglish = new QLabel(QStringLiteral("Auswahl wird geladen..."), &root);

    Panel() {
        field->setPlaceholderText(QStringLiteral("Neues Passwort"));
        field->setAccessibleName(QStringLiteral("Passwort wiederholen"));
        send->setToolTip(QStringLiteral("Nächste Seite"));
        root.setAccessibleDescription(QStringLiteral("Vorige Seite"));
    }
};

DesignTexts::Lookup in(const TextTable& table) {
    return [&table](const QString& key) { return table.value(key); };
}

}  // namespace

TEST(DesignTexts, TheDesignsGermanTextsSpeakTheActiveLanguage) {
    const Lang lang;
    Panel panel;
    DesignTexts::Translate(&panel.root, lang.languageMainDE, in(lang.languageMainEN));
    EXPECT_EQ(panel.title->text(), "Settings protected");
    EXPECT_EQ(panel.send->text(), "Send");
    EXPECT_EQ(panel.send->toolTip(), "Next page");
    EXPECT_EQ(panel.field->placeholderText(), "New password");
    EXPECT_EQ(panel.field->accessibleName(), "Repeat the password");
    EXPECT_EQ(panel.root.accessibleDescription(), "Previous page");
    // Not the table's: as designed. A key without an English row: the design's text stays
    // rather than an empty caption.
    EXPECT_EQ(panel.own->text(), "Frau Dr. Muster");
    EXPECT_EQ(panel.noEnglish->text(), "Auswahl wird geladen...");
}

TEST(DesignTexts, GermanStaysGerman) {
    const Lang lang;
    Panel panel;
    DesignTexts::Translate(&panel.root, lang.languageMainDE, in(lang.languageMainDE));
    EXPECT_EQ(panel.title->text(), "Einstellungen geschützt");
    EXPECT_EQ(panel.field->placeholderText(), "Neues Passwort");
}

// A dropdown's designed options read in the active language; each keeps its designed text as
// the value the practice receives, also when the dropdown is translated again.
TEST(DesignTexts, DropdownOptionsAreShownTranslatedAndKeepTheirDesignedValue) {
    const Lang lang;
    QWidget root;
    auto* dropdown = new QComboBox(&root);
    dropdown->addItems({QString(), QStringLiteral("Montag"), QStringLiteral("Frau Dr. Muster"),
                        QStringLiteral("2-Pflegegrad 2")});
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        DesignTexts::Translate(&root, lang.languageMainDE, in(lang.languageMainEN));
        const struct {
            int index;
            const char* shown;
            const char* value;
        } cases[] = {{0, "", ""},
                     {1, "Monday", "Montag"},
                     {2, "Frau Dr. Muster", "Frau Dr. Muster"},
                     {3, "2-care level 2", "2-Pflegegrad 2"}};
        for (const auto& c : cases) {
            EXPECT_EQ(dropdown->itemText(c.index), QString::fromUtf8(c.shown));
            EXPECT_EQ(choicevalue::At(dropdown, c.index), QString::fromUtf8(c.value));
            EXPECT_EQ(choicevalue::IndexOf(dropdown, QString::fromUtf8(c.value)), c.index);
        }
    }
    dropdown->setCurrentIndex(1);
    EXPECT_EQ(choicevalue::Current(dropdown), "Montag");
    EXPECT_EQ(choicevalue::IndexOf(dropdown, QStringLiteral("Monday")), -1);
}
