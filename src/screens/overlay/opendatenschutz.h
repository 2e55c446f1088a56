#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QLabel;
class QWidget;

// The privacy statement: what the app keeps on the tablet (the practice's settings) and what
// it does not (anything of the patient once the answers are sent).
class OpenDatenschutz : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget* datenschutzPanel = nullptr;
        QLabel* statement = nullptr;
        QAbstractButton* closeButton = nullptr;
        // The privacy buttons of the screens that open the panel.
        QList<QAbstractButton*> openButtons;
        std::function<QString(const QString& key)> lookupText;  // main text table
    };

    // The panel from the screen design, hidden, covering `parent`.
    static Parts buildPanel(QWidget* parent);

    explicit OpenDatenschutz(Parts parts, QObject* parent = nullptr);

    void OpenDatenschutzerklaerung();
    void CloseDatenschutzerklaerung();

private:
    Parts parts;
};
