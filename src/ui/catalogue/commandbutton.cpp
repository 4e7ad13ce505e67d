/*
 * A push button that mirrors a QAction's text and its enabled and visible state. It refreshes at
 * construction and on every change of the action, and triggers the action when clicked.
 */
#include "commandbutton.h"

#include <QAction>

CommandButton::CommandButton(QAction *action, QWidget *parent) : QPushButton(parent), m_action(action)
{
    setAutoDefault(false);
    follow();
    connect(action, &QAction::changed, this, &CommandButton::follow);
    connect(this, &QPushButton::clicked, action, [action] { action->trigger(); });
}

void CommandButton::follow()
{
    setText(m_action->text());
    setEnabled(m_action->isEnabled());
    setVisible(m_action->isVisible());
}

// The action belongs to the screen and carries the given object name.
QAction *makeCommand(QWidget *screen, const char *name, const QString &caption)
{
    auto *a = new QAction(caption, screen);
    a->setObjectName(QLatin1String(name));
    screen->addAction(a);
    return a;
}
