/*
 * Builds the two help-menu about dialogs on one shared base. The base gives a white,
 * right-to-left, fixed-size window whose title bar keeps only its close button, and it closes
 * (accepts) on a mouse press on the dialog itself or on any child passed to closeOnClick.
 * AboutSoftwareForm stacks the emblem, title, version and edition in one column. AboutForm puts
 * the emblem and a banner above a read-only text that is sized to show all of its content without
 * scrolling. Each form builds its layout first and then fixes the dialog to that layout's size.
 */
#include "aboutdialogs.h"

#include "apptexts.h"
#include "artwork.h"

#include "core/app/appinfo.h"
#include "core/store/session.h"

#include <QHBoxLayout>
#include <QtMath>
#include <QLabel>
#include <QMouseEvent>
#include <QTextEdit>
#include <QVBoxLayout>

// CustomizeWindowHint turns off the default title-bar buttons, so only the title and close button
// named after it come back.
AboutDialogBase::AboutDialogBase(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setLayoutDirection(Qt::RightToLeft);
    // Without autoFillBackground the white Window colour set below would not be painted behind the
    // children.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

// Presses that a child keeps for itself never get here, so such children must go through
// closeOnClick.
void AboutDialogBase::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    accept();
}

void AboutDialogBase::closeOnClick(QWidget *child) { child->installEventFilter(this); }

bool AboutDialogBase::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the press, so the child never acts on it (for the text, no cursor or
    // selection) before the dialog closes.
    if (event->type() == QEvent::MouseButtonPress) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

AboutSoftwareForm::AboutSoftwareForm(QWidget *parent) : AboutDialogBase(parent)
{
    setObjectName(QStringLiteral("AboutSoftwareForm"));
    setWindowTitle(AppText::AboutSoftwareCmd);

    auto *picture = new QLabel;
    picture->setPixmap(AppArt::emblem(120));
    picture->setAlignment(Qt::AlignCenter);

    auto *title = new QLabel(AppInfo::ProgramTitle);
    title->setObjectName(QStringLiteral("ProgramTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont tf = title->font();
    tf.setPointSize(tf.pointSize() + 6);
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color: #164e63;"));

    auto *version = new QLabel(AppText::AboutVersionPrefix + Session::AppVersion);
    version->setObjectName(QStringLiteral("VersionLabel"));
    version->setAlignment(Qt::AlignCenter);
    // The line is a Latin prefix followed by the version, so it is laid out left to right even
    // though the dialog is right to left.
    version->setLayoutDirection(Qt::LeftToRight);

    auto *product = new QLabel(AppInfo::ProductNameText + AppText::AboutEditionSep + AppInfo::EditionLabel);
    product->setObjectName(QStringLiteral("ProductLabel"));
    product->setAlignment(Qt::AlignCenter);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(40, 24, 40, 24);
    l->setSpacing(12);
    for (QLabel *w : {picture, title, version, product})
        l->addWidget(w);
    // layout() is l here; SetFixedSize pins the dialog to the layout's size hint, so it cannot be
    // resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

AboutForm::AboutForm(QWidget *parent) : AboutDialogBase(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(AppText::AboutCmd);

    auto *picture1 = new QLabel;
    picture1->setPixmap(AppArt::emblem(88));
    auto *picture2 = new QLabel;
    picture2->setPixmap(AppArt::banner(QSize(200, 88)));

    auto *text = new QTextEdit;
    text->setObjectName(QStringLiteral("MakerText"));
    text->setReadOnly(true);
    text->setPlainText(QStringLiteral(
        "گروه نرم افزاری زاروویند سازنده نرم افزارهای کاربردی برای کسب و کارهای کوچک است.\n\n"
        "محصولات:\n"
        "  • نرم افزار مدیریت فاکتور و ارسال به سامانه مودیان\n"
        "  • نرم افزار یکپارچه مدیریت مددجویان\n"
        "  • سامانه ارسال پیامک به مشتریان\n\n"
        "نشانی پستی، شماره تلفن و راه های ارتباط با پشتیبانی در وب سایت زاروویند آمده است."));
    text->setFixedWidth(440);
    // The text width must be set before the height is read below, because the height depends on
    // how the text wraps; e.g. with a frame of 1 the text wraps at 440 - 2 - 8 = 430.
    text->document()->setTextWidth(text->width() - 2 * text->frameWidth() - 8);
    // The height is the wrapped document's height rounded up plus both frames and the same 8
    // spare, so every line shows with the scroll bar turned off.
    text->setFixedHeight(qCeil(text->document()->size().height()) + 2 * text->frameWidth() + 8);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport, not the QTextEdit itself, receives the mouse presses, so that is the widget
    // that gets the filter.
    closeOnClick(text->viewport());

    auto *pictures = new QHBoxLayout;
    pictures->addWidget(picture1);
    // The stretch pushes the two pictures to opposite edges; with right-to-left layout the emblem
    // sits on the right.
    pictures->addStretch();
    pictures->addWidget(picture2);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(20, 20, 20, 20);
    l->addLayout(pictures);
    l->addWidget(text);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}
