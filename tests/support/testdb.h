#pragma once
#include <QTemporaryDir>
#include <QString>

// A fresh database made from the real creation script in a temporary folder, opened as the shared
// connection for the lifetime of the object. The session values are reset to "nobody logged in",
// with TodayShamsi fixed to 1405/09/22.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    // Logs in the delivered administrator (user 1, group 1) in the session values.
    void loginAdmin();

private:
    QTemporaryDir m_dir;
    QString m_path;
};
