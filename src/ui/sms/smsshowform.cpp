/*
 * Builds a read-only viewer dialog for one message text: the constructor fills a plain text box
 * and a counter line from the text's length, and showText hands the screen host a factory that
 * makes the dialog.
 */
#include "smsshowform.h"

#include "core/sms/smscomposer.h"
#include "core/sms/smstexts.h"
#include "ui/widgets/screenhost.h"
#include "ui/widgets/commandbutton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TsmsShowForm::TsmsShowForm(const QString &text, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("smsShowForm"));
    setWindowTitle(SmsText::ShowTitle);
    setLayoutDirection(Qt::RightToLeft);
    QAction *back = makeCommand(this, "aReturn", SmsText::Return);
    connect(back, &QAction::triggered, this, &QDialog::reject);

    m_text = new QPlainTextEdit(this);
    m_text->setPlainText(text);
    m_text->setReadOnly(true);
    // The count is the text's QString size, its number of UTF-16 units.
    m_counter = new QLabel(SmsComposer::counterText(int(text.size())), this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new CommandButton(back, this));
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_counter);
    layout->addLayout(buttons);
    resize(460, 260);
}

void TsmsShowForm::showText(const QString &text)
{
    // The lambda holds text by reference, so the screen host must call the factory before showText
    // returns.
    ScreenHost::instance().showDialog([&text](QWidget *parent) { return new TsmsShowForm(text, parent); }, false);
}
