#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The set-up of text messaging: sending lines, who may use them, the automatic templates, and the
// single test message. Every value reaches SQL as a bound parameter; errors are DatabaseError.
namespace SmsSetup {

// ---- lines
struct LineRecord {
    qint64 line = 0; // the sender number, the row's key
    QString user;    // gateway user name (the token for Pishgaman Rayan)
    QString password;
    QString dargah = QStringLiteral("1000"); // gateway code
    QString provider;                        // SMSSamanehId
    bool active = true;
};
// The gateway codes a line editor offers; a stored code outside them shows as the first.
QStringList gatewayCodes();
// SMSLine, SMSUser, SMSActive of every line, by number.
QString linesSql();
std::optional<LineRecord> line(qint64 number);
// Stores the line: a new row, or the row that had the number `original` (which may change its
// number). A line edited here is never a GSM line.
void saveLine(const LineRecord &record, std::optional<qint64> original);
// A line an automatic template sends on cannot be deleted.
bool lineInUse(qint64 number);
// Deletes the line (its permission rows stay); false, and nothing deleted, while a template uses it.
bool deleteLine(qint64 number);
// Every line number, in order.
QList<qint64> lineNumbers();
// The gateway's GSM flag of a line; false for a line that does not exist.
bool isGsmLine(qint64 number);

struct Provider {
    QString id;   // SMSSamanehId
    QString name; // SMSSamanehName
};
QList<Provider> providers();

// ---- who may use a line
struct UserEntry {
    int id = 0;
    QString displayName; // Name, one space, Family
};
// Every user, ordered by family name (the permission editor).
QList<UserEntry> usersByFamily();
// Every user's display name, ordered by Name then Family (the message list's filters).
QStringList userNamesByName();
// UserId, user display name, SMSLine, AllowSend and its text ("PermitText") of every permission row.
QString securitySql();
std::optional<bool> allowSendOf(int userId, qint64 line);
// Stores a permission row: new, or the row of (originalUser, originalLine).
void saveSecurity(int userId, qint64 line, bool allowSend, std::optional<QPair<int, qint64>> original);
void deleteSecurity(int userId, qint64 line);
// The active lines on which the current user may send directly, by number; `anyRow` tells whether
// the user has such a permission row at all (on an active line or not).
QList<qint64> directSendLines(bool *anyRow = nullptr);

// ---- automatic templates
// SMSAutoId, Cmnt, Message, SMSLine, Active and the state text ("StateText") of every template.
QString templatesSql();
struct Template {
    qint64 id = 0;
    QString partName, objectName, message;
    qint64 line = 0;
    bool active = false;
};
std::optional<Template> autoTemplate(qint64 id);
void flipTemplate(qint64 id);
void setTemplateMessage(qint64 id, const QString &message);
void setTemplateLine(qint64 id, qint64 line);

// The web sites of the two gateway providers: settings, with the delivered addresses as fallback.
inline constexpr const char *HooshmandSiteSetting = "SMSHooshmandSiteUrl";
inline constexpr const char *HooshmandSiteDefault = "https://smshooshmand.com";
inline constexpr const char *BartarSiteSetting = "SMSMelliSiteUrl";
inline constexpr const char *BartarSiteDefault = "https://payamakbartar.ir";

// "موجودی: <credit> ریال"
QString creditText(const QString &credit);

} // namespace SmsSetup
