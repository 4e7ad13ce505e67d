#pragma once
#include <QString>

#include <exception>
#include <functional>
#include <initializer_list>

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

// Small pieces shared by the screens of users and permissions.
namespace SecurityUi {

// Records a refusal of the database caught by a screen (a line in Error.log, the database's text
// in an error box) and shows the recorder's user text, or statusText when given, on the screen's
// status label in red for three seconds.
void recordError(QWidget *screen, QLabel *status, const std::exception &e, const QString &subject,
                 const QString &statusText = {});

// Masks a password field (as the login screen does), written left to right.
void makePasswordField(QLineEdit *edit);

// The heading that a screen shows above its fields.
QLabel *titleLabel(const QString &text, QWidget *parent);

// A row of command buttons for the actions, then the trailing widget (a status line) if any, then
// the free space.
QHBoxLayout *commandRow(QWidget *screen, std::initializer_list<QAction *> actions, QWidget *trailing = nullptr);

// Watches a field of an editor. With a key field and table given, the Insert key fills in the next
// free key (largest plus one). onLeave runs when the focus leaves the field for another field; a
// move to one of the editor's command buttons leaves the check to the command, and a switch to
// another window is no leaving. Errors go to the error recorder.
void watchField(QLineEdit *field, const QString &keyField, const QString &table, std::function<void()> onLeave);

// The file chooser's filter from the "caption|pattern|caption|pattern" form the screens are given.
QString fileFilter(const QString &pairs);

} // namespace SecurityUi
