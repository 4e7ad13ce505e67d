#pragma once
#include <QWidget>

class DataGrid;
class QAction;

// The automatic templates ("پیامک های اتوماتیک"), embedded in the main window: each event's
// message, its line and whether it is active. The state flips, the text is edited in the composer
// (template mode) and the line is chosen in the line chooser.
class TSMSAutoForm : public QWidget {
    Q_OBJECT
public:
    explicit TSMSAutoForm(QWidget *parent = nullptr);
    DataGrid *grid() const { return m_grid; }
    void reload();

private:
    void flipState();
    void editText();
    void changeLine();
    qint64 currentId() const;

    DataGrid *m_grid;
};
