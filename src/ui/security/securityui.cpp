#include "securityui.h"

#include "core/store/lib.h"
#include "ui/widgets/statuslabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace SecurityUi {

void recordError(QWidget *screen, QLabel *status, const std::exception &e, const QString &subject,
                 const QString &statusText)
{
    QString userText;
    try {
        userText = TLib::ErrorRecorder(e, screen->objectName(), screen->windowTitle(), subject);
    } catch (const std::exception &logError) {
        // Error.log could not be written: the error is still shown.
        TLib::ErrorRecorder(logError);
        userText = TLib::ErrorUserText(e, subject);
    }
    if (status)
        InformationLabel::showFor(status, statusText.isEmpty() ? userText : statusText, 3000, InformationLabel::Red);
}

void makePasswordField(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setLayoutDirection(Qt::LeftToRight);
}

QString fileFilter(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(QLatin1Char(';')).join(QLatin1Char(' '));
        // A caption that already names its patterns is kept as it is.
        filters << (parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace SecurityUi
