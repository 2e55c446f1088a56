#pragma once

// The app's main window against practice-sim, driven through its widgets: log in, search,
// pick a patient and a questionnaire.
#include "app/mainwindow.h"
#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "screens/staffflow/managelogin.h"
#include "sim/simprocess.h"
#include "support/tempdir.h"

#include <QPushButton>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class StaffRound : public TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void openWindow();
    // Runs frames and network events until `condition` holds or `seconds` have passed; every
    // overlay text on screen meanwhile is noted.
    bool runUntil(const std::function<bool()>& condition, double seconds = 30);
    // Runs frames and events for `seconds` of wall time.
    void runFor(double seconds);

    void logIn(const QString& user = QStringLiteral("empfang"),
               const QString& password = QStringLiteral("demo"));
    void search(const QString& text);
    void clickPatient(const QString& patNr);
    void tap(QWidget* widget);
    static void type(QWidget* widget, const QString& text);

    QString overlayText() const;
    bool overlayShows(const QString& text) const;
    ManageLogin::Screen screen() const { return window->manageLogin().CurrentScreen(); }
    QString header() const;
    // The captions of a list of buttons, in the order shown.
    static QStringList captions(const QList<QPushButton*>& buttons);
    QPushButton* buttonCaptioned(const QList<QPushButton*>& buttons, const QString& start) const;
    // Saves the window as a PNG when ANAMNESE_SCREENSHOT_DIR names a folder.
    void snapshot(const QString& name);
    void expectOnlyShown(QSet<QString> allowed) const;

    SimProcess sim;
    AppRegistry registry;
    std::optional<DeviceLocaleOverride> language;
    std::unique_ptr<MainWindow> window;
    QSet<QString> seen;
};
