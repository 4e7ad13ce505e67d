#pragma once
#include "ui/widgets/validatededit.h"

#include <QDialog>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;

// The line editor ("ثبت و ویرایش خطوط ارسال پیامک"): number, gateway user name, password (masked),
// provider, state and the hidden gateway code, with three checks (internet, web service, credit).
// A line marked "فعال" keeps its number, user name, password and gateway code locked and its checks
// disabled until it is switched to "غیر فعال". "ذخیره" stores the line and keeps the dialog open.
class TSMSLineEditForm : public QDialog {
    Q_OBJECT
public:
    // Edits the stored line, or a new one when line is empty.
    explicit TSMSLineEditForm(std::optional<qint64> line, QWidget *parent = nullptr);

    ValidatedEdit *numberEdit() const { return m_number; }
    QLineEdit *userEdit() const { return m_user; }
    QLineEdit *passwordEdit() const { return m_password; }
    QComboBox *providerBox() const { return m_provider; }
    QComboBox *stateBox() const { return m_state; }
    QComboBox *gatewayCodeBox() const { return m_code; }
    QLabel *internetLabel() const { return m_internetState; }
    QLabel *webServiceLabel() const { return m_webState; }
    QLabel *creditLabel() const { return m_creditState; }
    QAction *saveAction() const { return m_aSave; }
    QAction *checkInternetAction() const { return m_aCheckInternet; }
    QAction *checkWebServiceAction() const { return m_aCheckWebService; }
    QAction *checkCreditAction() const { return m_aCheckMojody; }

private:
    void applyState();
    bool store();
    void save();
    void checkInternet();
    void checkWebService();
    void checkCredit();
    QString creditOfTypedLine();

    FieldChecker m_checker;
    std::optional<qint64> m_stored; // the line as it is stored now
    ValidatedEdit *m_number;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QComboBox *m_provider;
    QComboBox *m_state;
    QComboBox *m_code;
    QLabel *m_internetState;
    QLabel *m_webState;
    QLabel *m_creditState;
    QAction *m_aSave;
    QAction *m_aReturn;
    QAction *m_aCheckInternet;
    QAction *m_aCheckWebService;
    QAction *m_aCheckMojody;
};
