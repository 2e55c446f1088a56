// A screen reader tells every control of a page apart: where the practice's questionnaire
// asks the same question several times (the appointment wishes "Wochentag", each with a day
// and a time dropdown), their names carry their place, while the page shows what it showed.
#include "app/mainwindow.h"
#include "engine/loadui.h"
#include "engine/modules/windowdialog.h"
#include "engine/modules/windowmodule.h"
#include "engine/modules/wunschterminmodule.h"
#include "link/esconnect.h"
#include "screens/formhost/anamnesescreen.h"
#include "support/accessibilitywalk.h"

#include "formwindowtest.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMap>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A test calls openWindow with the layout it wants first, then showForm, which puts a
// questionnaire on that window and may be called again on the same one with other entries left
// out.
class AccessibleNamesTest : public FormWindowTest {
protected:
    // The practice's questionnaire, without the entries named in `dropped`.
    void showForm(const std::set<std::string>& dropped = {}) {
        auto document = questionnaireDocument();
        ASSERT_FALSE(document.is_discarded() || document.empty());
        auto& entries = document["result"];
        // Erasing gives back the iterator to the following entry, so the loop steps forward itself
        // only when an entry stays. An entry without the key counts as an empty string and stays,
        // unless `dropped` holds an empty string.
        for (auto it = entries.begin(); it != entries.end();) {
            if (dropped.count(it->value("lfdfragebogenentry", std::string())))
                it = entries.erase(it);
            else
                ++it;
        }
        // The layout is read from the open window rather than passed in, so the prepared
        // questionnaire and the shown form cannot disagree with it.
        const bool druck = window->link().PrintLayout();
        const QuestionnaireLoad load = QuestionnaireLoad::Prepare(document, !druck, false);
        window->anamneseScreen().show();
        ASSERT_TRUE(
            window->anamneseScreen().ShowForm(request(), load, QString(), QString(), druck));
        // The walk over pages and modules needs the whole form in place, so it is completed and
        // pending events are handled before a test looks at it.
        form().form().ensureComplete();
        QApplication::processEvents();
    }
};

// Names that more than one control of the page carries.
QStringList Repeated(QWidget* page) {
    QMap<QString, int> count;
    // Visibility is asked relative to the page: a control on a page that is not in front still
    // counts, while one hidden within its page does not. Names A, B, A give the single entry "A (2
    // times)".
    for (const accessibilitywalk::Element& element : accessibilitywalk::InteractiveElements(page))
        if (element.widget->isVisibleTo(page))
            ++count[element.name];
    QStringList repeated;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > 1)
            repeated << QStringLiteral("%1 (%2 times)").arg(it.key()).arg(it.value());
    return repeated;
}

}  // namespace

TEST_F(AccessibleNamesTest, NoTwoControlsOfAPageSoundAlikeInEitherLayout) {
    for (const bool druck : {false, true}) {
        SCOPED_TRACE(druck ? "print layout" : "classic layout");
        openWindow(druck);
        showForm();
        ASSERT_GE(form().form().PageCount(), 2);
        // Each page is counted on its own, so two pages may share a name. The loop variable hides
        // the fixture's `window` here.
        for (const WindowDialog* window : form().form().windows()) {
            SCOPED_TRACE(window->page()->objectName().toStdString());
            EXPECT_TRUE(Repeated(window->page()).isEmpty())
                << Repeated(window->page()).join(u'\n').toStdString();
        }
    }
}

TEST_F(AccessibleNamesTest, RepeatedAppointmentWishesAreNamedByTheirPlaceAndShowTheirCaptions) {
    using Names = std::vector<std::pair<const char*, const char*>>;  // day, time per wish
    // The length of `names` is also the number of wishes expected to remain: leaving out 991 and
    // 990 keeps only 992, whose names then carry no "1 von 3".
    const struct {
        bool druck;
        std::set<std::string> dropped;
        const char* dayCaption;
        Names names;
    } cases[] = {
        {false,
         {},
         "Bevorzugter Wochentag",
         {{"Wochentag 1 von 3: Bevorzugter Wochentag", "Wochentag 1 von 3: Bevorzugte Tageszeit"},
          {"Wochentag 2 von 3: Bevorzugter Wochentag", "Wochentag 2 von 3: Bevorzugte Tageszeit"},
          {"Wochentag 3 von 3: Bevorzugter Wochentag", "Wochentag 3 von 3: Bevorzugte Tageszeit"}}},
        {false,
         {"991", "990"},
         "Bevorzugter Wochentag",
         {{"Bevorzugter Wochentag", "Bevorzugte Tageszeit"}}},
        // The paper form's captions are the question's own word.
        {true,
         {},
         "Wochentag",
         {{"Wochentag 1 von 3", "Wochentag 1 von 3: Tageszeit"},
          {"Wochentag 2 von 3", "Wochentag 2 von 3: Tageszeit"},
          {"Wochentag 3 von 3", "Wochentag 3 von 3: Tageszeit"}}},
        {true, {"991", "990"}, "Wochentag", {{"Wochentag", "Tageszeit"}}},
    };
    // In page order, matching `names` by index: in the three-wish cases 991 is at index 1 and is
    // expected as "Wochentag 2 von 3".
    const char* const wishes[] = {"992", "991", "990"};
    for (const auto& c : cases) {
        SCOPED_TRACE((c.druck ? "print layout, " : "classic layout, ") +
                     std::to_string(c.names.size()) + " wishes");
        // Neighbouring cases of one layout share a window, so the second and fourth case show
        // their form over the previous one.
        if (!window || window->link().PrintLayout() != c.druck)
            openWindow(c.druck);
        showForm(c.dropped);
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            WindowModule* module = form().FindModule(QString::fromLatin1(wishes[i]));
            ASSERT_NE(module, nullptr) << wishes[i];
            // Confirms that the entries really were left out: 991 must exist with three wishes and
            // be missing with one.
            EXPECT_EQ(form().FindModule(QStringLiteral("991")) != nullptr, c.names.size() > 1);
            const auto* kind = dynamic_cast<const WunschTerminModule*>(module->kind());
            ASSERT_NE(kind, nullptr);
            const QComboBox* day = kind->wunschTag();
            const QComboBox* time = kind->wunschZeit();
            ASSERT_TRUE(day && time);
            EXPECT_EQ(day->accessibleName().toStdString(), c.names[i].first);
            EXPECT_EQ(time->accessibleName().toStdString(), c.names[i].second);
            // A dropdown's name is read as its current choice: its description says it too.
            EXPECT_TRUE(day->accessibleDescription().startsWith(day->accessibleName()))
                << day->accessibleDescription().toStdString();
            QStringList captions;
            for (const QLabel* label : module->root()->findChildren<QLabel*>())
                captions << label->text();
            // On the list this matches a whole label text, not a part of one.
            EXPECT_TRUE(captions.contains(QString::fromUtf8(c.dayCaption)))
                << captions.join(u'|').toStdString();
            // Joined into one string, this finds " von " inside any label, so a place such as "1
            // von 3" that leaked from the accessible name onto the screen fails the test.
            EXPECT_FALSE(captions.join(u'|').contains(QStringLiteral(" von ")));
        }
    }
}
