#pragma once

#include "settings/messageoverlay.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class AppRegistry;
class BusyIndicator;
class FrameLoop;
class HandlerButton;
class LinkControl;
class QAbstractButton;
class QLabel;
class QWidget;
class Task;

// The message overlay: one panel with a message text, one button and the privacy-notice
// button, lying over whatever screen is shown. Callers decide the text, whether the button
// shows, its caption and what a click does; the order of SetText, ResetAllListeners and
// SetButtonText decides the last of these (SetText always adds the closing handler and resets
// the caption to "OK").
class FortschrittAnzeige : public QObject, public MessageOverlay {
    Q_OBJECT
public:
    struct Parts {
        QWidget* panel = nullptr;  // its first label is the message text
        HandlerButton* button = nullptr;
        QAbstractButton* datenschutzBtn = nullptr;
        // Turns while a progress text (one without button) is shown.
        BusyIndicator* indicator = nullptr;
        FrameLoop* loop = nullptr;
        // Text table lookup of the main table ("backToLogin").
        std::function<QString(const QString& key)> text;
    };

    // The overlay panel from the screen design, hidden, as a child of `parent`.
    static Parts buildPanel(QWidget* parent);

    // Registers as the instance of the current AppRegistry; when that one already has a
    // living overlay, the new one removes itself (deleteLater).
    explicit FortschrittAnzeige(Parts parts, QObject* parent = nullptr);
    ~FortschrittAnzeige() override;

    // The overlay registered in the current root's AppRegistry, or nullptr.
    static FortschrittAnzeige* Instance();
    bool isRegistered() const;

    // The link is looked up at start-up; without one, closing clears no error text and a
    // connection loss leads nowhere.
    void setLinkControl(LinkControl* link) { esconnect = link; }

    QWidget* panel() const { return fortschrittAnzeige; }
    QLabel* messageText() const { return fortschrittText; }
    QAbstractButton* datenschutzButton() const { return datenschutzBtn; }
    BusyIndicator* busyIndicator() const { return indicator; }

    void SetText(const QString& text, bool buttonActive) override;
    void SetButtonText(const QString& text) override;
    QString GetButtonText() const override;
    HandlerButton* GetButton() override;
    void ResetAllListeners() override;
    void CloseFortschrittText() override;
    bool IsOpen() const override;
    void ResetText() override;
    void SetDatenschutzBtn(bool isOn) override;
    void RelogAfterConnectionLoss(const QString& msg) override;
    void RelogAfterConnectionLoss(const QString& msg, double time) override;

private:
    Task relogAfter(double time);
    void showBackToLogin();
    void backToLoginScreen();
    void logButtonClick();

    // The registry this overlay registered in; a later root's registry never sees it.
    QPointer<AppRegistry> registry;

    QWidget* fortschrittAnzeige;
    HandlerButton* button;
    QLabel* fortschrittText;
    LinkControl* esconnect = nullptr;
    QAbstractButton* datenschutzBtn;
    BusyIndicator* indicator;
    FrameLoop* loop;
    std::function<QString(const QString&)> lookupText;
};
