#pragma once
#include "core/store/errors.h"
#include "core/store/uiservices.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// Shared services of every screen: statements, keys, the who/when stamp, the error log and the
// program's own message and input boxes. All values typed by a user travel as bound parameters
// ("?" placeholders in the statement text, values in order).
class TLib {
public:
    // Runs one statement; returns "True" when it has run; throws DatabaseError otherwise.
    static QString ExecSql(const QString &text, const QVariantList &params = {});
    // Opens a read query positioned before its first row; throws DatabaseError on failure.
    static QSqlQuery RunQuery(const QString &text, const QVariantList &params = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    static QVariant ScalarQuery(const QString &text, const QVariantList &params = {});

    // Largest KeyField (optionally under WhereClause) plus 1; 1 when no row matches.
    // KeyField, TableName and WhereClause are program text; values go in params.
    static qint64 NewMaxKey(const QString &keyField, const QString &tableName,
                            const QString &whereClause = {}, const QVariantList &params = {});
    // True when some row of vTable has vField equal to vValue (vValue is bound, never spliced).
    static bool CheckExistValue(const QString &vField, const QString &vTable, const QVariant &vValue);

    // The who/when stamp stored in CreateInfo and EditInfo.
    static QString UserInfo();

    // Records an error caught by a screen: logs it, shows its text (for a duplicate or a row still in
    // use, the Persian explanation instead of the database's words) and returns a Persian explanation.
    static QString ErrorRecorder(const std::exception &errorMessage, const QString &formName,
                                 const QString &formCaption, const QString &primaryText);
    // Records an error nobody caught: logs it and shows "خطا رخ داد :" with its text.
    static void ErrorRecorder(const std::exception &errorMessage);
    // The user text for a caught error (step 2 of the recorder), without logging or showing it.
    static QString ErrorUserText(const std::exception &errorMessage, const QString &primaryText);
    // The Persian explanation of a refusal by the database that the user can act on: a duplicate
    // ("<primaryText> وارد شده تکراری است.") or a row still in use ("جهت حذف ابتدا باید <primaryText>
    // را حذف کنید."); nothing for any other error.
    static std::optional<QString> RefusalText(const std::exception &errorMessage, const QString &primaryText);
    // The two forms of the log line (without the line break).
    static QString ErrorLogLine(const std::exception &e, const QString &formName, const QString &formCaption);
    static QString ErrorLogLine(const std::exception &e);
    // Appends one line to "Error.log" in the current folder; throws AppError when it cannot be written.
    static void AppendErrorLog(const QString &line);

    static bool Message(const QString &text, ZvMsgType msgType, ZvMsgButton msgButton);
    static QString MyInputBox(const QString &aCaption, const QString &aPrompt, const QString &aDefault);
    static void ShowPleaseWait();
    static void HidePleaseWait();
    static bool CheckInternetConnection();
    // Sets LocalComputerName from the operating system (at most 256 characters).
    static void ComputerName();

    // The system's long time format of the current time, as the error log and the stamp write it.
    static QString LongTimeText();
};
