#pragma once

#include <QAccessibleWidget>

class QAbstractScrollArea;

// The accessible face of a scroll view: its viewport, the containers of the scroll bars that
// are shown and a shown corner widget, as a screen reader expects them.
//
// Qt's own interface for scroll views takes a child's index on trust. A screen reader asks for
// children by the index of its last count, and a scroll bar that was hidden meanwhile (a form
// torn down, a page turned) leaves that index past the end: Qt then reads beyond its list and
// the app crashes. Here an index past the end gives no child.
class ScrollAreaAccessible : public QAccessibleWidget {
public:
    explicit ScrollAreaAccessible(QAbstractScrollArea* area);

    // Makes every plain scroll view of the application use this interface. Call once the
    // application object exists, before a screen reader first looks.
    static void Install();

    bool isValid() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    static QAccessibleInterface* Create(const QString& className, QObject* object);
    QAbstractScrollArea* area() const;
    QWidgetList Children() const;
};
