#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QAbstractButton>

class QWidget;

// Small UI helpers the engine needs until the shared ones of platform/ui are in place.
namespace engineui {

// The practice's markup (<color=…>, <b>, <sup>) as Qt rich text; everything else is escaped
// and line breaks become <br>.
QString MarkupToHtml(const QString& markup);

// Best fit: a text that shrinks its font to fit, up to `maxPixelSize`. Recorded on the
// widget; off restores the plain size.
void SetBestFit(QWidget* widget, bool on, int maxPixelSize = 0);
bool HasBestFit(const QWidget* widget);

void SetPixelSize(QWidget* widget, int pixelSize);

// The first child that is a widget (layouts are children too).
QWidget* FirstChildWidget(const QObject* parent);

}  // namespace engineui

// Buttons of which at most one is checked, and all may be off: checking one unchecks the
// others.
class AllOffToggleGroup : public QObject {
    Q_OBJECT
public:
    explicit AllOffToggleGroup(QObject* parent = nullptr);

    void addButton(QAbstractButton* button);
    QList<QAbstractButton*> buttons() const;

private:
    void onToggled(QAbstractButton* button, bool checked);

    QList<QPointer<QAbstractButton>> buttons_;
};
