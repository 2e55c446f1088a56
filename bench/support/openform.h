#pragma once

#include "link/formrequest.h"
#include "link/questionnaireload.h"
#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "sim/simprocess.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

class MainWindow;

// The app's main window against its own practice-sim, driven by hand from the login screen to
// the practice's questionnaire of patient 1003: what a benchmark measures a form on.
class OpenForm {
public:
    OpenForm();
    ~OpenForm();

    // Empty when the form is open; what went wrong otherwise.
    const QString& error() const { return error_; }
    MainWindow& window() { return *window_; }
    const FormRequest& request() const { return *request_; }
    const QuestionnaireLoad& load() const { return *load_; }
    // Events, deferred deletes and frames until `condition` holds (30 s at most).
    bool runUntil(const std::function<bool()>& condition);

private:
    QString Drive();

    QTemporaryDir dir;
    SimProcess sim;
    AppRegistry registry;
    std::unique_ptr<DeviceLocaleOverride> german;
    std::unique_ptr<MainWindow> window_;
    std::optional<FormRequest> request_;
    std::optional<QuestionnaireLoad> load_;
    QString error_;
};
