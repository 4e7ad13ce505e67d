/*
 * Small helpers shared by the security screens: a heading label, a row of command buttons, a field
 * watcher, the error path to the recorder and the status label, password masking and the file
 * chooser's filter. The watcher is a child of its field and is installed as the field's event
 * filter, so it lives and dies with the field and needs no other owner.
 */
#include "securityui.h"

#include "core/store/lib.h"
#include "ui/widgets/commandbutton.h"
#include "ui/widgets/statuslabel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace SecurityUi {

namespace {

// Handles two events of one field: Insert fills in the next key, and a real focus loss schedules
// the leave check.
class FieldWatcher : public QObject {
public:
    FieldWatcher(QLineEdit *field, QString keyField, QString table, std::function<void()> onLeave)
        : QObject(field), m_field(field), m_keyField(std::move(keyField)), m_table(std::move(table)),
          m_onLeave(std::move(onLeave))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_field)
            return false;
        // Insert is swallowed even when the key lookup throws, so the field never receives the key
        // itself. Without a key field, Insert passes through to the field.
        if (event->type() == QEvent::KeyPress && !m_keyField.isEmpty()
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
            try {
                m_field->setText(QString::number(TLib::NewMaxKey(m_keyField, m_table)));
            } catch (const std::exception &e) {
                TLib::ErrorRecorder(e);
            }
            return true;
        }
        if (event->type() == QEvent::FocusOut && m_onLeave) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Losing focus to another window or to a popup does not count as leaving, so switching
            // away or opening a menu runs no check.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                // Checked once the focus has settled.
                QPointer<QLineEdit> field = m_field;
                // The check is deferred to the next pass of the event loop so that focusWidget
                // names the widget that took focus. The QPointer skips the check if the field was
                // destroyed meanwhile; a hidden field, or a button taking focus, also skips it.
                QTimer::singleShot(0, this, [this, field] {
                    if (!field || !field->isVisible() || qobject_cast<QAbstractButton *>(QApplication::focusWidget()))
                        return;
                    try {
                        m_onLeave();
                    } catch (const std::exception &e) {
                        TLib::ErrorRecorder(e);
                    }
                });
            }
        }
        return false;
    }

private:
    QLineEdit *m_field;
    QString m_keyField;
    QString m_table;
    std::function<void()> m_onLeave;
};

} // namespace

QLabel *titleLabel(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    title->setFont(f);
    return title;
}

QHBoxLayout *commandRow(QWidget *screen, std::initializer_list<QAction *> actions, QWidget *trailing)
{
    auto *row = new QHBoxLayout;
    for (QAction *a : actions) {
        auto *button = new CommandButton(a, screen);
        // A hint of the command's own (a shortcut) shows on its button.
        if (a->toolTip() != a->text())
            button->setToolTip(a->toolTip());
        row->addWidget(button);
    }
    if (trailing) {
        row->addSpacing(12);
        row->addWidget(trailing);
    }
    row->addStretch(1);
    return row;
}

void watchField(QLineEdit *field, const QString &keyField, const QString &table, std::function<void()> onLeave)
{
    // Ownership passes to the field through the QObject parent given in the watcher's constructor.
    new FieldWatcher(field, keyField, table, std::move(onLeave));
}

void recordError(QWidget *screen, QLabel *status, const std::exception &e, const QString &subject,
                 const QString &statusText)
{
    QString userText;
    try {
        userText = TLib::ErrorRecorder(e, screen->objectName(), screen->windowTitle(), subject);
    } catch (const std::exception &logError) {
        // Error.log could not be written: the error is still shown.
        TLib::ErrorRecorder(logError);
        // The fallback text is built from the exception and subject alone, without the screen's
        // name and title.
        userText = TLib::ErrorUserText(e, subject);
    }
    if (status)
        InformationLabel::showFor(status, statusText.isEmpty() ? userText : statusText, 3000, InformationLabel::Red);
}

void makePasswordField(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setLayoutDirection(Qt::LeftToRight);
}

QString fileFilter(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Pairs are read two at a time, and a trailing caption without a pattern is dropped. For
    // example, "Pictures|*.png;*.jpg" gives "Pictures (*.png *.jpg)", while "All (*.*)|*.*" stays
    // "All (*.*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(QLatin1Char(';')).join(QLatin1Char(' '));
        // A caption that already names its patterns is kept as it is.
        filters << (parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace SecurityUi
