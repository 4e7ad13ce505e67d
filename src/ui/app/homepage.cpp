/*
 * Builds the home page as one centred column: emblem, title, company logo, edition line and
 * company name, with stretches above and below that keep it in the vertical middle. The logo and
 * company name are read from Session once, in the constructor, so later changes show only on a
 * page built afterwards.
 */
#include "homepage.h"

#include "apptexts.h"
#include "artwork.h"

#include "core/app/appinfo.h"
#include "core/store/session.h"

#include <QLabel>
#include <QVBoxLayout>

MainMenuForm::MainMenuForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainMenuForm"));
    setWindowTitle(AppText::HomeCaption);
    setLayoutDirection(Qt::RightToLeft);

    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(AppArt::emblem(150));
    picture->setAlignment(Qt::AlignCenter);

    auto *title = new QLabel(AppText::HomeTitle);
    title->setObjectName(QStringLiteral("TitleLabel"));
    title->setAlignment(Qt::AlignCenter);
    QFont tf = title->font();
    tf.setPointSize(tf.pointSize() + 10);
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color: #164e63;"));

    auto *logo = new QLabel;
    logo->setObjectName(QStringLiteral("LogoImage"));
    logo->setAlignment(Qt::AlignCenter);
    // A null image leaves the logo label empty, but it keeps its place in the column. Otherwise
    // the image is fitted within 180×120 keeping its proportions; e.g. 600×300 becomes 180×90.
    if (!Session::CompanyLogoImage.isNull())
        logo->setPixmap(QPixmap::fromImage(Session::CompanyLogoImage.scaled(
            QSize(180, 120), Qt::KeepAspectRatio, Qt::SmoothTransformation)));

    auto *edition = new QLabel(AppText::HomeEditionPrefix + AppInfo::EditionLabel);
    edition->setObjectName(QStringLiteral("EditionLabel"));
    edition->setAlignment(Qt::AlignCenter);
    QFont ef = edition->font();
    ef.setPointSize(ef.pointSize() + 3);
    edition->setFont(ef);

    auto *company = new QLabel(Session::CompanyFullName);
    company->setObjectName(QStringLiteral("CompanyLabel"));
    company->setAlignment(Qt::AlignCenter);
    QFont cf = company->font();
    cf.setPointSize(cf.pointSize() + 5);
    cf.setBold(true);
    company->setFont(cf);

    auto *l = new QVBoxLayout(this);
    l->addStretch();
    // The casts give the initializer list a single element type, QWidget*.
    for (QWidget *w : {static_cast<QWidget *>(picture), static_cast<QWidget *>(title), static_cast<QWidget *>(logo),
                       static_cast<QWidget *>(edition), static_cast<QWidget *>(company)})
        l->addWidget(w, 0, Qt::AlignHCenter);
    // Spacing set after the widgets are added still applies, because the layout uses it whenever
    // it arranges them.
    l->setSpacing(14);
    l->addStretch();
}
