#pragma once

#include <QLineEdit>
#include <QString>
#include <QTextLayout>

#include <memory>

// An input field whose text wraps over as many lines as it needs, the field growing with it,
// so that a long answer can be read back whole. It is a QLineEdit in everything but its
// look: one line of text without line breaks, the length limit, the placeholder, the
// read-only mark, the signals, the keyboard and input-method handling and what a screen
// reader reads. Only the drawing, the taps that place the cursor and the keys that go up and
// down a line follow the wrapped lines.
class WrappingLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit WrappingLineEdit(QWidget* parent = nullptr);
    ~WrappingLineEdit() override;

    // The lines the text takes at the field's width now.
    int lineCount() const;
    // Where the cursor is drawn, in the field's coordinates.
    QRect wrappedCursorRect() const;
    // The text position nearest to `point` (field coordinates).
    int positionAt(const QPointF& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool Wraps() const;
    QRect TextRect(int width) const;
    int ExtraHeight() const;
    // The shown text (with what the keyboard is composing) laid out at `width`.
    std::unique_ptr<QTextLayout> Layout(int width) const;
    QString ShownText() const;
    int ShownCursor() const;
    QPointF Origin(const QTextLayout& layout) const;
    void Relayout();
    void KeepOneLine();
    void KeepCursorInSight();

    QString preedit_;
    int dragAnchor_ = -1;
};
