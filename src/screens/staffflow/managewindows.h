#pragma once

#include <QObject>
#include <QPointer>
#include <QScrollArea>

class QWidget;

// Shows and hides the panels of the screen; the one place that does so for the screen flow.
class ManageWindows : public QObject {
    Q_OBJECT
public:
    // `scrollrect`: the main scroll view whose content ActivateWindow replaces; may be null.
    explicit ManageWindows(QScrollArea* scrollrect, QObject* parent = nullptr);

    // Flips the panel between shown and hidden.
    void DeactivateWindow(QWidget* window);
    void SetWindowActive(QWidget* window);
    // Shows the panel and makes it the content of the main scroll view. The content it
    // replaces stays a hidden child of the scroll view: nobody's page is deleted here.
    void ActivateWindow(QWidget* window);

    QScrollArea* ScrollRect() const { return scrollrect; }

private:
    QPointer<QScrollArea> scrollrect;
};
