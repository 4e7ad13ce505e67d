/*
 * Builds the program's modal dialogs and a borderless "please wait" panel on Qt widgets, and
 * WidgetUiServices passes each UI request from core code to them. Each message, question or input
 * request builds its dialog on the stack, parented to the active window, runs it with exec() and
 * turns the result into a bool, string, optional or ZvAnswer. The wait panel is built on first
 * use, parented to the main window, and then reused: showPleaseWait shows it, pleaseWaitProgress
 * updates its bar and lets windows repaint, and hidePleaseWait hides it. File, directory, link and
 * program requests go straight to Qt's static helpers.
 */
#include "dialogs.h"

#include "windowcaption.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
void centreOnScreen(QWidget *w)
{
    // adjustSize runs first so that width() and height() are the size the layout asks for. For
    // example, with an available area of 1920x1040 at (0,0) and a 400x200 box, the box's top-left
    // corner moves to (760,420).
    w->adjustSize();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, the widget stays where it is.
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}
} // namespace

ZvMessageBox::ZvMessageBox(const QString &text, ZvMsgType type, ZvMsgButton buttons, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZvMessageBox"));
    setLayoutDirection(Qt::RightToLeft);
    // CustomizeWindowHint with only WindowTitleHint gives a title bar without the default
    // title-bar buttons, and the fixed-size hint stops the frame from offering resizing.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    WindowCaption::setExact(this, WindowCaption::programTitle());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *row = new QHBoxLayout;
    // SP_CustomBase stands for "no icon". Confirmation keeps it, so that kind gets no icon label
    // in the row.
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    switch (type) {
    case ZvMsgType::Error: icon = QStyle::SP_MessageBoxCritical; break;
    case ZvMsgType::Warning: icon = QStyle::SP_MessageBoxWarning; break;
    case ZvMsgType::Information: icon = QStyle::SP_MessageBoxInformation; break;
    case ZvMsgType::Confirmation: break;
    }
    if (icon != QStyle::SP_CustomBase) {
        auto *iconLabel = new QLabel;
        iconLabel->setObjectName(QStringLiteral("icon"));
        iconLabel->setPixmap(style()->standardIcon(icon).pixmap(40, 40));
        iconLabel->setAlignment(Qt::AlignTop);
        row->addWidget(iconLabel);
    }
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("text"));
    label->setWordWrap(true);
    // The text wraps between 280 and 520 pixels wide. Together with SetFixedSize below, this sets
    // the width of the whole box.
    label->setMinimumWidth(280);
    label->setMaximumWidth(520);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(label, 1);

    auto *buttonsRow = new QHBoxLayout;
    buttonsRow->addStretch();
    if (buttons == ZvMsgButton::YesNo) {
        m_yesButton = new QPushButton(QStringLiteral("بلي"));
        m_yesButton->setObjectName(QStringLiteral("yes"));
        m_noButton = new QPushButton(QStringLiteral("خیر"));
        m_noButton->setObjectName(QStringLiteral("no"));
        m_yesButton->setDefault(true);
        m_yesButton->setAutoDefault(true);
        // m_yes is set only here, just before accept. No and Escape reject and leave it false, so
        // yesChosen is true only after an explicit yes.
        connect(m_yesButton, &QPushButton::clicked, this, [this] { m_yes = true; accept(); });
        connect(m_noButton, &QPushButton::clicked, this, &QDialog::reject);
        buttonsRow->addWidget(m_yesButton);
        buttonsRow->addWidget(m_noButton);
    } else {
        m_okButton = new QPushButton(QStringLiteral("تاييد"));
        m_okButton->setObjectName(QStringLiteral("ok"));
        m_okButton->setDefault(true);
        // The single button rejects. An Ok box never reports yes, so ending it by the button or by
        // Escape gives the same result.
        connect(m_okButton, &QPushButton::clicked, this, &QDialog::reject);
        buttonsRow->addWidget(m_okButton);
    }
    buttonsRow->addStretch();

    auto *main = new QVBoxLayout(this);
    main->addLayout(row);
    main->addSpacing(8);
    main->addLayout(buttonsRow);
    // SetFixedSize makes the dialog take its layout's size hint and stay that size. centreOnScreen
    // then places it using that size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    centreOnScreen(this);
}

ZvInputBox::ZvInputBox(const QString &caption, const QString &prompt, const QString &aDefault, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZvInputBox"));
    setLayoutDirection(Qt::RightToLeft);
    WindowCaption::setExact(this, caption);
    auto *label = new QLabel(prompt);
    label->setWordWrap(true);
    m_edit = new QLineEdit(aDefault);
    m_edit->setObjectName(QStringLiteral("edit"));
    m_edit->selectAll();
    m_edit->setMinimumWidth(300);
    auto *ok = new QPushButton(QStringLiteral("تاييد"));
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("انصراف"));
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addWidget(label);
    main->addWidget(m_edit);
    main->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    centreOnScreen(this);
}

