#include "platform/ui/touch/touchdropdown.h"

#include "platform/ui/elements/templateregistry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QStyledItemDelegate>
#include <QWidget>

namespace TouchDropdown {
namespace {

void GiveStyledDelegate(QComboBox* dropdown) {
    if (!qobject_cast<QStyledItemDelegate*>(dropdown->itemDelegate()))
        dropdown->setItemDelegate(new QStyledItemDelegate(dropdown));
}

// The list is a window of its own. Each time it is polished anew under a sheet it inherits
// (its page moving into the page view, at every page turn), Qt 6.4 keeps about half a
// kilobyte that it never frees, not even with the dropdown. A sheet of the list's own stops
// that; without rules, it leaves the list to the rules of the dropdown's and the page's sheets.
void GiveListItsOwnSheet(QComboBox* dropdown) {
    QWidget* list = dropdown->view()->parentWidget();
    if (list && list->styleSheet().isEmpty())
        list->setStyleSheet(QStringLiteral(" "));
}

template <typename Step>
void ForEachDropdown(QWidget* root, Step step) {
    if (auto* self = qobject_cast<QComboBox*>(root))
        step(self);
    for (QComboBox* dropdown : root->findChildren<QComboBox*>())
        step(dropdown);
}

bool OpensTheList(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
           type == QEvent::TouchBegin || type == QEvent::KeyPress;
}

// A dropdown's list is made the first time anything asks for it, and its delegate and its own
// sheet ask for it and polish it: on a page's first frame that is most of what its dropdowns
// add, and the first frame shows no list. The lists are prepared after the frame that shows
// the page, before the page can turn: the request goes round the posted events twice at the
// paint's own low priority, so it comes after the paint asked for while the page was built and
// shown. A dropdown touched or keyed before then is prepared first. The lists go with the page
// if the page goes first.
class ListsPreparedLater : public QObject {
public:
    explicit ListsPreparedLater(QWidget* root) : QObject(root), root(root) {
        ForEachDropdown(root, [this](QComboBox* dropdown) { dropdown->installEventFilter(this); });
        PostRequest();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (OpensTheList(event->type()))
            Prepare(static_cast<QComboBox*>(watched));
        return false;
    }

    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (--roundsLeft > 0) {
            PostRequest();
            return true;
        }
        ForEachDropdown(root, Prepare);
        deleteLater();
        return true;
    }

private:
    void PostRequest() {
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
    }

    QWidget* root;
    int roundsLeft = 2;
};

}  // namespace

void Prepare(QComboBox* dropdown) {
    if (!dropdown)
        return;
    GiveStyledDelegate(dropdown);
    GiveListItsOwnSheet(dropdown);
}

void PrepareAll(QWidget* root) {
    if (!root)
        return;
    ForEachDropdown(root, Prepare);
}

void PrepareAllLater(QWidget* root) {
    if (root)
        new ListsPreparedLater(root);
}

void AddPrepared(const TemplateRegistry& source, TemplateRegistry& target) {
    for (const QString& name : source.names()) {
        target.add(name, [&source, name](QWidget* parent) {
            QWidget* copy = source.create(name, parent);
            PrepareAllLater(copy);
            return copy;
        });
    }
}

}  // namespace TouchDropdown
