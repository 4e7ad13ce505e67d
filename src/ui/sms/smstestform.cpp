/*
 * Builds and runs the single-send dialog. The constructor wires three commands, fills the line box
 * from the configured line numbers and enables "ارسال" from the direct-send check for the first
 * line. lineChanged repeats that check through the screen's permission gate each time the line
 * changes, then refreshes the state strip. exec refuses to open when no line was loaded, and the
 * first show schedules one state refresh. send checks the input, stores a test request and sends
 * it directly only when the line's setting allows it.
 */
#include "smstestform.h"

#include "core/sms/projehsms.h"
#include "core/sms/smscomposer.h"
#include "core/sms/smssetup.h"
#include "core/sms/smstexts.h"
#include "core/store/lib.h"
#include "smswidgets.h"
#include "ui/widgets/commandbutton.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

TsmsTestForm::TsmsTestForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("smsTestForm"));
    setWindowTitle(SmsText::TestTitle);
    setLayoutDirection(Qt::RightToLeft);

    m_aCheckInternet = makeCommand(this, "aCheckInternet", SmsText::RefreshLower);
    m_aSend = makeCommand(this, "aSend", SmsText::Send);
    m_aReturn = makeCommand(this, "aReturn", SmsText::Return);
    connect(m_aCheckInternet, &QAction::triggered, this, &TsmsTestForm::refreshState);
    connect(m_aSend, &QAction::triggered, this, &TsmsTestForm::send);
    connect(m_aReturn, &QAction::triggered, this, &QDialog::reject);

    // A plain dialog has no caption: the title stands at the top.
    auto *title = new QLabel(SmsText::TestTitle, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    m_mobile = new ValidatedEdit(ZvEditType::Number, false, &m_checker, this);
    m_mobile->setObjectName(QStringLiteral("MobileEdit"));
    m_mobile->setAllowMinus(true);
    m_mobile->setLayoutDirection(Qt::LeftToRight);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("MessageText"));
    m_counter = new QLabel(SmsComposer::initialCounterText(), this);
    // The whole text is counted again on each edit.
    connect(m_text, &QPlainTextEdit::textChanged, this,
            [this] { m_counter->setText(SmsComposer::counterText(int(m_text->toPlainText().size()))); });

    m_lines = new QComboBox(this);
    m_lines->setObjectName(QStringLiteral("LineBox"));
    // A failure here is recorded and keeps whatever lines were added before it; with none, exec
    // refuses to open.
    try {
        for (qint64 line : SmsSetup::lineNumbers())
            m_lines->addItem(QString::number(line), line);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    m_state = new SmsLineState(m_aCheckInternet, this);

    auto *form = new QFormLayout;
    form->addRow(SmsText::MobileLabel, m_mobile);
    form->addRow(m_text);
    form->addRow(m_counter);
    form->addRow(SmsText::SendLineLabel, m_lines);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new CommandButton(m_aSend, this));
    buttons->addWidget(new CommandButton(m_aReturn, this));
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addWidget(m_state);
    layout->addLayout(buttons);
    resize(440, 360);

    // Connected only after the box is filled: the first addItem makes index 0 current and emits
    // currentIndexChanged, which would otherwise run lineChanged during construction.
    connect(m_lines, &QComboBox::currentIndexChanged, this, &TsmsTestForm::lineChanged);
    try {
        // hasLines() is checked first, so the direct-send check never runs on the empty data of an
        // empty box.
        m_aSend->setEnabled(hasLines()
                            && Tprojehsms::checkDirectSendSecurity(m_lines->currentData().toLongLong()));
    } catch (const std::exception &e) {
        m_aSend->setEnabled(false);
        TLib::ErrorRecorder(e);
    }
}

bool TsmsTestForm::hasLines() const { return m_lines->count() > 0; }

int TsmsTestForm::exec()
{
    // With no line the user gets an error message and the dialog is never shown.
    if (!hasLines()) {
        TLib::Message(SmsText::NoLineDefined, ZvMsgType::Error, ZvMsgButton::Ok);
        // Sets result() to Rejected as well, matching the returned value.
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void TsmsTestForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show refreshes; the zero delay lets the dialog appear before the internet and
    // credit check runs.
    if (!m_shownOnce) {
        m_shownOnce = true;
        QTimer::singleShot(0, this, &TsmsTestForm::refreshState);
    }
}

QLabel *TsmsTestForm::internetLabel() const { return m_state->internetLabel(); }
QLabel *TsmsTestForm::creditLabel() const { return m_state->creditLabel(); }

void TsmsTestForm::refreshState()
{
    // Index -1 (an empty box) passes no line, so only the internet state is refreshed and the
    // credit keeps its text.
    m_state->refresh(m_lines->currentIndex() < 0 ? std::nullopt
                                                  : std::optional<qint64>(m_lines->currentData().toLongLong()));
}

void TsmsTestForm::lineChanged()
{
    // The gates run after the screen is made; a command they denied stays disabled.
    const CommandGate gate(QStringLiteral("smsTestForm"));
    try {
        gate.setEnabled(m_aSend, m_lines->currentIndex() >= 0
                                     && Tprojehsms::checkDirectSendSecurity(m_lines->currentData().toLongLong()));
    } catch (const std::exception &e) {
        m_aSend->setEnabled(false);
        TLib::ErrorRecorder(e);
    }
    // Runs even when the check threw and the command was disabled.
    refreshState();
}

void TsmsTestForm::send()
{
    const QString mobile = m_mobile->text();
    const QString text = m_text->toPlainText();
    // Only the "error" answer rejects the number; any other value from checkmobile is accepted. On
    // bad input nothing is stored.
    if (Tprojehsms::checkmobile(mobile) == QLatin1String("error") || text.isEmpty() || m_lines->currentIndex() < 0) {
        TLib::Message(SmsText::BadInput, ZvMsgType::Error, ZvMsgButton::Ok);
        return;
    }
    const qint64 line = m_lines->currentData().toLongLong();
    try {
        // The request is stored before the line's setting is read, so when the setting says no the
        // message stays stored and the user is warned.
        const qint64 smsId = Tprojehsms::RequestTest(mobile, text, line);
        if (!Tprojehsms::GetSetting(line)) {
            TLib::Message(SmsText::RequestStored, ZvMsgType::Warning, ZvMsgButton::Ok);
            return;
        }
        const qint64 result = Tprojehsms::DirectSend(smsId, 0, true);
        // A positive result is shown under the sent prefix; zero or less counts as a failed send.
        if (result > 0)
            TLib::Message(SmsText::SentPrefix + SmsText::LineBreak + QString::number(result), ZvMsgType::Warning,
                          ZvMsgButton::Ok);
        else
            TLib::Message(SmsText::SendFailed, ZvMsgType::Error, ZvMsgButton::Ok);
    } catch (const std::exception &e) {
        // Errors from storing or sending go to the log and to the user, with the mobile label as
        // the primary text.
        reportDatabaseError(this, e, SmsText::MobileLabel);
    }
}
