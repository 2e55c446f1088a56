/*
 * Extends the form fixture for print layout tests: it loads a questionnaire, builds it for a fixed
 * patient in print view, and walks through the pages once they are laid out.
 */
#pragma once

#include <QApplication>
#include <QFile>
#include <QSize>

#include <functional>

#include "engine/print/druckbuilder.h"
#include "formfixture.h"

// The directory macro has to expand to a string literal, as it is joined to the path at compile
// time. A file that can't be opened fails the test but does not stop it; the caller gets an empty
// array.
inline QByteArray FixtureText(const char* name) {
    QFile file(QStringLiteral(ANAMNESE_FIXTURES_DIR "/questionnaires/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The print layout of a document for one patient, on the test's viewport.
class PrintTest : public FormTest {
protected:
    void BuildPrint(const QByteArray& text, bool firstPageFirst = false) {
        FormInput input;
        input.documentText = text;
        input.druckansicht = true;
        input.firstPageFirst = firstPageFirst;
        input.patientVName = QStringLiteral("Erika");
        input.patientNName = QStringLiteral("<i>Mustermann</i>");
        input.patientenGebDatum = QStringLiteral("15.03.1980");
        input.patID = QStringLiteral("4711");
        const auto built = builder->BuildForm(input);
        // A failed assertion leaves only this helper, so the calling test carries on.
        ASSERT_TRUE(built.isOk()) << built.error().toStdString();
        // Showing the viewport and processing events lets the layouts settle before a test reads
        // geometry.
        viewport.show();
        QApplication::processEvents();
    }
    void BuildPrint(const ordered_json& document) {
        BuildPrint(QByteArray::fromStdString(document.dump()));
    }
    // The full questionnaire at one screen size and font size.
    void BuildFullAt(QSize size, int schriftgroesse) {
        // Font size and viewport size are set before the build so that the pages are laid out with
        // both.
        settings.schriftgroesse = schriftgroesse;
        viewport.resize(size);
        BuildPrint(FixtureText("full.json"));
    }
    // Shows each page in turn and hands it to `look` with its number.
    void ForEachShownPage(const std::function<void(int number, const WindowDialog& page)>& look) {
        // Page numbers start at 1 and the window list at 0, so page 1 is windows()[0].
        for (int number = 1; number <= builder->form().PageCount(); ++number) {
            builder->ShowPage(number);
            QApplication::processEvents();
            look(number, *builder->form().windows()[number - 1]);
        }
    }

    WindowDialog* Admission() const { return builder->builder().druck().admissionPage(); }
    WindowDialog* History() const { return builder->builder().druck().historyPage(); }
};
