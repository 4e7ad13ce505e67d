/*
 * Offers a chooser of the lines the current user may send on directly, together with an
 * SmsLineState panel for the internet state and the chosen line's credit. ask() first checks that
 * the user has any permission row, then opens the dialog through ScreenHost with a sink pointing
 * at a local result. Select writes the chosen line into that sink; Return rejects and leaves the
 * result at 0. The state is refreshed once after the dialog first appears and again on the refresh
 * action, and the credit is reloaded whenever the selection changes.
 */
#include "smslineselectform.h"

#include "core/sms/smssetup.h"
#include "core/sms/smstexts.h"
#include "core/store/lib.h"
#include "smswidgets.h"
#include "ui/widgets/screenhost.h"
#include "ui/widgets/commandbutton.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TSMSLineSelectForm::TSMSLineSelectForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SMSLineSelectForm"));
    setWindowTitle(SmsText::SelectTitle);
    setLayoutDirection(Qt::RightToLeft);

    m_aCheckInternet = makeCommand(this, "aCheckInternet", SmsText::RefreshUpper);
    m_aSelect = makeCommand(this, "aSelect", SmsText::Select);
    m_aReturn = makeCommand(this, "aReturn", SmsText::Return);
    connect(m_aCheckInternet, &QAction::triggered, this, &TSMSLineSelectForm::refreshState);
    connect(m_aSelect, &QAction::triggered, this, [this] {
        // With an empty combo the current data is invalid and toLongLong yields 0, so the caller
        // sees the same 0 as after Return.
        if (m_sink)
            *m_sink = m_lines->currentData().toLongLong();
        accept();
    });
    connect(m_aReturn, &QAction::triggered, this, &QDialog::reject);

    m_lines = new QComboBox(this);
    m_lines->setObjectName(QStringLiteral("LineBox"));
    try {
        // Each item shows the number as text and keeps it as qint64 data, which is what Select and
        // chosenLine read.
        for (qint64 line : SmsSetup::directSendLines())
            m_lines->addItem(QString::number(line), line);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    m_state = new SmsLineState(m_aCheckInternet, this);
    connect(m_lines, &QComboBox::currentIndexChanged, this, [this] {
        // Credit is requested only when a line is actually selected.
        if (const auto line = chosenLine())
            m_state->showCredit(*line);
    });

    auto *form = new QFormLayout;
    form->addRow(SmsText::SendLineLabel, m_lines);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new CommandButton(m_aSelect, this));
    buttons->addWidget(new CommandButton(m_aReturn, this));
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_state);
    layout->addLayout(buttons);
    resize(420, 150);
}

qint64 TSMSLineSelectForm::ask()
{
    try {
        bool anyRow = false;
        // This call is made only for its anyRow output; the returned list is thrown away.
        SmsSetup::directSendLines(&anyRow);
        if (!anyRow) {
            TLib::Message(SmsText::NoSendPermission, ZvMsgType::Warning, ZvMsgButton::Ok);
            return 0;
        }
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
        return 0;
    }
    // The result starts at 0, so closing or returning gives back 0. The sink points at this local,
    // which is valid only while ask runs.
    qint64 line = 0;
    ScreenHost::instance().showDialog(
        [&line](QWidget *parent) -> QWidget * {
            auto *f = new TSMSLineSelectForm(parent);
            f->setResultSink(&line);
            return f;
        },
        false);
    return line;
}

void TSMSLineSelectForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag keeps later re-shows from querying the gateway again.
    if (!m_shownOnce) {
        m_shownOnce = true;
        // The dialog is on screen before the gateway is asked for the credit.
        QTimer::singleShot(0, this, &TSMSLineSelectForm::refreshState);
    }
}

QLabel *TSMSLineSelectForm::internetLabel() const { return m_state->internetLabel(); }
QLabel *TSMSLineSelectForm::creditLabel() const { return m_state->creditLabel(); }

std::optional<qint64> TSMSLineSelectForm::chosenLine() const
{
    // Index -1 means the combo is empty, and refresh then receives no line.
    if (m_lines->currentIndex() < 0)
        return std::nullopt;
    return m_lines->currentData().toLongLong();
}

void TSMSLineSelectForm::refreshState() { m_state->refresh(chosenLine()); }
