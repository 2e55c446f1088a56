/*
 * Makes questionnaire documents as JSON and gives tests a LoadUI builder on a widget of its own.
 * Entry and Heading make single results and Document wraps them; a test passes the whole to one of
 * the Build overloads and only then looks up modules, turns pages or collects answers. Settings,
 * page counter and sender are wired up in the constructor, so a test can change or read them
 * through the members.
 */
#pragma once

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/formsettings.h"
#include "engine/loadui.h"
#include "engine/modules/windowdialog.h"
#include "engine/modules/windowmodule.h"
#include "engine/pagecounter.h"

using nlohmann::ordered_json;

// One document entry; a heading carries no antwort.
inline ordered_json Entry(const char* number, const char* group, const char* control,
                          const char* text, const char* antwort = "",
                          const char* pflicht = nullptr) {
    ordered_json entry{{"lfdfragebogenentry", number},
                       {"lfdgroup", group},
                       {"control", control},
                       {"fragetext", text}};
    if (std::string(control) != "g") {
        entry["antwort"] = antwort;
    }
    // A null pflicht leaves the key out altogether, which is not the same document as one with
    // "n".
    if (pflicht != nullptr) {
        entry["pflicht"] = pflicht;
    }
    return entry;
}

inline ordered_json Heading(const char* number, const char* group, const char* text) {
    return Entry(number, group, "g", text);
}

inline ordered_json Document(const char* threestate, ordered_json results,
                             ordered_json empfart = nullptr) {
    ordered_json doc{{"error", 0}, {"threestate", threestate}};
    // The default argument arrives as a JSON null and leaves the key out; an empty array would
    // still be written.
    if (!empfart.is_null()) {
        doc["empfart"] = std::move(empfart);
    }
    doc["result"] = std::move(results);
    return doc;
}

// Compares counts instead of keeping a flag: after three refreshes ClearPages sets cleared to 3
// and HasPages is false, until a fourth refresh makes it 4 > 3. ClearPages leaves refreshes alone,
// so that count runs on over several builds.
class RecordingPageCounter : public PageCounter {
public:
    void RefreshAnzahl() override { ++refreshes; }
    void SetWindowName(const QString& name) override { names.append(name); }
    bool HasPages() const override { return refreshes > cleared; }
    void ClearPages() override { cleared = refreshes; }

    int refreshes = 0;
    int cleared = 0;
    QStringList names;
};

// A form area shown offscreen at tablet size, with a builder on it.
class FormTest : public ::testing::Test {
protected:
    FormTest() {
        viewport.resize(1280, 2400);
        new QVBoxLayout(&viewport);
        builder = std::make_unique<LoadUI>(&viewport);
        builder->builder().setFormSettings(&settings);
        builder->builder().setPageCounter(&counter);
        builder->payload().setSender(
            [this](const ordered_json& payload) { sent.push_back(payload); });
    }

    void Build(const ordered_json& document) {
        builder->InstantiateUI(document);
        viewport.show();
        QApplication::processEvents();
    }

    // The same through the document text, with the patient and numbers of `input`.
    void Build(FormInput input, const ordered_json& document) {
        // Overwrites any document text the caller put into the input.
        input.documentText = QByteArray::fromStdString(document.dump());
        const auto built = builder->BuildForm(input);
        // ASSERT leaves only this helper; the calling test runs on after a failed build.
        ASSERT_TRUE(built.isOk()) << built.error().toStdString();
        viewport.show();
        QApplication::processEvents();
    }

    WindowModule* Module(const QString& entry) const {
        // A missing module fails the test but null is still returned, so a caller that
        // dereferences it at once will crash.
        WindowModule* module = builder->FindModule(entry);
        EXPECT_NE(module, nullptr) << "no module " << entry.toStdString();
        return module;
    }

    // Shows the page of the entry, so its widgets are laid out and take clicks.
    void ShowPageOf(const QString& entry) {
        builder->ShowPage(builder->PageOfEntry(entry));
        QApplication::processEvents();
    }

    // The answer objects by entry number; absent when the module gave none.
    std::optional<ordered_json> AnswerOf(const QString& entry) const {
        for (const auto& answer : builder->CollectAnswers()) {
            // Compares the number as stored, leading blanks included: "  4" and "4" are different
            // entries here.
            if (answer["lfdfragebogenentry"] == entry.toStdString()) {
                return answer;
            }
        }
        return std::nullopt;
    }

    // Members are destroyed in reverse order, so builder goes before the viewport, settings and
    // counter whose addresses it was given.
    QWidget viewport;
    FixedFormSettings settings;
    RecordingPageCounter counter;
    std::unique_ptr<LoadUI> builder;
    std::vector<ordered_json> sent;
};
