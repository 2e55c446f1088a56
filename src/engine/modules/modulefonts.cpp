/*
 * Sets widget fonts in pixels and shrinks dropdown captions to their width. The state of best fit
 * lives on the dropdown itself, as a property with the largest size and a child object that holds
 * the connection, so it goes when the dropdown goes.
 */
#include "engine/modules/modulefonts.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace modulefonts {
namespace {

constexpr char kBestFitMax[] = "bestFitMaxPixelSize";
constexpr char kWatcher[] = "bestFitWatcher";
constexpr int kSmallestPixelSize = 12;

int CaptionWidth(const QComboBox* dropdown) {
    QStyleOptionComboBox option;
    option.initFrom(dropdown);
    const QRect field = dropdown->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, dropdown);
    // Falls back to the whole dropdown when the style reports no width for the caption area.
    return field.width() > 0 ? field.width() : dropdown->width();
}

void Fit(QComboBox* dropdown) {
    const int maxSize = dropdown->property(kBestFitMax).toInt();
    if (maxSize <= 0) {
        return;
    }
    QFont font = dropdown->font();
    const int width = CaptionWidth(dropdown);
    int size = maxSize;
    // With a maximum of 40 this measures 40 down to 13 and then settles on 12 unmeasured, so a
    // very long caption can still overflow. A maximum of 12 or less is used as it is.
    for (; size > kSmallestPixelSize; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(dropdown->currentText()) <= width) {
            break;
        }
    }
    font.setPixelSize(size);
    dropdown->setFont(font);
}

}  // namespace

void SetPixelSize(QWidget* widget, int pixelSize) {
    if (widget == nullptr || pixelSize <= 0 || widget->font().pixelSize() == pixelSize) {
        return;
    }
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    widget->setFont(font);
}

void SetBestFit(QComboBox* dropdown, bool on, int maxPixelSize) {
    if (dropdown == nullptr) {
        return;
    }
    // Written before Fit runs, which reads it; 0 makes Fit return without touching the font.
    dropdown->setProperty(kBestFitMax, on ? maxPixelSize : 0);
    auto* watcher = dropdown->findChild<QObject*>(kWatcher, Qt::FindDirectChildrenOnly);
    if (on && watcher == nullptr) {
        // The watcher is the connection's context object: deleting it ends the connection, and
        // finding it on a repeated call prevents a second one.
        watcher = new QObject(dropdown);
        watcher->setObjectName(kWatcher);
        QObject::connect(dropdown, &QComboBox::currentIndexChanged, watcher,
                         [dropdown] { Fit(dropdown); });
    } else if (!on) {
        delete watcher;
    }
    Fit(dropdown);
}

bool HasBestFit(const QComboBox* dropdown) {
    return dropdown != nullptr && dropdown->property(kBestFitMax).toInt() > 0;
}

QWidget* FirstChildWidget(const QObject* parent) {
    if (parent == nullptr) {
        return nullptr;
    }
    for (QObject* child : parent->children()) {
        if (child->isWidgetType()) {
            return static_cast<QWidget*>(child);
        }
    }
    return nullptr;
}

}  // namespace modulefonts
