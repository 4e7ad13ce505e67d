/*
 * Holds the pieces the SMS screens share: a permission filter for commands, a colour helper for
 * check outcomes, a delegate that paints a state dot, a database-error reporter and the internet
 * and credit strip. CommandGate reads a screen's denied commands for the current group once, when
 * it is made, and combines them with each enable request. SmsLineState marks its internet label
 * through showOutcome and reads the credit only when online and given a line.
 */
#include "smswidgets.h"

#include "core/security/permissions.h"
#include "core/sms/projehsms.h"
#include "core/sms/smssetup.h"
#include "core/sms/smstexts.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "ui/widgets/commandbutton.h"
#include "ui/widgets/datagrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

CommandGate::CommandGate(const QString &formName)
{
    // If the permission table cannot be read, the denied set stays empty and setEnabled follows
    // only the flow.
    try {
        for (const Permissions::CommandState &c : Permissions::screenCommands(formName, Session::CurrentGroupId))
            if (!c.enabled)
                m_denied.insert(c.actionName);
    } catch (const std::exception &) {
        // The gates themselves report a permission table that cannot be read.
    }
}

void CommandGate::setEnabled(QAction *command, bool on) const
{
    // Commands are matched by their object name, so a command made under another name is never
    // denied.
    command->setEnabled(on && !m_denied.contains(command->objectName()));
}

void showOutcome(QLabel *label, const QString &text, bool ok)
{
    label->setText(text);
    label->setStyleSheet(ok ? QStringLiteral("color: rgb(0, 128, 0);") : QStringLiteral("color: rgb(255, 0, 0);"));
}

StateDotDelegate::StateDotDelegate(DataGrid *grid, QString flagField)
    : QStyledItemDelegate(grid), m_grid(grid), m_flagField(std::move(flagField))
{
}

void StateDotDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool active = m_grid->value(index.row(), m_flagField).toBool();
    // Diameter is the cell height minus 8, at most 10: a 30-pixel row gives 10, a 16-pixel row
    // gives 8.
    const int d = std::min(opt.rect.height() - 8, 10);
    // The dot stands at the start of the cell: its right edge in right to left.
    const bool rtl = opt.direction == Qt::RightToLeft;
    // In right to left, a cell whose right edge is at 200 with d = 10 puts the dot at x = 184; in
    // left to right it starts 6 pixels in from the left edge.
    const QRect dot(rtl ? opt.rect.right() - 6 - d : opt.rect.left() + 6, opt.rect.center().y() - d / 2, d, d);
    // The text stands in the middle of the cell; the dot at its start.
    QStyledItemDelegate::paint(painter, option, index);
    // save and restore keep the pen, brush and antialiasing from reaching the cells painted later.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(active ? QColor(0, 150, 0) : QColor(210, 30, 30));
    painter->drawEllipse(dot);
    painter->restore();
}

void reportDatabaseError(QWidget *screen, const std::exception &error, const QString &primaryText)
{
    try {
        // The log line carries the screen's object name and window title.
        TLib::AppendErrorLog(TLib::ErrorLogLine(error, screen->objectName(), screen->windowTitle()));
    } catch (const std::exception &) {
        // The user still hears about the failure below.
    }
    TLib::Message(TLib::ErrorUserText(error, primaryText), ZvMsgType::Error, ZvMsgButton::Ok);
}

SmsLineState::SmsLineState(QAction *refresh, QWidget *parent) : QWidget(parent)
{
    m_internet = new QLabel(this);
    m_internet->setObjectName(QStringLiteral("InternetLabel"));
    m_credit = new QLabel(SmsText::CreditInitial, this);
    m_credit->setObjectName(QStringLiteral("CreditLabel"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_internet);
    row->addStretch(1);
    row->addWidget(m_credit);
    row->addWidget(new CommandButton(refresh, this));
}

void SmsLineState::refresh(std::optional<qint64> line)
{
    // When offline it returns early and the credit label keeps its last text.
    if (!UiServices::instance().internetAvailable()) {
        showOutcome(m_internet, SmsText::Offline, false);
        return;
    }
    showOutcome(m_internet, SmsText::Online, true);
    if (line)
        showCredit(*line);
}

void SmsLineState::showCredit(qint64 line)
{
    try {
        // A failed credit read is recorded and leaves the previous credit text in place.
        m_credit->setText(SmsSetup::creditText(Tprojehsms::checkmojody(line)));
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
}
