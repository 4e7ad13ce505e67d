/*
 * Builds the embedded customer list: a row of filter fields above a DataGrid, and command actions
 * for search, new, edit, delete, active toggle, group SMS and going home. The fields feed
 * filter(), which PersonRepository turns into the SQL and parameters that search() hands to the
 * grid. The grid's current row supplies the PersonId used by the edit, delete and toggle commands.
 * After each change, reload() refreshes the grid and can select a given PersonId. The constructor
 * calls search() last, so the list is filled as soon as the form exists.
 */
#include "personlistform.h"

#include "personeditform.h"
#include "core/catalogue/persontexts.h"
#include "core/store/lib.h"
#include "ui/sms/smsgrouprequest.h"
#include "ui/widgets/commandbutton.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/screenhost.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Reads a combo box's current item data as an optional integer. The blank first item, added with
// an invalid QVariant, gives nullopt, meaning no restriction. The Inactive item gives 0, not
// nullopt.
std::optional<qint64> chosenValue(const QComboBox *box)
{
    const QVariant v = box->currentData();
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}
} // namespace

TPersonListForm::TPersonListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PersonListForm"));
    setWindowTitle(PersonText::ListTitle);
    // Closing the form also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);

    // The actions are created first because the buttons, the Enter handlers and the grid's
    // activation all route through them.
    m_aSearch = makeCommand(this, "aSearch", PersonText::Search);
    m_aNew = makeCommand(this, "aNew", PersonText::New);
    m_aEdit = makeCommand(this, "aEdit", PersonText::Edit);
    m_aDelete = makeCommand(this, "aDelete", PersonText::Delete);
    m_aStateChange = makeCommand(this, "aStateChange", PersonText::StateChange);
    m_aSendSMS = makeCommand(this, "aSendSMS", PersonText::SendSms);
    m_aReturn = makeCommand(this, "aReturn", PersonText::Return);
    connect(m_aSearch, &QAction::triggered, this, &TPersonListForm::search);
    connect(m_aNew, &QAction::triggered, this, &TPersonListForm::newPerson);
    connect(m_aEdit, &QAction::triggered, this, &TPersonListForm::editPerson);
    connect(m_aDelete, &QAction::triggered, this, &TPersonListForm::deletePerson);
    connect(m_aStateChange, &QAction::triggered, this, &TPersonListForm::toggleActive);
    connect(m_aSendSMS, &QAction::triggered, this, &TPersonListForm::sendSms);
    connect(m_aReturn, &QAction::triggered, this, [] { ScreenHost::instance().showHome(); });

    // ---- filter line
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("NationalCodeFilter"));
    // The maximum lengths come from the Persons field sizes, so a typed filter cannot be longer
    // than the stored value it is matched against.
    m_code->setMaxLength(Persons::NationalCodeLength);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("NameFilter"));
    m_name->setMaxLength(Persons::FullNameLength);
    m_phone = new QLineEdit(this);
    m_phone->setObjectName(QStringLiteral("PhoneFilter"));
    m_phone->setMaxLength(Persons::PhoneLength);
    // National code and phone are laid out left-to-right and left-aligned, whatever the form's own
    // layout direction.
    for (QLineEdit *e : {m_code, m_phone}) {
        e->setLayoutDirection(Qt::LeftToRight);
        e->setAlignment(Qt::AlignLeft);
    }
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("TypeFilter"));
    // The empty first item carries an invalid QVariant, which chosenValue maps to no type filter.
    m_type->addItem(QString(), QVariant());
    m_type->addItem(PersonText::Natural, Persons::NaturalPerson);
    m_type->addItem(PersonText::Legal, Persons::LegalEntity);
    m_active = new QComboBox(this);
    m_active->setObjectName(QStringLiteral("ActiveFilter"));
    m_active->addItem(QString(), QVariant());
    // Active and Inactive carry 1 and 0, which reach PersonFilter::active through chosenValue.
    m_active->addItem(PersonText::Active, 1);
    m_active->addItem(PersonText::Inactive, 0);
    for (QComboBox *c : {m_type, m_active})
        c->setMinimumWidth(90);
    // Enter in a filter field searches.
    for (QLineEdit *e : {m_code, m_name, m_phone})
        connect(e, &QLineEdit::returnPressed, m_aSearch, &QAction::trigger);

    auto *filters = new QHBoxLayout;
    // Adds a caption label as the buddy of its field, so the label's mnemonic focuses the field.
    // Then adds the field with its stretch factor and an 8-pixel gap. The name gets stretch 2, and
    // the combos get 0 so they keep their natural width.
    const auto addFilter = [&](const QString &caption, QWidget *field, int stretch) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        filters->addWidget(label);
        filters->addWidget(field, stretch);
        filters->addSpacing(8);
    };
    addFilter(PersonText::FilterNationalCodeLabel, m_code, 1);
    addFilter(PersonText::FullNameLabel, m_name, 2);
    addFilter(PersonText::FilterPhoneLabel, m_phone, 1);
    addFilter(PersonText::TypeLabel, m_type, 0);
    addFilter(PersonText::FilterActiveLabel, m_active, 0);
    filters->addWidget(new CommandButton(m_aSearch, this));

    // ---- grid
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("PersonGrid"));
    // Each column binds a result field name to a caption and a pixel width. The field names must
    // match the columns of the SQL built by PersonRepository::listStatement.
    m_grid->addColumn(QStringLiteral("PersonFullName"), PersonText::NameColumn, 210);
    m_grid->addColumn(QStringLiteral("NationalCode"), PersonText::NationalCodeColumn, 100);
    m_grid->addColumn(QStringLiteral("Address"), PersonText::AddressColumn, 240);
    m_grid->addColumn(QStringLiteral("CodePosti"), PersonText::CodePostiColumn, 90);
    m_grid->addColumn(QStringLiteral("Mobile"), PersonText::MobileColumn, 100);
    m_grid->addColumn(QStringLiteral("Phone"), PersonText::PhoneColumn, 100);
    // Active is shown as a flag column, using the two texts set on the next line.
    m_grid->addColumn(QStringLiteral("Active"), PersonText::ActiveColumn, 70, GridFormat::Flag);
    m_grid->setFlagTexts(QStringLiteral("Active"), PersonText::Active, PersonText::Inactive);
    // PersonId is the key field. No column shows it, but currentId and selectRowWhere read it from
    // the query results.
    m_grid->setKeyField(QStringLiteral("PersonId"));
    // A long list shows its first page at once; the rest follows as it is scrolled or when idle.
    m_grid->setIncrementalLoading(true);
    // Activating a row triggers the edit action instead of calling editPerson directly, so a
    // disabled edit action also blocks activation.
    connect(m_grid, &DataGrid::activated, this, [this] { m_aEdit->trigger(); });

    auto *bar = new QHBoxLayout;
    for (QAction *a : {m_aNew, m_aEdit, m_aDelete, m_aStateChange, m_aSendSMS, m_aReturn})
        bar->addWidget(new CommandButton(a, this));
    bar->addStretch(1);

    // The command bar comes first, then the filters, then the grid, which takes all remaining
    // height with stretch 1.
    auto *top = new QVBoxLayout(this);
    top->addLayout(bar);
    top->addLayout(filters);
    top->addWidget(m_grid, 1);

    // Tab moves through the filters in their visual order.
    setTabOrder(m_code, m_name);
    setTabOrder(m_name, m_phone);
    setTabOrder(m_phone, m_type);
    setTabOrder(m_type, m_active);

    // Fills the grid on opening, using the filter the still-blank fields produce.
    search();
}

