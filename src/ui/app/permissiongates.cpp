/*
 * Applies permission rows to live widgets, matching screens and commands by their object names.
 * SecureMenu enables or disables the main window's own actions for a group, SecureFormShow asks
 * whether a screen may be opened, and SecureForm turns away a second copy and sets the screen's
 * listed actions. MarkDuplicateScreen gives a second copy a numbered name; hosts call it before
 * SecureForm, so the suffixed name is the one the duplicate check sees.
 */
#include "permissiongates.h"

#include "apptexts.h"

#include "core/security/permissions.h"
#include "core/store/lib.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace {

QAction *commandOf(QWidget *owner, const QString &name, Qt::FindChildOptions options = Qt::FindChildrenRecursively)
{
    const QList<QAction *> found = owner->findChildren<QAction *>(name, options);
    // Takes the first match; the default recursive search also finds actions owned by nested child
    // widgets.
    return found.isEmpty() ? nullptr : found.first();
}

bool nameTaken(const QWidget *screen, const QString &name)
{
    // Scans every widget in the application except the screen itself, so the cost grows with the
    // number of open widgets.
    const QWidgetList all = QApplication::allWidgets();
    for (const QWidget *w : all)
        if (w != screen && w->objectName() == name)
            return true;
    return false;
}

} // namespace

void SecureMenu(QWidget *mainWindow, int groupId)
{
    try {
        const auto commands = Permissions::mainWindowCommands(groupId);
        // When no command list comes back for the group, every action keeps its state.
        if (!commands)
            return;
        for (const Permissions::CommandState &c : *commands)
            // The window's own commands only, not those of the screen embedded in it.
            if (QAction *a = commandOf(mainWindow, c.actionName, Qt::FindDirectChildrenOnly))
                a->setEnabled(c.enabled);
    } catch (const std::exception &e) {
        // Errors are shown to the user and not passed on, so callers go on as if the menu had been
        // set.
        TLib::Message(errorText(e), ZvMsgType::Confirmation, ZvMsgButton::Ok);
    }
}

bool SecureFormShow(QWidget *screen, int groupId) { return Permissions::mayOpenScreen(screen->objectName(), groupId); }

bool SecureForm(QWidget *screen, int groupId)
{
    const QString name = screen->objectName();
    if (Permissions::isDuplicateScreenName(name)) {
        TLib::Message(AppText::DuplicateScreen + QLatin1Char('\n') + name, ZvMsgType::Confirmation, ZvMsgButton::Ok);
        return false;
    }
    // Only actions that have a row are changed; the others keep the state the screen gave them.
    for (const Permissions::CommandState &c : Permissions::screenCommands(name, groupId))
        if (QAction *a = commandOf(screen, c.actionName))
            a->setEnabled(c.enabled);
    return true;
}

void MarkDuplicateScreen(QWidget *screen)
{
    const QString base = screen->objectName();
    // An unnamed screen, or one whose name is free, keeps its name.
    if (base.isEmpty() || !nameTaken(screen, base))
        return;
    int n = 1;
    // Counts up to the first free suffix: with "Items" and "Items_1" both taken, the screen
    // becomes "Items_2".
    while (nameTaken(screen, base + QLatin1Char('_') + QString::number(n)))
        ++n;
    screen->setObjectName(base + QLatin1Char('_') + QString::number(n));
}
