/*
 * Makes the whole application right to left and picks the first installed family from a fixed
 * preference list. If none of them is installed, the default family stays; the size becomes 10
 * points either way.
 */
#include "appstyle.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

void applyPersianLook(QApplication &app)
{
    app.setLayoutDirection(Qt::RightToLeft);
    const QStringList families = QFontDatabase::families();
    QString chosen;
    for (const QString &f : {QStringLiteral("Tahoma"), QStringLiteral("Noto Sans Arabic UI"),
                             QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Naskh Arabic"),
                             QStringLiteral("Vazirmatn")}) {
        if (families.contains(f)) {
            chosen = f;
            break;
        }
    }
    QFont font = app.font();
    if (!chosen.isEmpty())
        font.setFamily(chosen);
    font.setPointSize(10);
    app.setFont(font);
}
