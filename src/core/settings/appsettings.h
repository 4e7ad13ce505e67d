#pragma once
#include "core/store/validation.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

// The company and application settings: rows of the Setting table that the settings screen edits.
// Every setting is described once, in AppSettings::definitions(): its row, the page that stores it,
// its edit kind and the form it must have. The screen builds its fields from these descriptions and
// stores a page through save(), so a new setting is one more description and one more field.

namespace SettingName {
inline constexpr const char *FullName = "cFullName";
inline constexpr const char *PersonGroup = "cPersonGroup";
inline constexpr const char *NationalCode = "cNationalCode";
inline constexpr const char *SabtNo = "cSabtNo";
inline constexpr const char *EconomicCode = "cCodeEghtesadi";
inline constexpr const char *Mobile = "cMobile";
inline constexpr const char *Phone = "cPhone";
inline constexpr const char *CardNo = "CartNo";
inline constexpr const char *Address = "cAddress";
inline constexpr const char *PostalCode = "cCodePosti";
inline constexpr const char *Province = "cOstan";
inline constexpr const char *City = "cCity";
inline constexpr const char *ShowBackupQuestion = "ShowGetBackupDialog";
inline constexpr const char *TaxValue = "TaxValue";
inline constexpr const char *MemoryId = "ShenaseYekta";
inline constexpr const char *PrivateKey = "PrivateKey";
inline constexpr const char *CompanyLogo = "CompanyLogo";
} // namespace SettingName

// The parts of the settings screen that store settings, each with its own save command.
enum class SettingsPage {
    Company,    // company identity
    General,    // the close-time backup question
    TaxRate,    // the VAT percentage
    TaxSystem,  // the taxpayers' system: memory id, private key, server address
    SmsServers, // the SMS gateways' server addresses
};

// Values of a page by SettingName. A setting missing from the map is not stored.
using SettingValues = QHash<QString, QString>;

struct SettingDef {
    QString name; // SettingName
    SettingsPage page;
    ZvEditType kind = ZvEditType::AllText; // the field's edit kind and its check
    bool required = false;
    // The form the text must have besides its kind's check: an empty result or the Persian reason.
    // Given the page's values for rules that depend on another field.
    std::function<QString(const QString &text, const SettingValues &page)> rule;
    // The text as stored (e.g. a rate written in Latin digits); the text itself when not set.
    std::function<QString(const QString &text)> normalise;
    // Whether the setting is stored (and checked) for these page values; always when not set.
    std::function<bool(const SettingValues &page)> storedWhen;
};

// A field that stops a save, and why.
struct SettingProblem {
    QString name;
    QString reason;
};

// An entry of the province and city lists.
struct SettingChoice {
    QString id;
    QString name;
};

class AppSettings {
public:
    // Every setting the screen stores, each page's in the order it stores them.
    static const QList<SettingDef> &definitions();
    static const SettingDef *definition(const QString &name);
    static QStringList pageSettings(SettingsPage page);

    // Every row of the Setting table by name.
    static SettingValues readAll();

    // The reason a text is refused for the setting (empty: it may be stored), for these page values.
    static QString problem(const SettingDef &def, const QString &text, const SettingValues &page);
    // The page's settings that stop a save, in page order.
    static QList<SettingProblem> check(SettingsPage page, const SettingValues &values);
    // Stores the page's settings present in values (normalised, in page order) in one transaction.
    // Throws AppError with the reasons when check() finds problems (nothing is stored), or the
    // database's error (nothing is stored).
    static void save(SettingsPage page, const SettingValues &values);
    // Stores the rows in one transaction: an existing row is updated, a missing one is added.
    static void store(const QList<QPair<QString, QString>> &rows);

    // The close-time backup question: the check box "do not ask" is stored as "0", asking as "1";
    // any stored value other than "0" asks.
    static QString backupQuestionValue(bool dontAsk);
    static bool dontAskBackup(const QString &stored);

    // Provinces, and the cities of a province, by name in Persian alphabetical order.
    static QList<SettingChoice> provinces();
    static QList<SettingChoice> cities(const QString &provinceId);

    // The company logo: the stored picture, or the placeholder (errors shown as LoadPic shows them).
    static QImage loadLogo();
    // Stores the picture as the logo (an empty picture stores zero bytes); false when not stored.
    static bool storeLogo(const QImage &picture);
    // The file read as a JPEG picture; a null image when it is not a readable JPEG.
    static QImage readJpeg(const QString &path);
};

// Form checks of the identifiers the tax system receives. Digits may be Latin, Persian or
// Arabic-Indic.
namespace SettingForms {
// The 11-digit national id of a legal person with its check digit.
bool isLegalNationalId(const QString &text);
// The 10-digit national code of a person with its check digit.
bool isNationalCode(const QString &text);
// An economic code: 11, 12 or 14 digits.
bool isEconomicCode(const QString &text);
// The tax memory id: six Latin letters or digits (letters compared without regard to case).
bool isMemoryId(const QString &text);
// A whole or decimal percentage from 0 to 100 ("." "٫" or "/" before the decimals), in its stored
// form ("9.5", "10"); empty when the text is not such a rate.
QString taxRate(const QString &text);
// An absolute http or https address with a host.
bool isServerAddress(const QString &text);
} // namespace SettingForms