WaitWindow::WaitWindow(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("WaitWindow"));
    setLayoutDirection(Qt::RightToLeft);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#WaitWindow { background: #fffbe6; border: 1px solid #c9b458; }"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(24, 18, 24, 18);
    for (const QString &line : {QStringLiteral("برنامه درحال پردازش اطلاعات است "),
                                QStringLiteral("لطفا تا پایان عملیات منتظر بمانید")}) {
        auto *label = new QLabel(line);
        label->setAlignment(Qt::AlignCenter);
        l->addWidget(label);
    }
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("WaitProgress"));
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_bar->setMinimumWidth(260);
    m_bar->setFixedHeight(12);
    m_bar->setVisible(false);
    l->addWidget(m_bar);
}

void WaitWindow::setProgress(int percent)
{
    // A negative value hides the bar. Values above 100 show as 100, and a negative value never
    // reaches setValue.
    const bool shown = percent >= 0;
    if (shown)
        m_bar->setValue(qMin(percent, 100));
    // Showing or hiding the bar changes the panel's height, so the panel is resized and moved back
    // around its old centre. A centre at (500,300) stays there whether the panel is 60 or 80
    // pixels high.
    if (m_bar->isVisible() != shown) {
        const QPoint centre = geometry().center();
        m_bar->setVisible(shown);
        adjustSize();
        move(centre - QPoint(width() / 2, height() / 2));
    }
}

void WaitWindow::showNow(QWidget *over)
{
    adjustSize();
    // The panel is centred over the given widget's frame. With no widget it uses the primary
    // screen's available area, and with no screen a fixed 800x600 rectangle.
    const QRect area = over ? over->frameGeometry()
                            : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                : QRect(0, 0, 800, 600));
    move(area.center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    // repaint, plus processEvents without user input, lets the panel draw at once, before the
    // caller's long action blocks the event loop.
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool WidgetUiServices::message(const QString &text, ZvMsgType type, ZvMsgButton buttons)
{
    // activeWindow may be null, which leaves the box top-level. The result is true only for a
    // YesNo box answered yes; Ok boxes always give false.
    ZvMessageBox box(text, type, buttons, QApplication::activeWindow());
    box.exec();
    return buttons == ZvMsgButton::YesNo && box.yesChosen();
}

QString WidgetUiServices::inputBox(const QString &caption, const QString &prompt, const QString &aDefault)
{
    ZvInputBox box(caption, prompt, aDefault, QApplication::activeWindow());
    // Cancelling returns aDefault unchanged, so the caller cannot tell it from accepting the
    // default. inputBoxOrCancel returns nullopt in that case instead.
    return box.exec() == QDialog::Accepted ? box.edit()->text() : aDefault;
}

std::optional<QString> WidgetUiServices::inputBoxOrCancel(const QString &caption, const QString &prompt,
                                                          const QString &aDefault)
{
    ZvInputBox box(caption, prompt, aDefault, QApplication::activeWindow());
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.edit()->text();
}

void WidgetUiServices::showPleaseWait()
{
    // m_wait is a QPointer, so it becomes null if the panel is destroyed along with its parent
    // window. The panel is then rebuilt on the next call.
    if (!m_wait)
        m_wait = new WaitWindow(m_main);
    // Hides any bar left over from an earlier run, so a new wait starts without progress.
    m_wait->setProgress(-1);
    m_wait->showNow(m_main);
}

void WidgetUiServices::pleaseWaitProgress(int percent)
{
    // Progress goes only to a panel that is shown, but pending paint events are processed on every
    // call.
    if (m_wait && m_wait->isVisible())
        m_wait->setProgress(percent);
    // The action runs on this thread: let the windows paint (user input waits until it is done).
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

ZvAnswer WidgetUiServices::questionYesNoCancel(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("YesNoCancelBox"));
    box.setLayoutDirection(Qt::RightToLeft);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("بلي"));
    box.button(QMessageBox::No)->setText(QStringLiteral("خیر"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("انصراف"));
    box.setDefaultButton(QMessageBox::Yes);
    // Escape maps to Cancel, and the default branch below turns any result other than Yes or No
    // into Cancel as well.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes: return ZvAnswer::Yes;
    case QMessageBox::No: return ZvAnswer::No;
    default: return ZvAnswer::Cancel;
    }
}

void WidgetUiServices::hidePleaseWait()
{
    // The panel is only hidden and is kept for the next showPleaseWait.
    if (m_wait)
        m_wait->hide();
}

QString WidgetUiServices::openFileName(const QString &caption, const QString &filter, const QString &dir)
{
    // Qt returns an empty string when the user cancels; the same holds for the save and directory
    // dialogs below.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, filter);
}

QString WidgetUiServices::saveFileName(const QString &caption, const QString &filter, const QString &dir)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, filter);
}

QString WidgetUiServices::directoryName(const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, dir);
}

bool WidgetUiServices::openUrl(const QUrl &url) { return QDesktopServices::openUrl(url); }

bool WidgetUiServices::startProgram(const QString &program, const QStringList &arguments)
{
    // The program is started detached and not waited for. The result says only whether it started.
    return QProcess::startDetached(program, arguments);
}
