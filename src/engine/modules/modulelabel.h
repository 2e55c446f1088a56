#pragma once

#include <QObject>
#include <QString>

class QColor;
class QEvent;
class QLabel;
class WindowModule;

// The question label of one module: its text with or without the mandatory marker, what a
// screen reader says for it, and a tap on it that ticks the module's tick box.
class ModuleLabel : public QObject {
    Q_OBJECT
public:
    explicit ModuleLabel(WindowModule& module);

    // Makes `label` the module's question label, with the mandatory marker when asked for.
    void Attach(QLabel* label, bool withMarker);
    // The question, and the mandatory marker readable on the module's `row` colour.
    void Show(const QColor& row);
    // A tap on the question text ticks the tick box.
    void TickOnTap();
    bool marked() const { return marked_; }
    // The question as a screen reader says it, and what it adds after the name: "Pflichtfeld"
    // where the label shows the mandatory marker.
    QString AccessibleQuestion() const;
    QString AccessibleHint() const;

protected:
    // A tap on the question text of a tick box ticks it: a larger hit area on the tablet.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowModule& module_;
    bool marked_ = false;
};
