/*
 * Provides a composer dialog with a text box, a live counter line and a wrapping panel of
 * placeholder names fetched from SmsComposer for the given part and object. The mode chooses which
 * of the two give-back commands is visible, and both route to giveBack. ask() runs the dialog
 * through ScreenHost with a sink aimed at a local optional. Double-clicking a placeholder, or
 * calling insertPlaceholder, rewrites the caret's current line through SmsComposer::insertField
 * and puts the caret where that function says.
 */
#include "smsmessageform.h"

#include "core/sms/smscomposer.h"
#include "core/sms/smstexts.h"
#include "core/store/lib.h"
#include "ui/widgets/commandbutton.h"
#include "ui/widgets/screenhost.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

TSMSMessageForm::TSMSMessageForm(const QString &partName, const QString &objectName, const QString &text,
                                 Mode mode, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SMSMessageForm"));
    setWindowTitle(SmsText::ComposerTitle);
    setLayoutDirection(Qt::RightToLeft);

    m_aRequestSend = makeCommand(this, "aRequestSend", SmsText::RequestSend);
    m_aAccept = makeCommand(this, "aAccept", SmsText::Accept);
    m_aReturn = makeCommand(this, "aReturn", SmsText::Return);
    // Only one of the two give-back commands is visible per mode. Both are connected to giveBack,
    // so they return the text in the same way.
    m_aRequestSend->setVisible(mode == Mode::Request);
    m_aAccept->setVisible(mode == Mode::Template);
    connect(m_aRequestSend, &QAction::triggered, this, &TSMSMessageForm::giveBack);
    connect(m_aAccept, &QAction::triggered, this, &TSMSMessageForm::giveBack);
    connect(m_aReturn, &QAction::triggered, this, &QDialog::reject);

    auto *caption = new QLabel(SmsText::ComposerCaption, this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("MessageText"));
    m_text->setPlainText(text);
    caption->setBuddy(m_text);
    m_counter = new QLabel(SmsComposer::initialCounterText(), this);
    m_counter->setObjectName(QStringLiteral("CounterLabel"));
    // The counter is recomputed on every textChanged signal.
    connect(m_text, &QPlainTextEdit::textChanged, this, &TSMSMessageForm::updateCounter);

    // The placeholders flow right to left and wrap from top to bottom.
    m_chips = new QListWidget(this);
    m_chips->setObjectName(QStringLiteral("Placeholders"));
    m_chips->setViewMode(QListView::ListMode);
    m_chips->setFlow(QListView::LeftToRight);
    m_chips->setWrapping(true);
    m_chips->setResizeMode(QListView::Adjust);
    m_chips->setSpacing(3);
    m_chips->setSelectionMode(QAbstractItemView::SingleSelection);
    m_chips->setStyleSheet(QStringLiteral(
        "QListWidget::item { color: #137a13; border: 1px solid #8cc68c; border-radius: 9px; padding: 2px 8px; }"
        "QListWidget::item:selected { background: #e3f3e3; }"));
    // If fetching the field names throws, the error is recorded and the panel stays empty.
    try {
        for (const QString &name : SmsComposer::fieldNames(partName, objectName))
            m_chips->addItem(name);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    // The placeholder panel is hidden when there are no names, including after a failed fetch.
    m_chips->setVisible(m_chips->count() > 0);
    connect(m_chips, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { insertPlaceholder(item->text()); });

    auto *buttons = new QHBoxLayout;
    for (QAction *a : {m_aRequestSend, m_aAccept, m_aReturn})
        buttons->addWidget(new CommandButton(a, this));
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_text, 3);
    layout->addWidget(m_counter);
    layout->addWidget(m_chips, 2);
    layout->addLayout(buttons);
    resize(580, 480);
}

std::optional<QString> TSMSMessageForm::ask(const QString &partName, const QString &objectName, const QString &text,
                                            Mode mode)
{
    std::optional<QString> result;
    ScreenHost::instance().showDialog(
        [&](QWidget *parent) -> QWidget * {
            auto *f = new TSMSMessageForm(partName, objectName, text, mode, parent);
            f->setResultSink(&result);
            return f;
        },
        false);
    return result;
}

void TSMSMessageForm::updateCounter()
{
    // The counter is built from the plain text's length in QString units (UTF-16 code units).
    m_counter->setText(SmsComposer::counterText(int(m_text->toPlainText().size())));
}

void TSMSMessageForm::insertPlaceholder(const QString &fieldName)
{
    QTextCursor cursor = m_text->textCursor();
    const QTextBlock block = cursor.block();
    // insertField receives only the caret's line and the caret's offset in it. It returns the
    // whole rewritten line and the new caret offset within that line.
    const SmsComposer::Insertion in = SmsComposer::insertField(block.text(), cursor.positionInBlock(), fieldName);
    // The edit block makes the line replacement a single undo step.
    cursor.beginEditBlock();
    // Selects from the start to the end of the block so that insertText replaces the whole line
    // with the rewritten one.
    cursor.setPosition(block.position());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(in.line);
    cursor.endEditBlock();
    // The caret is placed relative to the block's start. For example, a block starting at 40 with
    // an insertion caret of 7 leaves the caret at 47.
    cursor.setPosition(block.position() + in.caret);
    m_text->setTextCursor(cursor);
    m_text->setFocus();
}

void TSMSMessageForm::giveBack()
{
    const QString text = m_text->toPlainText();
    // An empty text is given back as nothing, exactly as if the user had pressed Return.
    if (m_sink)
        *m_sink = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    accept();
}
