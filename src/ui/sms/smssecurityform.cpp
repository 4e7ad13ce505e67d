/*
 * Provides a dialog that edits one user-to-line permission. It fills the user and line combos from
 * SmsSetup and, for an existing row, preselects that row and its stored permission. Save checks
 * that a user and a line are chosen, then hands SmsSetup::saveSecurity the chosen values together
 * with the original key the dialog was opened with.
 */
#include "smssecurityform.h"

#include "core/sms/smssetup.h"
#include "core/sms/smstexts.h"
#include "core/store/lib.h"
#include "smswidgets.h"
#include "ui/widgets/commandbutton.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TSMSSecurityForm::TSMSSecurityForm(std::optional<QPair<int, qint64>> row, QWidget *parent)
    : QDialog(parent), m_row(row)
{
    setObjectName(QStringLiteral("SMSSecurityForm"));
    setWindowTitle(SmsText::SecurityEditTitle);
    setLayoutDirection(Qt::RightToLeft);
    m_aSave = makeCommand(this, "aSave", SmsText::Save);
    QAction *back = makeCommand(this, "aReturn", SmsText::Return);
    connect(m_aSave, &QAction::triggered, this, &TSMSSecurityForm::save);
    connect(back, &QAction::triggered, this, &QDialog::reject);

    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("UserBox"));
    m_line = new QComboBox(this);
    m_line->setObjectName(QStringLiteral("LineBox"));
    m_permit = new QComboBox(this);
    m_permit->setObjectName(QStringLiteral("PermitBox"));
    // The permit data is true for direct send and false for request only. Index 0 and index 1 are
    // relied on when the stored permission is applied below.
    m_permit->addItem(SmsText::DirectSendChoice, true);
    m_permit->addItem(SmsText::RequestOnlyText, false);
    try {
        for (const SmsSetup::UserEntry &u : SmsSetup::usersByFamily())
            m_user->addItem(u.displayName, u.id);
        for (qint64 line : SmsSetup::lineNumbers())
            m_line->addItem(QString::number(line), line);
        if (row) {
            // findData returns -1 for an id not in the list, which leaves that combo without a
            // selection, and save then refuses it.
            m_user->setCurrentIndex(m_user->findData(row->first));
            m_line->setCurrentIndex(m_line->findData(row->second));
            // When no permission is stored, the permit box stays on its first item, direct send.
            if (const auto allow = SmsSetup::allowSendOf(row->first, row->second))
                m_permit->setCurrentIndex(*allow ? 0 : 1);
        }
    } catch (const std::exception &e) {
        // Whatever was loaded before the failure stays in the combos.
        TLib::ErrorRecorder(e);
    }

    auto *form = new QFormLayout;
    form->addRow(SmsText::SecurityUserLabel, m_user);
    form->addRow(SmsText::SecurityLineLabel, m_line);
    form->addRow(SmsText::SecurityPermitLabel, m_permit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new CommandButton(m_aSave, this));
    buttons->addWidget(new CommandButton(back, this));
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(380, 170);
}

void TSMSSecurityForm::save()
{
    // Either combo may be empty or unselected, as after a failed load or an unknown key.
    if (m_user->currentIndex() < 0 || m_line->currentIndex() < 0) {
        TLib::Message(SmsText::BadInput, ZvMsgType::Error, ZvMsgButton::Ok);
        return;
    }
    try {
        // The original key travels with the new values, so storage can tell which row was opened;
        // it is empty for a new row.
        SmsSetup::saveSecurity(m_user->currentData().toInt(), m_line->currentData().toLongLong(),
                               m_permit->currentData().toBool(), m_row);
    } catch (const std::exception &e) {
        reportDatabaseError(this, e, SmsText::UserColumn);
        return;
    }
    accept();
}
