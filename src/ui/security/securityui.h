#pragma once
#include <QString>

#include <exception>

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

// The file chooser's filter from the "caption|pattern|caption|pattern" form the screens are given.
QString fileFilter(const QString &pairs);

} // namespace SecurityUi
