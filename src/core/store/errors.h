#pragma once
#include <QString>
#include <stdexcept>

// An error of this program: a class name (as the error log records it) and a text.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &text, QString className = QStringLiteral("Exception"))
        : std::runtime_error(text.toStdString()), m_text(text), m_className(std::move(className)) {}
    const QString &text() const { return m_text; }
    const QString &className() const { return m_className; }

private:
    QString m_text;
    QString m_className;
};

// A failed statement or connection of the database layer.
class DatabaseError : public AppError {
public:
    enum class Kind { Other, Constraint, Connection };
    explicit DatabaseError(const QString &text, Kind kind = Kind::Other)
        : AppError(text, QStringLiteral("EDatabaseError")), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// Text and class name of any caught exception.
QString errorText(const std::exception &e);
QString errorClassName(const std::exception &e);
