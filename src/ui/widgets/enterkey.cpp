/*
 * Installs one application-wide event filter that gives Enter a meaning on focused buttons and
 * check boxes. Push buttons that are not default or auto-default, and tool buttons, are clicked.
 * Check boxes pass focus on as if Tab had been pressed. Because the filter sits on the application
 * object, it sees key presses for every object, so it acts only when the target is the focus
 * widget. Every other key and widget passes through unchanged, and returning true consumes the
 * Enter it handled.
 */
#include "enterkey.h"

#include "validatededit.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

class EnterKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        // The focus-widget check makes the filter act once, on the widget that has focus, rather
        // than on each object the key press reaches.
        if (w != QApplication::focusWidget() || !EditKeys::isPlainEnter(static_cast<QKeyEvent *>(event)))
            return false;
        if (auto *push = qobject_cast<QPushButton *>(w)) {
            // Default and auto-default buttons of dialogs already answer Enter themselves.
            if (push->isDefault() || push->autoDefault())
                return false;
            push->click();
            return true;
        }
        if (auto *tool = qobject_cast<QToolButton *>(w)) {
            tool->click();
            return true;
        }
        if (qobject_cast<QCheckBox *>(w)) {
            // focusNextChild is not public; Tab does the same.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(w, &tab);
            return true;
        }
        return false;
    }
};

} // namespace

void EnterKey::install()
{
    // The static pointer makes a second install do nothing. The filter is parented to qApp, so it
    // lives as long as the application. Without an application object, nothing is installed.
    static EnterKeyFilter *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new EnterKeyFilter(qApp);
    qApp->installEventFilter(filter);
}
