/*
 * Dialog for adding or editing one SMS line: number, user, password, provider and state, plus
 * three connection checks. m_stored holds the number the line is stored under, empty for a new
 * line. It decides whether the fields are locked and is passed to saveLine. The checks form a
 * chain: the internet check enables the web service check, which enables the credit check, and the
 * chain starts only for an inactive line. The credit check stores the form first.
 */
#include "smslineeditform.h"

#include "core/sms/projehsms.h"
#include "core/sms/smssetup.h"
#include "core/sms/smstexts.h"
#include "core/store/lib.h"
#include "smswidgets.h"
#include "ui/widgets/commandbutton.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Used as the dialog's object name and as the name CommandGate checks commands against.
const QString kFormName = QStringLiteral("SMSLineEditForm");
}

TSMSLineEditForm::TSMSLineEditForm(std::optional<qint64> line, QWidget *parent) : QDialog(parent)
{
    setObjectName(kFormName);
    setWindowTitle(SmsText::LineEditTitle);
    setLayoutDirection(Qt::RightToLeft);

    m_aSave = makeCommand(this, "aSave", SmsText::Save);
    m_aCheckInternet = makeCommand(this, "aCheckInternet", SmsText::CheckInternet);
    m_aCheckWebService = makeCommand(this, "aCheckWebService", SmsText::CheckWebService);
    m_aCheckMojody = makeCommand(this, "aCheckMojody", SmsText::CheckMojody);
    m_aReturn = makeCommand(this, "aReturn", SmsText::Return);
    connect(m_aSave, &QAction::triggered, this, &TSMSLineEditForm::save);
    connect(m_aCheckInternet, &QAction::triggered, this, &TSMSLineEditForm::checkInternet);
    connect(m_aCheckWebService, &QAction::triggered, this, &TSMSLineEditForm::checkWebService);
    connect(m_aCheckMojody, &QAction::triggered, this, &TSMSLineEditForm::checkCredit);
    connect(m_aReturn, &QAction::triggered, this, &QDialog::reject);
    // The later checks start disabled until the check before them passes.
    m_aCheckWebService->setEnabled(false);
    m_aCheckMojody->setEnabled(false);

    m_number = new ValidatedEdit(ZvEditType::Number, true, &m_checker, this);
    m_number->setObjectName(QStringLiteral("LineNumberEdit"));
    m_number->setLayoutDirection(Qt::LeftToRight);
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("LineUserEdit"));
    m_user->setLayoutDirection(Qt::LeftToRight);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("LinePasswordEdit"));
    m_password->setLayoutDirection(Qt::LeftToRight);
    m_password->setEchoMode(QLineEdit::Password);
    // The password stays masked; holding the eye shows it while the user checks what was typed.
    QAction *reveal = m_password->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                            QLineEdit::TrailingPosition);
    reveal->setToolTip(SmsText::ShowPassword);
    reveal->setCheckable(true);
    // The action is checkable, so the text stays visible until it is toggled again.
    connect(reveal, &QAction::toggled, this, [this](bool on) {
        m_password->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    });
    m_provider = new QComboBox(this);
    m_provider->setObjectName(QStringLiteral("ProviderBox"));
    m_state = new QComboBox(this);
    m_state->setObjectName(QStringLiteral("StateBox"));
    // Index 0 is active and index 1 inactive, and the data is a bool read back with toBool().
    m_state->addItem(SmsText::Active, true);
    m_state->addItem(SmsText::Inactive, false);
    m_code = new QComboBox(this);
    m_code->setObjectName(QStringLiteral("GatewayCodeBox"));
    for (const QString &c : SmsSetup::gatewayCodes())
        m_code->addItem(c, c);
    m_code->setVisible(false); // every line uses the gateway code 1000 unless it was stored otherwise

    try {
        for (const SmsSetup::Provider &p : SmsSetup::providers())
            m_provider->addItem(p.name, p.id);
        // With no line, or a line that is not found, the fields stay empty and m_stored stays
        // unset, so saving creates a new line.
        if (line) {
            if (const auto r = SmsSetup::line(*line)) {
                m_stored = r->line;
                m_number->setText(QString::number(r->line));
                m_user->setText(r->user);
                m_password->setText(r->password);
                // A provider that is not listed gives index -1, which leaves no provider selected.
                m_provider->setCurrentIndex(m_provider->findData(r->provider));
                m_state->setCurrentIndex(r->active ? 0 : 1);
                const int code = m_code->findData(r->dargah);
                // An unknown gateway code falls back to the first code in the list.
                m_code->setCurrentIndex(code < 0 ? 0 : code);
            }
        }
    } catch (const std::exception &e) {
        // A load failure is recorded, and the dialog still opens with whatever was filled before
        // it.
        TLib::ErrorRecorder(e);
    }

    m_internetState = new QLabel(SmsText::Unknown, this);
    m_webState = new QLabel(SmsText::Unknown, this);
    m_creditState = new QLabel(SmsText::Unknown, this);

    auto *form = new QFormLayout;
    form->addRow(SmsText::LineNumberLabel, m_number);
    form->addRow(SmsText::LineUserLabel, m_user);
    form->addRow(SmsText::LinePassLabel, m_password);
    form->addRow(SmsText::LineProviderLabel, m_provider);
    form->addRow(SmsText::LineStateLabel, m_state);

    auto *checks = new QGroupBox(this);
    auto *grid = new QFormLayout(checks);
    grid->addRow(new CommandButton(m_aCheckInternet, checks), m_internetState);
    grid->addRow(new CommandButton(m_aCheckWebService, checks), m_webState);
    grid->addRow(new CommandButton(m_aCheckMojody, checks), m_creditState);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new CommandButton(m_aSave, this));
    buttons->addWidget(new CommandButton(m_aReturn, this));
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_code);
    layout->addWidget(checks);
    layout->addLayout(buttons);
    resize(460, 400);

    connect(m_state, &QComboBox::currentIndexChanged, this, &TSMSLineEditForm::applyState);
    // Applies the initial state once, since loading set the state before the signal was connected.
    applyState();
}

