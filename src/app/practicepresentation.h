#pragma once

#include "screens/options/openoptions.h"
#include "screens/options/optionpassword.h"

#include <QObject>

#include <memory>

class AnamneseScreen;
class ControlMe;
class ESConnect;
class FortschrittAnzeige;
class FrameLoop;
class IndicatorWidget;
class LinkPresenter;
class LoginScreen;
class ManageLogin;
class QAbstractButton;
class QLabel;
class QMainWindow;
class QWidget;
class OpenDatenschutz;
class ScreenFlowView;
class SaveSettings;
class UIColoring;
namespace Ui {
class MainScreenForm;
}

// What makes the app a practice's own, built from the main window's parts: the options
// dialog behind its password, the privacy statement, the practice colour and logo, and the
// guard that keeps a patient from leaving the app (closing or minimising the window asks for
// the options password once one exists).
class PracticePresentation : public QObject {
    Q_OBJECT
public:
    // The screens and services it works with; all of them outlive it.
    struct Parts {
        // Guarded against closing and minimising; its central widget carries the password
        // windows and the privacy statement.
        QMainWindow* window = nullptr;
        Ui::MainScreenForm* screen = nullptr;
        QWidget* screenArea = nullptr;
        FortschrittAnzeige* overlay = nullptr;
        FrameLoop* loop = nullptr;
        ESConnect* link = nullptr;
        LinkPresenter* presenter = nullptr;
        ManageLogin* manageLogin = nullptr;
        ScreenFlowView* screenFlow = nullptr;
        LoginScreen* loginScreen = nullptr;
        AnamneseScreen* formScreen = nullptr;
        IndicatorWidget* connectionIndicator = nullptr;
    };

    // Before the link starts: the root connects the link's reports to these screens.
    explicit PracticePresentation(const Parts& parts);
    ~PracticePresentation() override;

    OpenOptions& options() const { return *openOptions; }
    OptionPassword& optionPassword() const { return *optionPw; }
    SaveSettings& saveSettings() const { return *saver; }
    OpenDatenschutz& datenschutz() const { return *privacy; }
    UIColoring& coloring() const { return *uiColoring; }
    const OpenOptions::Form& optionsForm() const { return form; }
    const OptionPassword::Parts& passwordWindows() const { return windows; }
    // The header bar's options button and title line.
    QAbstractButton* optionsButton() const;
    // Keeps the options button usable on the staff screens only.
    ControlMe& optionsButtonControl() const { return *optionsControl; }
    QLabel* title() const;

signals:
    // Saved options switched the signature on or off: the send control reads its settings again.
    void signatureSettingChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Leaving { None, Close, Minimise };

    void buildOptions();
    void buildOptionsButton();
    void buildColoring();
    void connectLink();
    void guardLeaving();
    bool askBeforeLeaving(Leaving how);
    void leaveAfterPassword();

    Parts parts;
    QMainWindow& window;
    OpenOptions::Form form;
    OptionPassword::Parts windows;
    std::unique_ptr<OptionPassword> optionPw;
    std::unique_ptr<OpenOptions> openOptions;
    std::unique_ptr<SaveSettings> saver;
    std::unique_ptr<OpenDatenschutz> privacy;
    std::unique_ptr<UIColoring> uiColoring;
    ControlMe* optionsControl = nullptr;  // a child of the options button
    Leaving leaving = Leaving::None;
    bool leaveGranted = false;
};
