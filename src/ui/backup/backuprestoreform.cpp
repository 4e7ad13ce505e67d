/*
 * Builds the embedded backup screen: two group boxes, each pairing a large tool button with
 * explanatory text, plus a return button. Three QActions owned by the form drive all of it. The
 * tool buttons use them as default actions, and the return button forwards clicks to its action
 * and mirrors its state, so enabling or hiding an action updates its button. BackupCommands does
 * the actual backup and restore work.
 */
#include "backuprestoreform.h"

#include "core/backup/backupcommands.h"
#include "core/backup/backuptexts.h"
#include "ui/widgets/screenhost.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Creates an action parented to the screen and added to it, with an object name so it can be found
// by name.
QAction *command(QWidget *screen, const char *name, const QString &caption)
{
    auto *a = new QAction(caption, screen);
    a->setObjectName(QLatin1String(name));
    screen->addAction(a);
    return a;
}

// A section: the picture button that runs its command beside the lines that explain it.
QGroupBox *section(const QString &title, QAction *action, QStyle::StandardPixmap picture, const QStringList &lines,
                   const char *buttonName, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *row = new QHBoxLayout(box);
    row->setSpacing(16);
    auto *button = new QToolButton(box);
    button->setObjectName(QLatin1String(buttonName));
    // The icon goes on the action, not the button, because the button takes its icon and text from
    // its default action.
    action->setIcon(parent->style()->standardIcon(picture));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(56, 56));
    button->setMinimumSize(120, 96);
    row->addWidget(button, 0, Qt::AlignTop);
    auto *text = new QVBoxLayout;
    for (const QString &line : lines) {
        auto *label = new QLabel(line, box);
        label->setWordWrap(true);
        text->addWidget(label);
    }
    text->addStretch(1);
    row->addLayout(text, 1);
    return box;
}

} // namespace

TBackUpRestoreForm::TBackUpRestoreForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BackUpRestoreForm"));
    setWindowTitle(BackupText::ScreenTitle);
    // Closing the screen deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);

    m_aBackUp = command(this, "aBackUp", BackupText::BackupSection);
    m_aRestore = command(this, "aRestore", BackupText::RestoreSection);
    m_aReturn = command(this, "aReturn", BackupText::Return);
    connect(m_aBackUp, &QAction::triggered, this, [] { BackupCommands::backup(); });
    connect(m_aRestore, &QAction::triggered, this, [this] {
        // A guarded pointer to the top-level window, so the callback given to restore closes that
        // window only if it still exists when the callback runs.
        QPointer<QWidget> frame = window();
        BackupCommands::restore([frame] {
            if (frame)
                frame->close();
        });
    });
    connect(m_aReturn, &QAction::triggered, this, [] { ScreenHost::instance().showHome(); });

    auto *heading = new QLabel(BackupText::ScreenHeading, this);
    heading->setObjectName(QStringLiteral("Heading"));
    QFont big = heading->font();
    // The heading is 1.5 times the default size: 10 pt becomes 15 pt.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    heading->setFont(big);

    QGroupBox *backupBox = section(BackupText::BackupSection, m_aBackUp, QStyle::SP_DialogSaveButton,
                                   {BackupText::BackupText1, BackupText::BackupText2, BackupText::BackupText3},
                                   "BackupButton", this);
    backupBox->setObjectName(QStringLiteral("BackupSection"));
    QGroupBox *restoreBox = section(BackupText::RestoreSection, m_aRestore, QStyle::SP_BrowserReload,
                                    {BackupText::RestoreText1, BackupText::RestoreText2, BackupText::RestoreText3},
                                    "RestoreButton", this);
    restoreBox->setObjectName(QStringLiteral("RestoreSection"));

    auto *back = new QPushButton(BackupText::Return, this);
    back->setObjectName(QStringLiteral("ReturnButton"));
    back->setAutoDefault(false);
    connect(back, &QPushButton::clicked, m_aReturn, &QAction::trigger);
    // The return button is a plain push button, not a default-action button, so this keeps its
    // enabled and visible state in step with the action by hand.
    connect(m_aReturn, &QAction::changed, back, [this, back] {
        back->setEnabled(m_aReturn->isEnabled());
        back->setVisible(m_aReturn->isVisible());
    });

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(back);
    bottom->addStretch(1);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(24, 16, 24, 16);
    main->setSpacing(14);
    main->addWidget(heading);
    main->addWidget(backupBox);
    main->addWidget(restoreBox);
    main->addStretch(1);
    main->addLayout(bottom);
}
