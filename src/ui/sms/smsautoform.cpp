/*
 * Embedded screen listing the automatic SMS templates in a grid keyed by SMSAutoId, with four
 * commands above it. Each editing command reads the current row's id and does nothing when no row
 * is current. Otherwise it changes the stored template through SmsSetup and reloads the grid,
 * keeping the position. Activating a row triggers the text command. Database failures are reported
 * against the column they concern, and the grid is reloaded even after a failure.
 */
#include "smsautoform.h"

#include "core/sms/smssetup.h"
#include "core/sms/smstexts.h"
#include "core/store/lib.h"
#include "smslineselectform.h"
#include "smsmessageform.h"
#include "smswidgets.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/screenhost.h"
#include "ui/widgets/commandbutton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>

TSMSAutoForm::TSMSAutoForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SMSAutoForm"));
    setWindowTitle(SmsText::AutoTitle);
    setLayoutDirection(Qt::RightToLeft);

    QAction *state = makeCommand(this, "aStateChange", SmsText::StateChange);
    QAction *text = makeCommand(this, "aSMSText", SmsText::SmsText);
    QAction *line = makeCommand(this, "aLineChange", SmsText::LineChange);
    QAction *back = makeCommand(this, "aReturn", SmsText::Return);
    connect(state, &QAction::triggered, this, &TSMSAutoForm::flipState);
    connect(text, &QAction::triggered, this, &TSMSAutoForm::editText);
    connect(line, &QAction::triggered, this, &TSMSAutoForm::changeLine);
    // The screen is embedded, so going back shows the home screen instead of closing a window.
    connect(back, &QAction::triggered, this, [] { ScreenHost::instance().showHome(); });

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("TemplateGrid"));
    m_grid->addColumn(QStringLiteral("SMSAutoId"), SmsText::IdColumn, 60, GridFormat::Integer);
    m_grid->addColumn(QStringLiteral("Cmnt"), SmsText::CmntColumn, 170);
    m_grid->addColumn(QStringLiteral("Message"), SmsText::MessageColumn, 520);
    m_grid->addColumn(QStringLiteral("SMSLine"), SmsText::LineShortColumn, 120, GridFormat::Integer);
    m_grid->addColumn(QStringLiteral("StateText"), SmsText::StateColumn, 100);
    m_grid->setKeyField(QStringLiteral("SMSAutoId"));
    // The delegate is set by model column, so the grid column of StateText is mapped to its model
    // column first. The dot is drawn from the Active field.
    m_grid->view()->setItemDelegateForColumn(
        m_grid->model()->modelColumnOf(m_grid->model()->gridColumnIndex(QStringLiteral("StateText"))),
        new StateDotDelegate(m_grid, QStringLiteral("Active")));
    // Activating a row edits its text, as the text command does.
    connect(m_grid, &DataGrid::activated, text, &QAction::trigger);

    auto *buttons = new QHBoxLayout;
    for (QAction *a : {state, text, line, back})
        buttons->addWidget(new CommandButton(a, this));
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    reload();
}

void TSMSAutoForm::reload()
{
    try {
        // The first call sets the statement. Later calls refresh it and keep the current row, so a
        // flip or an edit does not move the cursor.
        if (m_grid->querySql().isEmpty())
            m_grid->setQuery(SmsSetup::templatesSql());
        else
            m_grid->Refresh_PreservePosition();
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
}

qint64 TSMSAutoForm::currentId() const
{
    const QVariant id = m_grid->currentValue(QStringLiteral("SMSAutoId"));
    // 0 stands for no current row: an invalid or null key gives 0, which every command treats as
    // nothing to do.
    return id.isValid() && !id.isNull() ? id.toLongLong() : 0;
}

void TSMSAutoForm::flipState()
{
    const qint64 id = currentId();
    if (id == 0)
        return;
    try {
        SmsSetup::flipTemplate(id);
    } catch (const std::exception &e) {
        reportDatabaseError(this, e, SmsText::MessageColumn);
    }
    // Reloads whether or not the flip succeeded, so the grid shows what is stored.
    reload();
}

void TSMSAutoForm::editText()
{
    const qint64 id = currentId();
    if (id == 0)
        return;
    try {
        const auto t = SmsSetup::autoTemplate(id);
        // A template that is no longer stored ends quietly, without opening the composer.
        if (!t)
            return;
        // The composer opens in template mode with the template's part and object names and its
        // current message. Going back gives no value and leaves the stored text unchanged.
        const std::optional<QString> text =
            TSMSMessageForm::ask(t->partName, t->objectName, t->message, TSMSMessageForm::Mode::Template);
        if (text)
            SmsSetup::setTemplateMessage(id, *text);
    } catch (const std::exception &e) {
        reportDatabaseError(this, e, SmsText::MessageColumn);
    }
    reload();
}

void TSMSAutoForm::changeLine()
{
    const qint64 id = currentId();
    if (id == 0)
        return;
    // The chooser returns 0 when the user backs out. Then nothing is stored and the grid is not
    // reloaded.
    const qint64 line = TSMSLineSelectForm::ask();
    if (line == 0)
        return;
    try {
        SmsSetup::setTemplateLine(id, line);
    } catch (const std::exception &e) {
        reportDatabaseError(this, e, SmsText::LineShortColumn);
    }
    reload();
}