void TSMSLineEditForm::applyState()
{
    // A stored active line is locked; a line not stored yet can be typed in whatever its state.
    const bool active = m_state->currentData().toBool();
    // Only a stored active line is locked. For example, editing a stored active line locks its
    // fields, and switching the box to inactive unlocks them.
    const bool locked = active && m_stored.has_value();
    for (QWidget *w : {static_cast<QWidget *>(m_number), static_cast<QWidget *>(m_user),
                       static_cast<QWidget *>(m_password), static_cast<QWidget *>(m_code)})
        w->setEnabled(!locked);
    const CommandGate gate(kFormName);
    // An active line disables all three checks. An inactive one enables only the internet check,
    // through the gate; the later checks keep whatever state they had.
    if (active) {
        for (QAction *a : {m_aCheckInternet, m_aCheckWebService, m_aCheckMojody})
            a->setEnabled(false);
    } else {
        gate.setEnabled(m_aCheckInternet, true);
    }
}

bool TSMSLineEditForm::store()
{
    bool ok = false;
    const qint64 number = m_number->text().trimmed().toLongLong(&ok);
    // The number must both pass the edit's own check and parse as a 64-bit integer.
    if (!m_number->check() || !ok) {
        TLib::Message(SmsText::BadInput, ZvMsgType::Error, ZvMsgButton::Ok);
        m_number->setFocus();
        return false;
    }
    SmsSetup::LineRecord r;
    r.line = number;
    r.user = m_user->text();
    r.password = m_password->text();
    r.dargah = m_code->currentData().toString();
    r.provider = m_provider->currentData().toString();
    r.active = m_state->currentData().toBool();
    try {
        // Passes the number the line was stored under, empty for a new line, along with the new
        // values.
        SmsSetup::saveLine(r, m_stored);
    } catch (const std::exception &e) {
        // The error names the field by its label, without the label's last character and the
        // surrounding spaces.
        reportDatabaseError(this, e, SmsText::LineNumberLabel.trimmed().chopped(1).trimmed());
        return false;
    }
    // From now on the line counts as stored under the number just saved, so an active state locks
    // the fields.
    m_stored = number;
    applyState();
    return true;
}

void TSMSLineEditForm::save()
{
    if (store())
        TLib::Message(SmsText::Saved, ZvMsgType::Information, ZvMsgButton::Ok);
}

void TSMSLineEditForm::checkInternet()
{
    const CommandGate gate(kFormName);
    const bool online = UiServices::instance().internetAvailable();
    showOutcome(m_internetState, online ? SmsText::InternetOk : SmsText::InternetNo, online);
    // The web service check is enabled only when online. The credit check is always disabled here
    // until the web service check passes again.
    gate.setEnabled(m_aCheckWebService, online);
    m_aCheckMojody->setEnabled(false);
}

QString TSMSLineEditForm::creditOfTypedLine()
{
    bool ok = false;
    const qint64 number = m_number->text().trimmed().toLongLong(&ok);
    // "-1" is this form's failure marker; it is also returned for a number that does not parse.
    if (!ok)
        return QStringLiteral("-1");
    try {
        const QString credit = Tprojehsms::checkmojody(number);
        // A line that is not stored (or cannot be used) has no credit to show either.
        return credit.isEmpty() ? QStringLiteral("-1") : credit;
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
        return QStringLiteral("-1");
    }
}

void TSMSLineEditForm::checkWebService()
{
    const CommandGate gate(kFormName);
    // Uses the typed number, not the stored one. Any credit string counts as a reachable web
    // service.
    const bool ok = creditOfTypedLine() != QLatin1String("-1");
    showOutcome(m_webState, ok ? SmsText::WebServiceOk : SmsText::WebServiceNo, ok);
    gate.setEnabled(m_aCheckMojody, ok);
}

void TSMSLineEditForm::checkCredit()
{
    // The credit shown belongs to the values on screen.
    if (!store())
        return;
    // store() shows no message on success, so only the credit label changes.
    const QString credit = creditOfTypedLine();
    if (credit == QLatin1String("-1")) {
        showOutcome(m_creditState, SmsText::WebServiceDown, false);
        // A failed credit read disables this check until the web service check enables it again.
        m_aCheckMojody->setEnabled(false);
    } else {
        // Shows the credit followed by the rial unit.
        showOutcome(m_creditState, credit + SmsText::Rial, true);
    }
}
