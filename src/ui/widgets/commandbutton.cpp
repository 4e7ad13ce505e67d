/*
 * Ties push buttons to QActions. The button copies the action's text, enabled and visible state on
 * each changed signal and triggers the action when clicked; makeCommand creates the named actions
 * a screen owns.
 */
#include "commandbutton.h"

#include <QAction>
#include <QKeyEvent>

CommandButton::CommandButton(QAction *action, QWidget *parent) : QPushButton(parent), m_action(action)
{
    setAutoDefault(false);
    follow();
    connect(action, &QAction::changed, this, &CommandButton::follow);
    connect(this, &QPushButton::clicked, action, [action] { action->trigger(); });
}

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only a bare Enter or Return presses the button, with the keypad flag allowed. With Ctrl or
    // Shift held, the key goes to QPushButton instead.
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (isEnabled())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CommandButton::follow()
{
    setText(m_action->text());
    setEnabled(m_action->isEnabled());
    setVisible(m_action->isVisible());
}

QAction *makeCommand(QWidget *screen, const char *name, const QString &caption)
{
    auto *a = new QAction(caption, screen);
    a->setObjectName(QLatin1String(name));
    screen->addAction(a);
    return a;
}
