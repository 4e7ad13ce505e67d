#pragma once
#include <QDialog>

class QAction;

// The gateway sites ("ورود به سامانه پیامک"): opens the SMS Hooshmand or the Payamak Bartar web
// site in the default browser. The addresses are the settings SMSHooshmandSiteUrl and
// SMSMelliSiteUrl.
class TSamanehForm : public QDialog {
    Q_OBJECT
public:
    explicit TSamanehForm(QWidget *parent = nullptr);
    QAction *hooshmandAction() const { return m_aHooshmand; }
    QAction *bartarAction() const { return m_aBartar; }

private:
    QAction *m_aHooshmand;
    QAction *m_aBartar;
};
