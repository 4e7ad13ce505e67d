/*
 * Builds the embedded user-affairs hub. Four commands are created: three open the security screens
 * and the return command goes to the host's home page. The first three appear as large tiles in a
 * column centred on the page, with the return button beneath them. Each tile takes its text from
 * its action and follows the action's enabled state, so whatever disables a command also disables
 * its tile.
 */
#include "securitymenuform.h"

#include "securityscreens.h"

#include "core/security/securitytexts.h"
#include "ui/widgets/commandbutton.h"
#include "ui/widgets/screenhost.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A large button standing for a command: its heading above a line of explanation. It follows the
// command's enabled state (the permission gates) and clicking it triggers the command.
class CommandTile : public QPushButton {
public:
    CommandTile(QAction *action, const QString &explanation, QWidget *parent) : QPushButton(parent), m_action(action)
    {
        // The name comes from the action's, e.g. "aUserList" gives "aUserListTile".
        setObjectName(action->objectName() + QStringLiteral("Tile"));
        // With autoDefault off the tile never becomes the default button that Enter would press.
        setAutoDefault(false);
        setMinimumSize(560, 78);
        setCursor(Qt::PointingHandCursor);
        // The heading copies the action's text once; later changes of the text are not followed,
        // only the enabled state is.
        auto *heading = new QLabel(action->text(), this);
        QFont f = heading->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.25);
        heading->setFont(f);
        auto *line = new QLabel(explanation, this);
        line->setStyleSheet(QStringLiteral("color: #4a5a63;"));
        for (QLabel *l : {heading, line}) {
            // Both labels let mouse events through, so a click anywhere on the tile reaches the
            // button.
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        }
        auto *box = new QVBoxLayout(this);
        box->setContentsMargins(18, 10, 18, 10);
        box->setSpacing(4);
        box->addWidget(heading);
        box->addWidget(line);
        setEnabled(action->isEnabled());
        // The connection's context is the tile, so it ends when the tile is destroyed.
        connect(action, &QAction::changed, this, [this] { setEnabled(m_action->isEnabled()); });
        connect(this, &QPushButton::clicked, action, [action] { action->trigger(); });
    }

private:
    QAction *m_action;
};

} // namespace

TSecurityMenuForm::TSecurityMenuForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SecurityMenuForm"));
    setWindowTitle(SecurityText::HubTitle);

    m_aUserList = makeCommand(this, "aUserList", SecurityText::HubUsers);
    m_aUserGroupList = makeCommand(this, "aUserGroupList", SecurityText::HubGroups);
    m_aUserPermission = makeCommand(this, "aUserPermission", SecurityText::HubPermissions);
    m_aReturn = makeCommand(this, "aReturn", SecurityText::Return);
    m_aReturn->setShortcut(QKeySequence(Qt::Key_Escape));
    // WidgetWithChildrenShortcut makes Esc act only while the focus is inside the hub.
    m_aReturn->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_aReturn->setToolTip(SecurityText::EscHint);
    connect(m_aUserList, &QAction::triggered, this, [] { SecurityScreens::showUserList(); });
    connect(m_aUserGroupList, &QAction::triggered, this, [] { SecurityScreens::showGroupList(); });
    connect(m_aUserPermission, &QAction::triggered, this, [] { SecurityScreens::showPermissions(); });
    connect(m_aReturn, &QAction::triggered, this, [] { ScreenHost::instance().showHome(); });

    auto *column = new QVBoxLayout;
    column->setSpacing(14);
    column->addWidget(new CommandTile(m_aUserList, SecurityText::HubUsersHint, this));
    column->addWidget(new CommandTile(m_aUserGroupList, SecurityText::HubGroupsHint, this));
    column->addWidget(new CommandTile(m_aUserPermission, SecurityText::HubPermissionsHint, this));
    auto *back = new CommandButton(m_aReturn, this);
    back->setToolTip(SecurityText::EscHint);
    auto *backRow = new QHBoxLayout;
    backRow->addWidget(back);
    backRow->addStretch(1);
    column->addSpacing(10);
    column->addLayout(backRow);

    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addLayout(column);
    centre->addStretch(1);
    // A stretch of 1 above against 2 below places the column about a third of the way down the
    // free height.
    auto *top = new QVBoxLayout(this);
    top->addStretch(1);
    top->addLayout(centre);
    top->addStretch(2);
}
