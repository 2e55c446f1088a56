// A questionnaire document through the whole form: build, every page shown, the mandatory
// check, the payload and a change of the font size.
#include "engine/formsettings.h"
#include "engine/loadui.h"
#include "engine/model/forminput.h"
#include "offscreenapp.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartOffscreenApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FixedFormSettings settings;
    QWidget viewport;
    viewport.resize(1280, 800);
    // The viewport takes ownership of the layout, so nothing here deletes it.
    new QVBoxLayout(&viewport);
    LoadUI builder(&viewport);
    builder.builder().setFormSettings(&settings);
    // An empty sender keeps the payload from going anywhere.
    builder.payload().setSender([](const nlohmann::ordered_json&) {});
    FormInput input;
    input.documentText = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    if (builder.BuildForm(input)) {
        viewport.show();
        // Pages count from 1, so the last one is size() itself.
        for (int page = 1; page <= builder.form().pages().size(); ++page) {
            builder.ShowPage(page);
        }
        QApplication::processEvents();
        builder.pflichtantwort();
        builder.BuildPayload();
        // Changed only after the form is built, so that ChangeFontSize() has an existing form to
        // work on.
        settings.schriftgroesse = 23;
        builder.ChangeFontSize();
    }
    // Runs after a refused document too: without an event loop, deferred deletes would pile up
    // from input to input.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
