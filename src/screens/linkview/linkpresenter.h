#pragma once

#include "link/linkreports.h"
#include "link/tenantlist.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>

class ESConnect;
class IndicatorWidget;
class MessageOverlay;
class QComboBox;

// Puts what the practice-server link reports on the screen: the tenants on the tenant
// dropdown, the connection state on the indicator, progress and failures on the message
// overlay with the button that repeats the failed step. It decides nothing the link has not
// decided.
class LinkPresenter : public QObject {
    Q_OBJECT
public:
    struct Parts {
        ESConnect* link = nullptr;
        MessageOverlay* overlay = nullptr;
        QComboBox* mandantDropDown = nullptr;   // optional
        IndicatorWidget* verbindung = nullptr;  // optional
        // Text table lookup of the main table ("retry").
        std::function<QString(const QString& key)> text;
        // Opens the options dialog; optional while there is none.
        std::function<void()> callOptions;
        // Whether a patient's form is open; the link's uiLoaded where not given.
        std::function<bool()> patientFormOpen;
    };

    explicit LinkPresenter(Parts parts, QObject* parent = nullptr);

    // Fills the dropdown with the tenants' captions and shows the chosen one. Passing
    // through index 1 to 0 lets listeners of the dropdown see a change even when the first
    // tenant stays the same; the dropdown's choice goes back to the link.
    void FillMandantDropDown(const QList<Tenant>& tenants, int selected);
    void ShowVerbindung(IndicatorState state);
    void ShowProgress(const QString& text);
    void ShowFailure(const QString& text, LinkRetry retry);
    // Keeps the text shown and makes the button a "try again".
    void OfferRetry(LinkRetry retry);
    void CloseProgress();
    void setCallOptions(std::function<void()> callOptions) {
        parts.callOptions = std::move(callOptions);
    }

private:
    void addHandler(std::function<void()> handler);
    // The failure text, with the line for the patient while her form is open.
    QString FailureText(const QString& text) const;
    void addOptionsHandlers();

    Parts parts;
    QPointer<QComboBox> mandantDropDown;
    QPointer<IndicatorWidget> verbindung;
};
