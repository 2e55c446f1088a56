#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class KugelAnzeige;
class TemplateRegistry;
class QWidget;

// The row of page dots: one dot per page, the current page's dot in the active colour.
class SeitenanzeigeControl : public QObject {
    Q_OBJECT
public:
    // `row` holds the dots in its box layout; `registry` provides the dot template (the
    // navigation templates when null).
    explicit SeitenanzeigeControl(QWidget* row, const TemplateRegistry* registry = nullptr,
                                  QObject* parent = nullptr);
    ~SeitenanzeigeControl() override;

    void InitKugeln(int maxSeitenanzahl);
    void ResetKugelList();
    // Highlights the dot of the 1-based page `seite`.
    void ControlKugeln(int seite);

    // The dots in page order.
    QList<KugelAnzeige*> kugeln() const;
    QWidget* row() const { return row_; }
    // The colour of a dot of a page not shown, as the dot template draws it.
    QColor inactiveColor() const;

    // The design's colour for the current page's dot: dark enough to stand 3:1 apart from the
    // grey dots of the other pages.
    QColor activeColor = QColor(0x2f, 0x5d, 0x7c);

private:
    QPointer<QWidget> row_;
    std::unique_ptr<TemplateRegistry> ownRegistry_;
    const TemplateRegistry* registry_;
    // The dots belong to the row's widgets, which the screen may destroy first.
    QList<QPointer<KugelAnzeige>> kugeln_;
};
