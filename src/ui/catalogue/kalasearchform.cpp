/*
 * Shows an item picker dialog over the catalogue. Each change of the name box re-runs the search
 * query. The Down key moves from the name box into the grid, and activating a row or choosing
 * "select" stores the current item in HandOver::PickedId and PickedName and then accepts. Insert
 * opens the item editor; afterwards the filter is cleared, the full list is read again, and a
 * newly saved item is selected.
 */
#include "kalasearchform.h"

#include "commandbutton.h"
#include "kalaeditform.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/cataloguetexts.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/screenhost.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

TKalaSearchForm::TKalaSearchForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KalaSearchForm"));
    setWindowTitle(KalaText::SearchTitle);
    setModal(true);
    // The picked values are reset when the dialog is built, so closing it through Return (reject)
    // leaves id 0 and an empty name.
    HandOver::PickedId = 0;
    HandOver::PickedName.clear();

    m_aSelect = makeCommand(this, "aSelect", KalaText::Select);
    m_aNew = makeCommand(this, "aNew", KalaText::NewIns);
    m_aReturn = makeCommand(this, "aReturn", KalaText::Return);
    m_aNew->setShortcut(QKeySequence(Qt::Key_Insert));
    // Insert works only while the focus is inside this dialog or its children.
    m_aNew->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_aSelect, &QAction::triggered, this, &TKalaSearchForm::choose);
    connect(m_aNew, &QAction::triggered, this, &TKalaSearchForm::newItem);
    connect(m_aReturn, &QAction::triggered, this, &QDialog::reject);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("KalaName"));
    // The filter catches the Down key in the name box; see eventFilter.
    m_name->installEventFilter(this);
    // Every edit of the text, including deletions, runs a new search.
    connect(m_name, &QLineEdit::textChanged, this, &TKalaSearchForm::search);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("KalaGrid"));
    m_grid->addColumn(QStringLiteral("KalaCode"), KalaText::SearchCodeColumn, 90);
    m_grid->addColumn(QStringLiteral("KalaName"), KalaText::SearchNameColumn, 220);
    m_grid->addColumn(QStringLiteral("KalaGroupName"), KalaText::SearchGroupColumn, 130);
    m_grid->addColumn(QStringLiteral("KalaDetails"), KalaText::DetailsColumn, 200);
    m_grid->addColumn(QStringLiteral("Number"), KalaText::StockColumn, 70, GridFormat::Integer);
    // Every keystroke lists the matches again: the grid shows the first page as soon as it is read
    // and takes the rest as the list is scrolled or the program is idle.
    m_grid->setIncrementalLoading(true);
    connect(m_grid, &DataGrid::activated, this, [this] { m_aSelect->trigger(); });

    auto *nameLine = new QHBoxLayout;
    auto *label = new QLabel(KalaText::GoodsNameLabel, this);
    label->setBuddy(m_name);
    nameLine->addWidget(label);
    nameLine->addWidget(m_name, 1);

    auto *bar = new QHBoxLayout;
    for (QAction *a : {m_aSelect, m_aNew, m_aReturn})
        bar->addWidget(new CommandButton(a, this));
    bar->addStretch(1);

    auto *top = new QVBoxLayout(this);
    top->addLayout(nameLine);
    top->addWidget(m_grid, 1);
    top->addLayout(bar);
    resize(780, 480);

    // The list is filled before the user types anything.
    search(QString());
    m_name->setFocus();
}

void TKalaSearchForm::search(const QString &text)
{
    try {
        // A failing search is logged, and the dialog stays open.
        m_grid->setQuery(KalaRepository::searchSql(), KalaRepository::searchParams(text));
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
}

bool TKalaSearchForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_name && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        m_grid->view()->setFocus();
        if (m_grid->currentRow() < 0 && !m_grid->isEmpty())
            m_grid->setCurrentRow(0);
        // The key is consumed, so the line edit never sees it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TKalaSearchForm::choose()
{
    const QVariant id = m_grid->currentValue(QStringLiteral("KalaId"));
    // An empty grid or a missing id still accepts the dialog, but with id 0 and an empty name, so
    // callers must test PickedId for 0.
    if (m_grid->isEmpty() || !id.isValid() || id.isNull()) {
        HandOver::PickedId = 0;
        HandOver::PickedName.clear();
    } else {
        HandOver::PickedId = id.toLongLong();
        HandOver::PickedName = m_grid->currentValue(QStringLiteral("KalaName")).toString();
    }
    accept();
}

void TKalaSearchForm::newItem()
{
    HandOver::IsNew = true;
    HandOver::EditId = 0;
    HandOver::NewId = 0;
    ScreenHost::instance().showDialog([](QWidget *parent) -> QWidget * { return new TKalaEditForm(parent); });
    // NewId is copied as soon as the editor returns, before the search below runs.
    const qint64 created = HandOver::NewId;
    {
        // Signals are blocked so clearing the box does not start a search; one search runs
        // explicitly below.
        const QSignalBlocker block(m_name);
        m_name->clear();
    }
    search(QString());
    // The item is selected only when the editor saved one; otherwise no row is picked out.
    if (created > 0)
        m_grid->selectRowWhere(QStringLiteral("KalaId"), created);
}
