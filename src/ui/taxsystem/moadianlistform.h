#pragma once
#include "core/taxsystem/moadianqueue.h"

#include <QWidget>
#include <array>
#include <memory>

class DataGrid;
class QAction;
class QMenu;
class QTabWidget;

// The taxpayers' system queue ("مودیان"), embedded in the main window: five tabs by state
// ("ارسال نشده", "ارسال شده", "خطا", "تایید شده", "همه"), each a list with a check box per row, and
// the commands each tab offers: send, status inquiry, delete, the referenced invoice's number, and
// the menus of state, invoice type and invoice subject. The settings of the tax system are read
// when the screen opens. Commands are the named actions aSend, aInquiry, aDelete,
// aReferenceChange, aStateChange, aBillTypeChange, aBillSubjectChange and aReturn.
class TMoadianListForm : public QWidget {
    Q_OBJECT
public:
    explicit TMoadianListForm(QWidget *parent = nullptr);
    ~TMoadianListForm() override;

    QTabWidget *tabs() const { return m_tabs; }
    DataGrid *grid(QueueTab tab) const { return m_grids[static_cast<std::size_t>(tab)]; }
    QueueTab currentTab() const;
    void setCurrentTab(QueueTab tab);
    QAction *command(const char *name) const;
    // The menu of "تغییر وضعیت", "تغییر نوع صورتحساب" or "تغییر موضوع صورتحساب" on a tab (nullptr
    // where the tab has none); its items carry the value they set as data.
    QMenu *stateMenu(QueueTab tab) const { return m_stateMenus[static_cast<std::size_t>(tab)]; }
    QMenu *billTypeMenu(QueueTab tab) const { return m_typeMenus[static_cast<std::size_t>(tab)]; }
    QMenu *billSubjectMenu(QueueTab tab) const { return m_subjectMenus[static_cast<std::size_t>(tab)]; }

    // Reads the five lists again / the one list.
    void refreshAll();
    void refreshTab(QueueTab tab);

    // Replaces how the progress window is shown (nullptr: through the screen host).
    void setProgressRunner(QueueProgressRunner *runner) { m_runner = runner; }

private:
    static constexpr std::size_t TabCount = 5;

    QWidget *makePage(QueueTab tab);
    DataGrid *makeGrid(QueueTab tab, QWidget *parent);
    QMenu *makeMenu(QWidget *parent, const char *name, const QList<int> &values,
                    const std::function<QString(int)> &caption, const std::function<void(int)> &choose);
    QList<qint64> checkedIds() const;
    qint64 currentId() const;
    void apply(QueueRefresh refresh);
    QueueProgressRunner &runner();

    void sendSelected();
    void inquireSelected();
    void deleteSelected();
    void changeReference();
    void changeState(int target);
    void changeBillType(int billType);
    void changeBillSubject(int billSubject);
    void goHome();

    QTabWidget *m_tabs;
    std::array<DataGrid *, TabCount> m_grids{};
    std::array<QMenu *, TabCount> m_stateMenus{};
    std::array<QMenu *, TabCount> m_typeMenus{};
    std::array<QMenu *, TabCount> m_subjectMenus{};
    QAction *m_aSend;
    QAction *m_aInquiry;
    QAction *m_aDelete;
    QAction *m_aReference;
    QAction *m_aState;
    QAction *m_aBillType;
    QAction *m_aBillSubject;
    QAction *m_aReturn;
    std::unique_ptr<TaxQueueTransport> m_transport;
    std::unique_ptr<QueueProgressRunner> m_dialogRunner;
    QueueProgressRunner *m_runner = nullptr;
};
