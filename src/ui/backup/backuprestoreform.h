#pragma once
#include <QWidget>

class QAction;
class QToolButton;

// The backup screen ("BackUpRestoreForm"), embedded in the main window: a section that backs the
// database up and a section that restores it from an archive, each with its picture button and its
// explanation, and the way back to the home page. The work itself is BackupCommands'.
class TBackUpRestoreForm : public QWidget {
    Q_OBJECT
public:
    explicit TBackUpRestoreForm(QWidget *parent = nullptr);

    QAction *backupCommand() const { return m_aBackUp; }
    QAction *restoreCommand() const { return m_aRestore; }
    QAction *returnCommand() const { return m_aReturn; }

private:
    QAction *m_aBackUp;
    QAction *m_aRestore;
    QAction *m_aReturn;
};
