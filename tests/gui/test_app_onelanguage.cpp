// A device speaks one language on every screen: no view of the app shows one of its own texts
// from the other language's table, in captions, placeholders, hints or what a screen reader
// says. The practice's questionnaire stays as the practice wrote it and is left out.
#include "app/mainwindow.h"
#include "app/practicepresentation.h"
#include "screens/fortschrittanzeige.h"
#include "screens/optionpassword.h"
#include "settings/lang.h"

#include "formwindowtest.h"
#include "mainwindowviews.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <string>

namespace {

// The texts of one language's two tables; a text with placeholders ("Seite %1 von %2") stands
// for every text it can become.
class Vocabulary {
public:
    Vocabulary(const TextTable& main, const TextTable& message) {
        for (const TextTable* table : {&main, &message})
            for (const QString& text : *table)
                add(text.trimmed());
    }

    bool holds(const QString& text) const {
        if (exact.contains(text))
            return true;
        for (const QRegularExpression& pattern : patterns)
            if (pattern.match(text).hasMatch())
                return true;
        return false;
    }

private:
    void add(const QString& text) {
        if (text.isEmpty())
            return;
        static const QRegularExpression placeholder(QStringLiteral("%\\d"));
        if (!text.contains(placeholder)) {
            exact.insert(text);
            return;
        }
        QStringList parts;
        for (const QString& part : text.split(placeholder))
            parts << QRegularExpression::escape(part);
        patterns.append(QRegularExpression(u'^' + parts.join(QStringLiteral(".+")) + u'$'));
    }

    QSet<QString> exact;
    QList<QRegularExpression> patterns;
};

// Every string of the practice's questionnaire document, and the patient's name.
void collectStrings(const nlohmann::ordered_json& value, QSet<QString>& into) {
    if (value.is_string()) {
        into.insert(QString::fromStdString(value.get<std::string>()).trimmed());
        return;
    }
    if (value.is_object() || value.is_array())
        for (const auto& member : value)
            collectStrings(member, into);
}

QString plain(const QString& text, Qt::TextFormat format) {
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText().trimmed();
    return text.trimmed();
}

// What the shown widgets of `root` say: caption, placeholder, choice, name, hint.
QStringList shownTexts(QWidget* root) {
    QStringList texts;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (!widget->isVisible())
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << plain(label->text(), label->textFormat());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text().trimmed();
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            texts << field->placeholderText().trimmed();
        if (auto* choice = qobject_cast<QComboBox*>(widget))
            texts << choice->currentText().trimmed();
        texts << widget->accessibleName().trimmed() << widget->accessibleDescription().trimmed()
              << widget->toolTip().trimmed();
    }
    texts.removeAll(QString());
    return texts;
}

class OneLanguageTest : public FormWindowTest {
protected:
    void openIn(const QString& code, bool druck) {
        window.reset();
        language.emplace(registry, code);
        openWindow(druck);
        german = code == QLatin1String("de");
        own.emplace(german ? lang.languageMainDE : lang.languageMainEN,
                    german ? lang.languageMessageDE : lang.languageMessageEN);
        other.emplace(german ? lang.languageMainEN : lang.languageMainDE,
                      german ? lang.languageMessageEN : lang.languageMessageDE);
        practiceTexts = {QStringLiteral("Erika Mustermann")};
        collectStrings(questionnaireDocument(), practiceTexts);
    }

    // The other language's texts that the window shows now; and how many of its own.
    QStringList strays(int* ownCount = nullptr) const {
        QStringList found;
        int count = 0;
        for (const QString& text : shownTexts(window.get())) {
            if (practiceTexts.contains(text))
                continue;
            if (own->holds(text)) {
                ++count;
                continue;
            }
            if (other->holds(text))
                found << text;
        }
        found.removeDuplicates();
        if (ownCount)
            *ownCount = count;
        return found;
    }

    void expectOneLanguage(const std::string& view) {
        SCOPED_TRACE(view);
        int ownCount = 0;
        const QStringList found = strays(&ownCount);
        EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral(" | ")).toStdString();
        // The walk saw the app speak: a view without any text of its own would prove nothing.
        EXPECT_GT(ownCount, 0);
    }

    // Messages that the overlay and the password windows show along the way.
    void walkMessages() {
        OptionPassword& password = window->practice().optionPassword();
        const OptionPassword::Parts& pw = window->practice().passwordWindows();
        password.SetWindow(OptionPassword::createAppPassword, true, true);
        pw.password->setText(QStringLiteral("eins"));
        pw.passwordRepeat->setText(QStringLiteral("zwei"));
        pw.savePasswordButton->click();
        mainwindowviews::Settle();
        ASSERT_TRUE(window->overlay().messageText()->isVisible());
        expectOneLanguage("passwords that differ");
        window->overlay().CloseFortschrittText();

        password.SetWindow(OptionPassword::createAppPassword, true, true);
        pw.password->setText(QStringLiteral("Praxis-7"));
        pw.passwordRepeat->setText(QStringLiteral("Praxis-7"));
        pw.savePasswordButton->click();
        password.SetWindow(OptionPassword::passwordCheck, true, true);
        for (int i = 0; i < 3; ++i) {
            pw.appPassword->setText(QStringLiteral("raten"));
            pw.confirmButton->click();
        }
        mainwindowviews::Settle();
        ASSERT_TRUE(pw.waitText->isVisible());
        expectOneLanguage("the lockout notice");
        password.SetWindow(OptionPassword::passwordCheck, false, false);
    }

    const Lang lang;
    bool german = true;
    std::optional<Vocabulary> own;
    std::optional<Vocabulary> other;
    QSet<QString> practiceTexts;
};

TEST_F(OneLanguageTest, EveryViewSpeaksTheDeviceLanguageOnlyInBothLayouts) {
    for (const char* code : {"en", "de"}) {
        for (const bool druck : {false, true}) {
            SCOPED_TRACE(std::string(code) + (druck ? ", print layout" : ", classic layout"));
            openIn(QString::fromLatin1(code), druck);
            ASSERT_TRUE(mainwindowviews::ShowForm(*window, 30));
            std::vector<mainwindowviews::View> views = mainwindowviews::StaffViews();
            for (mainwindowviews::View& view : mainwindowviews::FormViews(*window))
                views.push_back(std::move(view));
            for (const mainwindowviews::View& view : views) {
                view.show(*window);
                mainwindowviews::Settle();
                expectOneLanguage(view.name);
            }
            walkMessages();
        }
    }
}

// The check itself: a German caption on an English device is found, and the reverse.
TEST_F(OneLanguageTest, AStrayTextOfTheOtherLanguageIsFound) {
    const struct {
        const char* code;
        const char* stray;
    } cases[] = {{"en", "Senden"}, {"de", "Send"}, {"en", "Seite 2 von 7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        openIn(QString::fromLatin1(c.code), false);
        auto* label = new QLabel(QString::fromUtf8(c.stray), window.get());
        label->show();
        EXPECT_TRUE(strays().contains(QString::fromUtf8(c.stray)))
            << strays().join(QStringLiteral(" | ")).toStdString();
        delete label;
        EXPECT_FALSE(strays().contains(QString::fromUtf8(c.stray)));
    }
}

}  // namespace
