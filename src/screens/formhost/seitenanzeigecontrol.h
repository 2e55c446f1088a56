#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class KugelAnzeige;
class TemplateRegistry;
class QWidget;

// The row of page dots: one dot per page, the current page's dot in the active colour.
// The row takes the width its bar gives it and never asks for more: the dots shrink to fit,
// and where even the smallest dots would not, they give way and the counter's "von N" alone
// says how many pages there are.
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
    // Whether the dots are shown, and the side of each (the template's size when they fit).
    bool DotsShown() const { return !compact_; }
    int DotSize() const { return dotSize_; }

    // The design's colour for the current page's dot: dark enough to stand 3:1 apart from the
    // grey dots of the other pages.
    QColor activeColor = QColor(0x2f, 0x5d, 0x7c);

    // Dots smaller than this (pixels, margin included) are too small to see or tell apart.
    static constexpr int kSmallestDot = 10;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeKugeln(int maxSeitenanzahl);
    void FitKugeln();
    int DesignDotSize() const;

    QPointer<QWidget> row_;
    std::unique_ptr<TemplateRegistry> ownRegistry_;
    const TemplateRegistry* registry_;
    // The dots belong to the row's widgets, which the screen may destroy first.
    QList<QPointer<KugelAnzeige>> kugeln_;
    int designSpacing_ = 0;
    int dotSize_ = 0;
    bool compact_ = false;
    // The page whose dot is highlighted, also while the dots are still to be made.
    int current_ = 1;
    QTimer later_;
    int laterCount_ = 0;
};
