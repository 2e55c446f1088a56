/*
 * Helpers for texts, fonts and toggles. MarkupToHtml turns the known tags into rich text and
 * escapes what lies between them; the widget helpers accept null and do nothing then.
 * AllOffToggleGroup listens to its buttons and unchecks the others when one goes on, without
 * owning them.
 */
#include "engine/uistandins.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QWidget>

namespace engineui {

QString MarkupToHtml(const QString& markup) {
    // Other tags don't match and are shown as text: "<i>" becomes "&lt;i&gt;". A value after b or
    // sup is dropped.
    static const QRegularExpression tag(QStringLiteral("<(/?)(b|sup|color)(?:=([#A-Za-z0-9]+))?>"));
    QString html;
    qsizetype at = 0;
    auto it = tag.globalMatch(markup);
    while (it.hasNext()) {
        const auto match = it.next();
        // Text between two tags is escaped by itself, so the tags added here stay intact.
        // "<color=red>A</color>" becomes "<span style="color:red">A</span>".
        html += markup.mid(at, match.capturedStart() - at).toHtmlEscaped();
        const bool closing = !match.captured(1).isEmpty();
        const QString name = match.captured(2);
        if (name == u"color") {
            html += closing ? QStringLiteral("</span>")
                            : QStringLiteral("<span style=\"color:%1\">").arg(match.captured(3));
        } else {
            html += u'<' + match.captured(1) + name + u'>';
        }
        at = match.capturedEnd();
    }
    html += markup.mid(at).toHtmlEscaped();
    // Done last, since a <br> put in earlier would be escaped as text.
    html.replace(u'\n', QStringLiteral("<br>"));
    return html;
}

void SetBestFit(QWidget* widget, bool on, int maxPixelSize) {
    if (widget == nullptr) {
        return;
    }
    // This records the wish in properties and leaves the font as it is.
    widget->setProperty("bestFit", on);
    widget->setProperty("bestFitMaxSize", on ? maxPixelSize : 0);
}

bool HasBestFit(const QWidget* widget) {
    return widget != nullptr && widget->property("bestFit").toBool();
}

void SetPixelSize(QWidget* widget, int pixelSize) {
    if (widget == nullptr || pixelSize <= 0) {
        return;
    }
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    widget->setFont(font);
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

}  // namespace engineui

AllOffToggleGroup::AllOffToggleGroup(QObject* parent) : QObject(parent) {}

void AllOffToggleGroup::addButton(QAbstractButton* button) {
    // A second connection for the same button is avoided this way.
    if (button == nullptr || buttons().contains(button)) {
        return;
    }
    buttons_.append(button);
    connect(button, &QAbstractButton::toggled, this,
            [this, button](bool checked) { onToggled(button, checked); });
}

QList<QAbstractButton*> AllOffToggleGroup::buttons() const {
    QList<QAbstractButton*> alive;
    for (const auto& button : buttons_) {
        if (button) {
            alive.append(button);
        }
    }
    return alive;
}

void AllOffToggleGroup::onToggled(QAbstractButton* button, bool checked) {
    if (!checked) {
        return;
    }
    // Deleted buttons leave null pointers behind; they go first because the loop uses its entries
    // unchecked.
    buttons_.removeIf([](const QPointer<QAbstractButton>& b) { return b.isNull(); });
    for (const auto& other : buttons_) {
        if (other != button) {
            // This calls onToggled again with false, which returns at once.
            other->setChecked(false);
        }
    }
}
