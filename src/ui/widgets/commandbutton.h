#pragma once
#include <QPushButton>

class QAction;

// A push button that stands for a screen command: it shows the command's text and follows its
// enabled and visible state (the permission gates and the screens' own flows change the action),
// and clicking it triggers the command. Enter or Return on the focused button presses it, as Space
// does; Enter never presses a button that does not have the focus.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(QAction *action, QWidget *parent = nullptr);
    QAction *action() const { return m_action; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void follow();
    QAction *m_action;
};

// A command of a screen: a QAction child named after the command ("aSave", "aDelete", ...) so that
// the permission gates find it.
QAction *makeCommand(QWidget *screen, const char *name, const QString &caption);
