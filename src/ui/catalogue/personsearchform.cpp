/*
 * Runs the modal customer picker. Every change of the search box re-queries the grid with
 * PersonRepository's search SQL, and choosing a row writes its id and name to HandOver before
 * accepting. Construction clears HandOver::PickedId and PickedName first, so any other way of
 * closing leaves them 0 and empty. An event filter on the search box sends Down to the grid. The
 * new-customer command opens the customer editor and then reloads the list around the person just
 * created.
 */
#include "personsearchform.h"

#include "personeditform.h"
#include "core/catalogue/person.h"
#include "core/catalogue/persontexts.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "ui/widgets/commandbutton.h"
#include "ui/widgets/datagrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

TPersonSearchForm::TPersonSearchForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PersonSearchForm"));
    setWindowTitle(PersonText::PickerTitle);
    setModal(true);
    HandOver::PickedId = 0;
    HandOver::PickedName.clear();

    m_aSelect = makeCommand(this, "aSelect", PersonText::Select);
    m_aNew = makeCommand(this, "aNew", PersonText::NewIns);
    m_aReturn = makeCommand(this, "aReturn", PersonText::Return);
    m_aNew->setShortcut(QKeySequence(Qt::Key_Insert));
    // WidgetWithChildrenShortcut makes Insert act only while the focus is inside this dialog.
    m_aNew->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_aSelect, &QAction::triggered, this, &TPersonSearchForm::choose);
    connect(m_aNew, &QAction::triggered, this, &TPersonSearchForm::newPerson);
    // Return simply rejects, and HandOver keeps the values cleared by the constructor.
    connect(m_aReturn, &QAction::triggered, this, &QDialog::reject);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("SearchBox"));
    m_search->setPlaceholderText(PersonText::PickerHint);
    m_search->setClearButtonEnabled(true);
    // The filter intercepts Down in the box; see eventFilter.
    m_search->installEventFilter(this);
    // textChanged fires on every keystroke and on clearing, so each edit re-runs the search.
    connect(m_search, &QLineEdit::textChanged, this, &TPersonSearchForm::search);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("PersonGrid"));
    m_grid->addColumn(QStringLiteral("PersonId"), PersonText::PickerIdColumn, 70, GridFormat::Integer);
    m_grid->addColumn(QStringLiteral("NationalCode"), PersonText::NationalCodeColumn, 110);
    m_grid->addColumn(QStringLiteral("PersonFullName"), PersonText::PickerNameColumn, 260);
    m_grid->addColumn(QStringLiteral("PersonGroupName"), PersonText::PickerGroupColumn, 80);
    m_grid->addColumn(QStringLiteral("Active"), PersonText::ActiveColumn, 80, GridFormat::Flag);
    m_grid->setFlagTexts(QStringLiteral("Active"), PersonText::Active, PersonText::Inactive);
    // Every keystroke lists the matches again: the first page shows as soon as it is read, the
    // rest follows as the list is scrolled or the program is idle.
    m_grid->setIncrementalLoading(true);
    // Activating a row goes through the select action, exactly like pressing its button.
    connect(m_grid, &DataGrid::activated, this, [this] { m_aSelect->trigger(); });

    auto *bar = new QHBoxLayout;
    for (QAction *a : {m_aSelect, m_aNew, m_aReturn})
        bar->addWidget(new CommandButton(a, this));
    bar->addStretch(1);

    auto *top = new QVBoxLayout(this);
    top->addWidget(m_search);
    top->addWidget(m_grid, 1);
    top->addLayout(bar);
    resize(700, 480);

    // Empty text lists everyone before the user types anything.
    search(QString());
    m_search->setFocus();
}

void TPersonSearchForm::search(const QString &text)
{
    try {
        // The SQL text is fixed; only the parameters come from the typed text. A failure is
        // recorded instead of thrown out of the textChanged slot.
        m_grid->setQuery(PersonRepository::searchSql(), PersonRepository::searchParams(text));
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
}

bool TPersonSearchForm::eventFilter(QObject *watched, QEvent *event)
{
    // Down in the search box moves focus to the grid. If nothing is current yet but rows exist, it
    // makes row 0 current. The key is consumed, so the box never sees it.
    if (watched == m_search && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        m_grid->view()->setFocus();
        if (m_grid->currentRow() < 0 && !m_grid->isEmpty())
            m_grid->setCurrentRow(0);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPersonSearchForm::choose()
{
    const QVariant id = m_grid->currentValue(QStringLiteral("PersonId"));
    // A missing id gives the empty pick, whether from an empty grid, no current row or a null
    // value. The dialog is accepted either way, so callers must check PickedId, not just the
    // result.
    if (m_grid->isEmpty() || !id.isValid() || id.isNull()) {
        HandOver::PickedId = 0;
        HandOver::PickedName.clear();
    } else {
        HandOver::PickedId = id.toLongLong();
        HandOver::PickedName = m_grid->currentValue(QStringLiteral("PersonFullName")).toString();
    }
    accept();
}

void TPersonSearchForm::newPerson()
{
    const qint64 created = TPersonEditForm::openNew();
    {
        // Blocking signals stops clear() from firing a search. The single search below runs with
        // empty text instead.
        const QSignalBlocker block(m_search);
        m_search->clear();
    }
    search(QString());
    // Focus goes to the new person's row if one was created and found in the refreshed list.
    // Otherwise it goes back to the search box.
    if (created > 0 && m_grid->selectRowWhere(QStringLiteral("PersonId"), created))
        m_grid->view()->setFocus();
    else
        m_search->setFocus();
}
