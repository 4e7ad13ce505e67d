/*
 * Registers a factory that builds the backup screen embedded in its parent, and installs
 * BackupCommands' question as the host's close question.
 */
#include "backupscreens.h"

#include "backuprestoreform.h"
#include "core/backup/backupcommands.h"
#include "ui/widgets/screenhost.h"
#include "ui/widgets/screenregistry.h"

void registerBackupScreens()
{
    ScreenRegistry::add(QStringLiteral("BackUp"),
                        {ScreenMode::Embedded, [](QWidget *parent) -> QWidget * { return new TBackUpRestoreForm(parent); }, {}});
    ScreenHost::setCloseQuestion([] { return BackupCommands::closeQuestion(); });
}
