#pragma once
#include "core/sms/smssendlist.h"

#include <QWidget>

class DataGrid;
class QAction;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class QTimer;
class SmsFilterPanel;

// The sent and pending message list ("پیامک های ارسالی"), embedded in the main window: two lists of
// SMSSend rows under one filter. Pending rows are approved and sent (one by one or in groups of
// 100), rejected, cleared of repeats; sent rows have their delivery checked and can be sent again.
// Both lists read their rows a page at a time as the view needs them, sort in SQL and count in SQL,
// so a list of a hundred thousand messages opens, filters and sorts at once.
class TSMSSendForm : public QWidget {
    Q_OBJECT
public:
    explicit TSMSSendForm(QWidget *parent = nullptr);

    using Kind = SmsSendList::Kind;
    DataGrid *grid(Kind kind) const { return kind == Kind::Pending ? m_pending.grid : m_sent.grid; }
    QLineEdit *searchBox(Kind kind) const { return kind == Kind::Pending ? m_pending.search : m_sent.search; }
    QProgressBar *progressBar(Kind kind) const { return kind == Kind::Pending ? m_pending.progress : m_sent.progress; }
    SmsFilterPanel *filterPanel() const { return m_filterPanel; }
    QTabWidget *tabs() const { return m_tabs; }
    // The row count of the list as filtered (the footer's number).
    qint64 listCount(Kind kind) const { return kind == Kind::Pending ? m_pending.count : m_sent.count; }
    SmsSendList::Order order(Kind kind) const { return kind == Kind::Pending ? m_pending.order : m_sent.order; }

    // "نمایش": the filter panel's filter applied to both lists.
    void applyFilter();

private:
    struct List {
        Kind kind = Kind::Pending;
        DataGrid *grid = nullptr;
        QLineEdit *search = nullptr;
        QTimer *searchDelay = nullptr;
        QProgressBar *progress = nullptr;
        SmsSendList::Order order;
        qint64 count = 0;
    };

    QWidget *makeList(List &list, const QList<QAction *> &commands);
    void reload(List &list);
    SmsSendList::Filter filterOf(const List &list) const;
    void sortList(List &list, const QString &field, Qt::SortOrder order);
    QList<qint64> selectedIds(List &list, bool *none);
    bool confirmCount(int count);
    SmsSendList::Progress progressOf(List &list);
    void doneProgress(List &list);

    void approve(bool inGroups);
    void reject();
    void removeDuplicates();
    void customSelect();
    void showMessageText(List &list);
    void exportList(List &list);
    void checkStates();
    void resend();

    SmsFilterPanel *m_filterPanel;
    SmsSendList::Filter m_filter;
    QTabWidget *m_tabs;
    List m_pending;
    List m_sent;
};
