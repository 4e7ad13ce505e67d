/*
 * A small dialog of three stacked buttons: two open a gateway's web site in the default browser
 * and one closes the dialog. Each address is read from the settings store at the moment its button
 * is pressed, so a changed setting takes effect without reopening the dialog.
 */
#include "samanehform.h"

#include "core/sms/smssetup.h"
#include "core/sms/smstexts.h"
#include "core/store/lib.h"
#include "core/store/settings.h"
#include "ui/widgets/commandbutton.h"

#include <QAction>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Falls back to the built-in address when the stored value is empty after trimming. A store
// failure is recorded, and then no browser opens.
void openSite(const char *setting, const char *fallback)
{
    try {
        const QString address = SettingStore::value(QLatin1String(setting), QLatin1String(fallback)).trimmed();
        UiServices::instance().openUrl(QUrl(address.isEmpty() ? QLatin1String(fallback) : address));
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
}

} // namespace

TSamanehForm::TSamanehForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SamanehForm"));
    setWindowTitle(SmsText::SitesTitle);
    setLayoutDirection(Qt::RightToLeft);
    m_aHooshmand = makeCommand(this, "aHooshmandSite", SmsText::HooshmandSite);
    m_aBartar = makeCommand(this, "aBartarSite", SmsText::BartarSite);
    QAction *back = makeCommand(this, "aReturn", SmsText::Return);
    connect(m_aHooshmand, &QAction::triggered, this,
            [] { openSite(SmsSetup::HooshmandSiteSetting, SmsSetup::HooshmandSiteDefault); });
    connect(m_aBartar, &QAction::triggered, this,
            [] { openSite(SmsSetup::BartarSiteSetting, SmsSetup::BartarSiteDefault); });
    connect(back, &QAction::triggered, this, &QDialog::reject);

    // A plain dialog has no caption: the title stands at the top.
    auto *title = new QLabel(SmsText::SitesTitle, this);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    // Each command gets a full-width button of fixed height, in the order Hooshmand, Bartar,
    // return.
    for (QAction *a : {m_aHooshmand, m_aBartar, back}) {
        CommandButton *b = new CommandButton(a, this);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumHeight(36);
        layout->addWidget(b);
    }
    resize(280, 170);
}
