#pragma once

#include <QByteArrayView>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "engine/formsettings.h"
#include "engine/model/questionnairedocument.h"
#include "platform/result.h"

class LoadUI;
class QLabel;
class QScrollArea;
class QWidget;

struct FormHostOptions {
    QSize size{1280, 800};
    int fontSize = 40;
    std::optional<QColor> praxColor;
    QString patID;
    QString lfdfragebogen;
};

// The patient's screen around the engine's form, offscreen: a top bar with the page title,
// the scrolling form area the builder fills, and the bottom navigation bar.
class FormHost {
public:
    explicit FormHost(const FormHostOptions& options);
    ~FormHost();
    FormHost(const FormHost&) = delete;
    FormHost& operator=(const FormHost&) = delete;

    // Builds the form from document text; fails when the text is no questionnaire document.
    Result<std::vector<Finding>> Load(QByteArrayView documentText);

    LoadUI& builder() { return *builder_; }
    QWidget& screen() { return *screen_; }
    int pageCount() const;

    // 1-based, as the page counter shows it; lays the screen out for it.
    void ShowPage(int number);
    // The screen as it is, or with the whole length of a page that would scroll.
    QImage Grab(bool wholePage = false);
    // The screen painted now: pending layouts are done, but nothing else the event loop has
    // waiting (a form's later pages, for instance) runs first.
    QImage PaintNow();

private:
    class TitleCounter;

    FormHostOptions options_;
    FixedFormSettings settings_;
    std::unique_ptr<QWidget> screen_;
    QLabel* title_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* viewport_ = nullptr;
    std::unique_ptr<TitleCounter> counter_;
    std::unique_ptr<LoadUI> builder_;
};
