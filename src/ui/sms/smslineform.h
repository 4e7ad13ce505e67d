#pragma once
#include <QWidget>

class DataGrid;
class QAction;

// Lines and line permissions ("تنظیمات خطوط "), embedded in the main window: the sending lines
// with new, edit and delete, and who may use which line, with new, edit and delete.
class TSMSLineForm : public QWidget {
    Q_OBJECT
public:
    explicit TSMSLineForm(QWidget *parent = nullptr);

    DataGrid *lineGrid() const { return m_lines; }
    DataGrid *securityGrid() const { return m_security; }
    void reloadLines();
    void reloadSecurity();

private:
    void editLine(bool isNew);
    void deleteLine();
    void editSecurity(bool isNew);
    void deleteSecurity();

    DataGrid *m_lines;
    DataGrid *m_security;
};
