#pragma once
#include "core/settings/appsettings.h"
#include "core/settings/privatekey.h"
#include "ui/widgets/validatededit.h"

#include <QDialog>
#include <QHash>

class PictureView;
class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

// The settings screen ("SettingForm"), a plain dialog with four pages: the company's identity, its
// logo, general options (the close-time backup question, the tax rate, the SMS gateways' server
// addresses) and the taxpayers' system (memory id, server address, private key). Each page saves
// on its own, all its settings in one transaction, and refuses while a field of it is invalid.
// The stored private key is never put into a field unless the user asks to see it.
class TSettingForm : public QDialog {
    Q_OBJECT
public:
    explicit TSettingForm(QWidget *parent = nullptr);
    ~TSettingForm() override;

    QTabWidget *pages() const { return m_pages; }
    // The field of a setting (by SettingName), nullptr for settings without a line edit.
    ValidatedEdit *edit(const QString &settingName) const { return m_edits.value(settingName); }
    ValidatedCombo *kindBox() const { return m_kind; }
    ValidatedCombo *provinceBox() const { return m_province; }
    ValidatedCombo *cityBox() const { return m_city; }
    QLabel *nationalCodeLabel() const { return m_nationalCodeLabel; }
    QCheckBox *backupBox() const { return m_noBackupQuestion; }
    PictureView *logoView() const { return m_logo; }
    QPlainTextEdit *keyBox() const { return m_keyBox; }
    QPlainTextEdit *publicKeyBox() const { return m_publicKey; }
    QLabel *keyStatusLabel() const { return m_keyStatus; }
    QLabel *fingerprintLabel() const { return m_fingerprint; }
    QAction *command(const char *name) const;

    // Leaving the screen ("بازگشت", Escape or closing) reloads the session's company logo, so that
    // a new or deleted logo takes effect at once.
    void reject() override;

private:
    QWidget *buildCompanyPage();
    QWidget *buildLogoPage();
    QWidget *buildGeneralPage();
    QWidget *buildTaxSystemPage();
    // A line edit for the setting, made from its description, with its label.
    ValidatedEdit *addEdit(const char *settingName, const QString &label);
    void load();
    void fillCities(const QString &provinceId);
    void applyKindRule();
    void showKeyState();

    // The page's values as the core stores them.
    SettingValues pageValues(SettingsPage page) const;
    // Runs the checks of the page's fields; shows why and focuses the first invalid one.
    bool pageValid(SettingsPage page);
    // Checks and stores the page; errorText replaces the program-wide report of a failure.
    bool savePage(SettingsPage page, const QString &errorText = {});

    void saveCompany();
    void loadLogo();
    void deleteLogo();
    void saveBackupOption();
    void saveTaxRate();
    void saveTaxSystem();
    void saveSmsServers();
    void replaceKey();
    void showStoredKey();
    void copyPublicKey();

    FieldChecker m_checker;
    QTabWidget *m_pages;
    QHash<QString, ValidatedEdit *> m_edits;
    QHash<QString, QString> m_captions; // field captions by SettingName, for the messages
    ValidatedCombo *m_kind;
    ValidatedCombo *m_province;
    ValidatedCombo *m_city;
    QLabel *m_nationalCodeLabel;
    QCheckBox *m_noBackupQuestion;
    PictureView *m_logo;
    QLabel *m_keyStatus;
    QLabel *m_fingerprintCaption;
    QLabel *m_fingerprint;
    QPlainTextEdit *m_keyBox;
    QLabel *m_publicKeyCaption;
    QPlainTextEdit *m_publicKey;
    QWidget *m_publicKeyRow;
    PrivateKeyInfo m_storedKey; // what is known of the stored key (never the key itself)
    bool m_keyEntered = false;  // the user typed, pasted or cleared a key in the box
    bool m_fillingKeyBox = false;
};