// Takes a snapshot of the filter widgets. Text is passed as typed, untrimmed and possibly empty;
// the combos are passed as optionals. For example, type left blank and Active chosen gives group
// nullopt and active 1.
PersonFilter TPersonListForm::filter() const
{
    PersonFilter f;
    f.nationalCode = m_code->text();
    f.fullName = m_name->text();
    f.phone = m_phone->text();
    f.group = chosenValue(m_type);
    f.active = chosenValue(m_active);
    return f;
}

// Rebuilds the statement from the current filter and gives its SQL and bound parameters to the
// grid. Any exception goes to TLib::ErrorRecorder instead of escaping the action slot.
void TPersonListForm::search()
{
    try {
        const SqlStatement s = PersonRepository::listStatement(filter());
        m_grid->setQuery(s.sql, s.params);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
}

// Returns the PersonId of the grid's current row, or 0 when the value is invalid or null. Every
// caller treats 0 as nothing selected and returns early.
qint64 TPersonListForm::currentId() const
{
    const QVariant id = m_grid->currentValue(QStringLiteral("PersonId"));
    return id.isValid() && !id.isNull() ? id.toLongLong() : 0;
}

// Refreshes through Refresh_PreservePosition and then, for a positive selectId only, selects that
// person's row. A selectId of 0 leaves the selection wherever the refresh put it.
void TPersonListForm::reload(qint64 selectId)
{
    try {
        m_grid->Refresh_PreservePosition();
        if (selectId > 0)
            m_grid->selectRowWhere(QStringLiteral("PersonId"), selectId);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
}

void TPersonListForm::newPerson()
{
    // Only a positive id returned by openNew gets selected after the refresh; any other value just
    // refreshes.
    const qint64 created = TPersonEditForm::openNew();
    reload(created);
}

void TPersonListForm::editPerson()
{
    const qint64 id = currentId();
    if (id == 0)
        return;
    // The list is refreshed whatever the editor did, because openEdit's result is not checked.
    TPersonEditForm::openEdit(id);
    reload(0);
}

void TPersonListForm::deletePerson()
{
    const qint64 id = currentId();
    if (id == 0)
        return;
    // Any answer other than yes leaves the person untouched.
    if (!TLib::Message(PersonText::AskDelete, ZvMsgType::Warning, ZvMsgButton::YesNo))
        return;
    try {
        PersonRepository::remove(id);
    } catch (const std::exception &e) {
        // Rolled back. The log keeps the database's words; the user reads why in Persian.
        try {
            // Logging has its own try block, so a failure to write the log is recorded and the
            // user still gets the message below.
            TLib::AppendErrorLog(TLib::ErrorLogLine(e, objectName(), windowTitle()));
        } catch (const std::exception &logError) {
            TLib::ErrorRecorder(logError);
        }
        QString text = PersonText::CannotDelete;
        // Only an in-use failure gets the extra explanation, built by ErrorUserText with the
        // customer-invoices wording. Other failures show just CannotDelete.
        if (PersonRepository::isInUseError(e))
            text += QStringLiteral("\n") + TLib::ErrorUserText(e, PersonText::InvoicesOfCustomer);
        TLib::Message(text, ZvMsgType::Warning, ZvMsgButton::Ok);
        // Returning here skips the reload, so the list still shows the row that could not be
        // deleted.
        return;
    }
    // The reload runs before the confirmation, so the deleted row is already gone when the message
    // appears.
    reload(0);
    TLib::Message(PersonText::Deleted, ZvMsgType::Information, ZvMsgButton::Ok);
}

void TPersonListForm::toggleActive()
{
    const qint64 id = currentId();
    if (id == 0)
        return;
    try {
        // The new state comes from the Active value of the grid's current row through
        // Persons::toggledActive. It is not re-read from the database, so it flips whatever the
        // list shows.
        PersonRepository::setActive(id, Persons::toggledActive(m_grid->currentValue(QStringLiteral("Active"))));
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    // The reload runs even after a failure, so the grid shows what the database now holds.
    reload(0);
}

// Passes the grid's own current SQL and parameters, not a fresh filter(). Filter edits made since
// the last search therefore do not count until Search is run again.
void TPersonListForm::sendSms()
{
    // One pending request per customer the list holds under its current filter.
    SmsGroupRequest::run(QStringLiteral("Person"), QStringLiteral("Person"), m_grid->querySql(), m_grid->queryParams(),
                         QStringLiteral("PersonId"));
}

// Refreshes with no row to select, leaving the current row wherever the refresh puts it.
void TPersonListForm::refreshAfterDialog() { reload(0); }
