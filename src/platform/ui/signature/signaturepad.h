#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class SignatureCanvas;

// The signature screen: the prompt above the signing surface, and controls to clear, to
// cancel and to finish. Done hands out the image only when something was signed. The texts
// come from the caller, who knows the device language; the defaults only keep a pad opened
// without them readable and its controls named.
class SignaturePad : public QWidget {
    Q_OBJECT
public:
    struct Captions {
        QString clear = QStringLiteral("Löschen");
        QString cancel = QStringLiteral("Abbrechen");
        QString done = QStringLiteral("Fertig");
    };

    static QString defaultPrompt() { return QStringLiteral("Bitte hier unterschreiben"); }

    explicit SignaturePad(QWidget* parent = nullptr);

    // An empty prompt shows the default one.
    void setPrompt(const QString& prompt);
    QString prompt() const;
    // An empty caption keeps the default one.
    void setCaptions(const Captions& captions);

    SignatureCanvas* canvas() const { return canvas_; }
    QPushButton* clearButton() const { return clearButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* doneButton() const { return doneButton_; }

public slots:
    void clear();
    void finish();
    void cancel();

signals:
    // The signature at the output size; never sent for an empty pad.
    void signedImage(const QImage& image);
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Closing the screen by other means than its controls counts as cancel.
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* makeButton(const QString& objectName);

    QLabel* prompt_;
    SignatureCanvas* canvas_;
    QPushButton* clearButton_;
    QPushButton* cancelButton_;
    QPushButton* doneButton_;
};
