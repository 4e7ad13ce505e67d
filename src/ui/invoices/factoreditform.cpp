/*
 * Runs the sales-invoice editor dialog in one of three modes: New creates a document as soon as
 * the dialog first shows, while Edit and View open one by id. The header fields and the row-entry
 * group feed the FactorDocument held in m_doc, which adds, updates, moves and deletes rows and
 * does the final save. After each change, refreshRows re-queries the grid and the total label. The
 * print type must be valid before rows can be entered in New mode. Every exit goes through goBack
 * or finish; finish sets m_closing so reject and closeEvent let the dialog close, and goBack
 * removes an unsaved new document.
 */
#include "factoreditform.h"

#include "factorprinting.h"

#include "core/invoices/invoicetexts.h"
#include "core/sms/projehsms.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "ui/widgets/commandbutton.h"
#include "ui/catalogue/kalasearchform.h"
#include "ui/catalogue/personsearchform.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/jalalidateedit.h"
#include "ui/widgets/screenhost.h"
#include "ui/widgets/statuslabel.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Makes the small pick button beside a field. NoFocus keeps it out of the tab chain, so Enter on
// the field itself (see eventFilter) is the keyboard route.
QToolButton *pickButton(QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(FactorText::Pick);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// True only for Return or keypad Enter pressed without Ctrl or Alt, so Ctrl+Enter is left to the
// add-row shortcut.
bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(event);
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
           && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Shows a refusal of the invoice rules as a warning and a database failure as an error.
void showFailure(const std::exception &e)
{
    const bool rule = dynamic_cast<const InvoiceError *>(&e) != nullptr;
    TLib::Message(errorText(e), rule ? ZvMsgType::Warning : ZvMsgType::Error, ZvMsgButton::Ok);
}

} // namespace

// In New mode the given factorId is ignored, and 0 is kept until openDocument creates the
// document.
TFactorOutEditForm::TFactorOutEditForm(FactorEditMode mode, qint64 factorId, QWidget *parent)
    : QDialog(parent), m_mode(mode), m_factorId(mode == FactorEditMode::New ? 0 : factorId)
{
    setObjectName(QStringLiteral("FactorOutEditForm"));
    setWindowTitle(FactorText::Title);
    setModal(true);
    // No close box: "بازگشت" is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);

    m_aAddRow = makeCommand(this, "aAddRow", FactorText::AddRow);
    m_aRowEdit = makeCommand(this, "aRowEdit", FactorText::RowEdit);
    m_aRowDelete = makeCommand(this, "aRowDelete", FactorText::RowDelete);
    m_aRowUp = makeCommand(this, "aRowUp", FactorText::RowUp);
    m_aRowDown = makeCommand(this, "aRowDown", FactorText::RowDown);
    m_aSave = makeCommand(this, "aSave", FactorText::Save);
    m_aPrint = makeCommand(this, "aPrint", FactorText::Print);
    m_aDesign = makeCommand(this, "aDesign", FactorText::Design);
    m_aSendSMS = makeCommand(this, "aSendSMS", FactorText::SendSms);
    m_aReturn = makeCommand(this, "aReturn", FactorText::Return);
    m_aDesign->setToolTip(FactorText::DesignHint);
    // Ctrl with either Return or keypad Enter adds the row. isEnter excludes Ctrl, so the event
    // filter does not swallow these keys.
    m_aAddRow->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    m_aSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_aRowDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // WindowShortcut makes these keys work from any field in the dialog.
    for (QAction *a : {m_aAddRow, m_aSave, m_aRowDelete})
        a->setShortcutContext(Qt::WindowShortcut);
    connect(m_aAddRow, &QAction::triggered, this, &TFactorOutEditForm::addOrUpdateRow);
    connect(m_aRowEdit, &QAction::triggered, this, &TFactorOutEditForm::editRow);
    connect(m_aRowDelete, &QAction::triggered, this, &TFactorOutEditForm::deleteRow);
    connect(m_aRowUp, &QAction::triggered, this, &TFactorOutEditForm::moveRowUp);
    connect(m_aRowDown, &QAction::triggered, this, &TFactorOutEditForm::moveRowDown);
    connect(m_aSave, &QAction::triggered, this, &TFactorOutEditForm::save);
    connect(m_aPrint, &QAction::triggered, this, &TFactorOutEditForm::print);
    connect(m_aDesign, &QAction::triggered, this, &TFactorOutEditForm::designPrint);
    connect(m_aSendSMS, &QAction::triggered, this, &TFactorOutEditForm::sendSms);
    connect(m_aReturn, &QAction::triggered, this, &TFactorOutEditForm::goBack);
    // Ctrl+F opens the item picker. pickItem itself refuses in View mode or while the entry group
    // is disabled.
    auto *find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, this, &TFactorOutEditForm::pickItem);

    buildLayout();

    // The mode table: what is shown (the permission gates decide what is enabled, see
    // applyModeToCommands).
    const bool view = m_mode == FactorEditMode::View;
    m_aSave->setVisible(!view);
    m_aPrint->setVisible(view);
    m_aDesign->setVisible(view);
    m_aSendSMS->setVisible(view);
    m_entry->setVisible(!view);
    m_header->setEnabled(!view);
    m_cmnt->setEnabled(!view);
    m_naghd->setEnabled(!view);
    if (m_mode == FactorEditMode::Edit) {
        // In Edit mode the customer cannot be changed: the field and its button are disabled, and
        // chooseCustomer also refuses outside New mode.
        m_customer->setEnabled(false);
        m_customerPick->setEnabled(false);
    }
    // The row entry starts closed in New mode, and onTypeChosen opens it. In Edit mode it is open
    // from the start. In View mode the group is also hidden.
    setEntryEnabled(m_mode == FactorEditMode::Edit);
    resize(1060, 680);
}

// Finds one of this dialog's actions by the object name given to makeCommand, or returns null for
// an unknown name.
QAction *TFactorOutEditForm::command(const char *name) const { return findChild<QAction *>(QLatin1String(name)); }

void TFactorOutEditForm::buildLayout()
{
    // ---- header
    m_header = new QWidget(this);
    // The number field is validated as a number and registered with m_checker, as the type combo
    // is. The row-entry fields use no checker.
    m_number = new ValidatedEdit(ZvEditType::Number, false, &m_checker, m_header);
    m_number->setObjectName(QStringLiteral("FactorNo"));
    m_number->setMaxLength(18);
    m_date = new JalaliDateEdit(m_header);
    m_date->setObjectName(QStringLiteral("FactorDate"));
    m_customer = new QLineEdit(m_header);
    m_customer->setObjectName(QStringLiteral("PersonFullName"));
    m_customer->setReadOnly(true);
    m_customerPick = pickButton(m_header);
    m_customerPick->setObjectName(QStringLiteral("PersonPick"));
    m_type = new ValidatedCombo(false, &m_checker, m_header);
    m_type->setObjectName(QStringLiteral("FactorPrintType"));
    m_type->addItem(FactorText::Rasmi, FactorPrintType::Rasmi);
    m_type->addItem(FactorText::GheyrRasmi, FactorPrintType::GheyrRasmi);
    // No type is selected at first, so typeValue reports FactorPrintType::None until one is
    // chosen.
    m_type->setCurrentIndex(-1);
    m_cmnt = new QLineEdit(this);
    m_cmnt->setObjectName(QStringLiteral("Cmnt"));
    m_cmnt->setMaxLength(250);
    m_naghd = new QCheckBox(this);
    m_naghd->setObjectName(QStringLiteral("NaghdPay"));

    const auto label = [](const QString &text, QWidget *buddy, QWidget *parent) {
        auto *l = new QLabel(text, parent);
        l->setBuddy(buddy);
        return l;
    };
    auto *head = new QGridLayout(m_header);
    head->setContentsMargins(0, 0, 0, 0);
    head->setHorizontalSpacing(8);
    head->addWidget(label(FactorText::NumberLabel, m_number, m_header), 0, 0);
    head->addWidget(m_number, 0, 1);
    head->addWidget(label(FactorText::DateLabel, m_date, m_header), 0, 2);
    head->addWidget(m_date, 0, 3);
    head->addWidget(label(FactorText::CustomerLabel, m_customer, m_header), 0, 4);
    auto *customerLine = new QHBoxLayout;
    customerLine->setSpacing(4);
    customerLine->addWidget(m_customer, 1);
    customerLine->addWidget(m_customerPick);
    head->addLayout(customerLine, 0, 5);
    head->addWidget(label(FactorText::TypeLabel, m_type, m_header), 0, 6);
    head->addWidget(m_type, 0, 7);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(5, 3);
    head->setColumnStretch(7, 1);

    auto *comment = new QHBoxLayout;
    comment->addWidget(label(FactorText::CmntLabel, m_cmnt, this));
    comment->addWidget(m_cmnt, 1);
    comment->addSpacing(12);
    comment->addWidget(label(FactorText::NaghdLabel, m_naghd, this));
    comment->addWidget(m_naghd);

    // ---- row entry
    m_entry = new QGroupBox(this);
    m_entry->setObjectName(QStringLiteral("RowEntry"));
    m_kalaName = new QLineEdit(m_entry);
    m_kalaName->setObjectName(QStringLiteral("KalaName"));
    m_kalaName->setMaxLength(50);
    m_kalaPick = pickButton(m_entry);
    m_kalaPick->setObjectName(QStringLiteral("KalaPick"));
    m_details = new QLineEdit(m_entry);
    m_details->setObjectName(QStringLiteral("Details"));
    m_details->setMaxLength(100);
    m_quantity = new ValidatedEdit(ZvEditType::Number, false, nullptr, m_entry);
    m_quantity->setObjectName(QStringLiteral("Number"));
    m_quantity->setAllowMinus(true);
    m_quantity->setMaxLength(11);
    m_stock = new QLineEdit(m_entry);
    m_stock->setObjectName(QStringLiteral("Stock"));
    m_stock->setReadOnly(true);
    // Stock is only a readout, and setEntryEnabled disables it again every time the group is
    // enabled.
    m_stock->setEnabled(false);
    m_stock->setLayoutDirection(Qt::LeftToRight);
    m_price = new ValidatedEdit(ZvEditType::Price, false, nullptr, m_entry);
    m_price->setObjectName(QStringLiteral("Price"));
    m_discount = new ValidatedEdit(ZvEditType::Price, false, nullptr, m_entry);
    m_discount->setObjectName(QStringLiteral("Takhfif"));
    m_discountKind = new ValidatedCombo(false, nullptr, m_entry);
    m_discountKind->setObjectName(QStringLiteral("TakhfifKind"));
    m_discountKind->addItem(FactorText::Rial, int(DiscountKind::Rial));
    m_discountKind->addItem(FactorText::Percent, int(DiscountKind::Percent));
    // The discount kind starts at rials.
    m_discountKind->setCurrentIndex(0);
    m_itemLabel = new QLabel(m_entry);
    m_itemLabel->setObjectName(QStringLiteral("ItemLabel"));
    m_status = new QLabel(m_entry);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    // The status label is shown only for the not-enough-stock note. Picking an item, editing a row
    // or a successful add or update hides it again.
    m_status->setVisible(false);
    auto *addButton = new CommandButton(m_aAddRow, m_entry);

    auto *entry = new QGridLayout(m_entry);
    entry->setHorizontalSpacing(8);
    entry->addWidget(label(FactorText::KalaNameLabel, m_kalaName, m_entry), 0, 0);
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(4);
    nameLine->addWidget(m_kalaName, 1);
    nameLine->addWidget(m_kalaPick);
    entry->addLayout(nameLine, 0, 1, 1, 3);
    entry->addWidget(label(FactorText::DetailsLabel, m_details, m_entry), 0, 4);
    entry->addWidget(m_details, 0, 5, 1, 5);
    entry->addWidget(label(FactorText::QuantityLabel, m_quantity, m_entry), 1, 0);
    entry->addWidget(m_quantity, 1, 1);
    entry->addWidget(label(FactorText::StockLabel, m_stock, m_entry), 1, 2);
    entry->addWidget(m_stock, 1, 3);
    entry->addWidget(label(FactorText::PriceLabel, m_price, m_entry), 1, 4);
    entry->addWidget(m_price, 1, 5);
    entry->addWidget(label(FactorText::DiscountLabel, m_discount, m_entry), 1, 6);
    entry->addWidget(m_discount, 1, 7);
    entry->addWidget(m_discountKind, 1, 8);
    entry->addWidget(addButton, 1, 9);
    auto *notes = new QHBoxLayout;
    notes->addWidget(m_itemLabel);
    notes->addStretch(1);
    notes->addWidget(m_status);
    entry->addLayout(notes, 2, 0, 1, 10);
    entry->setColumnStretch(1, 1);
    entry->setColumnStretch(3, 1);
    entry->setColumnStretch(5, 2);
    entry->setColumnStretch(7, 2);

    // ---- rows
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("FactorDetailsGrid"));
    m_grid->addColumn(QStringLiteral("Row"), FactorText::RowColumn, 45, GridFormat::Integer);
    m_grid->addColumn(QStringLiteral("KalaCode"), FactorText::CodeColumn, 90);
    m_grid->addColumn(QStringLiteral("KalaName"), FactorText::NameColumn, 230);
    m_grid->addColumn(QStringLiteral("Number"), FactorText::NumberColumn, 60, GridFormat::Integer);
    m_grid->addColumn(QStringLiteral("Price"), FactorText::PriceColumn, 120, GridFormat::Money);
    m_grid->addColumn(QStringLiteral("Takhfif"), FactorText::TakhfifColumn, 110, GridFormat::Money);
    m_grid->addColumn(QStringLiteral("Tax"), FactorText::TaxColumn, 110, GridFormat::Money);
    m_grid->addColumn(QStringLiteral("SumPrice"), FactorText::SumPriceColumn, 140, GridFormat::Money);
    // The Row footer counts the grid's rows; the quantity and money footers below sum their
    // columns.
    m_grid->setFooter(QStringLiteral("Row"), FooterKind::Count);
    for (const char *f : {"Number", "Price", "Takhfif", "Tax", "SumPrice"})
        m_grid->setFooter(QLatin1String(f), FooterKind::Sum);
    // The rows stay in their invoice order; title clicks do not sort them.
    for (const QString &f : m_grid->columnFields())
        m_grid->setColumnSortable(f, false);
    // Rows are keyed by FactorDetailsId. No column shows it, but currentRowId and setCurrentRowId
    // read it.
    m_grid->setKeyField(QStringLiteral("FactorDetailsId"));
    // The row commands are also offered on the grid's context menu.
    for (QAction *a : {m_aRowUp, m_aRowDelete, m_aRowEdit, m_aRowDown})
        m_grid->addContextAction(a);
    // A double click (or Enter) on a row chooses it for editing.
    connect(m_grid, &DataGrid::activated, this, [this] {
        // The isEnabled check keeps row activation from starting an edit while the edit command is
        // off, for example in View mode.
        if (m_aRowEdit->isEnabled())
            m_aRowEdit->trigger();
    });

    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("TotalLabel"));
    QFont bold = m_total->font();
    bold.setBold(true);
    m_total->setFont(bold);

    auto *bar = new QHBoxLayout;
    for (QAction *a : {m_aSave, m_aPrint, m_aDesign, m_aSendSMS, m_aReturn})
        bar->addWidget(new CommandButton(a, this));
    bar->addStretch(1);
    bar->addWidget(m_total);

    auto *top = new QVBoxLayout(this);
    top->addWidget(m_header);
    top->addLayout(comment);
    top->addWidget(m_entry);
    top->addWidget(m_grid, 1);
    top->addLayout(bar);

    connect(m_customerPick, &QToolButton::clicked, this, &TFactorOutEditForm::chooseCustomer);
    connect(m_kalaPick, &QToolButton::clicked, this, &TFactorOutEditForm::pickItem);
    // Any index change runs onTypeChosen, including setValue calls from applyCustomer.
    // setTypeQuietly blocks the signal so it can restore a value without re-running it.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { onTypeChosen(); });
    // The number is checked for duplicates each time editing of the field finishes.
    connect(m_number, &QLineEdit::editingFinished, this, [this] { checkNumber(); });
    // eventFilter handles Enter in these fields and watches the type combo for losing focus.
    m_customer->installEventFilter(this);
    m_kalaName->installEventFilter(this);
    m_date->lineEdit()->installEventFilter(this);
    m_type->installEventFilter(this);

    setTabOrder(m_number, m_date);
    setTabOrder(m_date, m_customer);
    setTabOrder(m_customer, m_type);
    setTabOrder(m_type, m_cmnt);
    setTabOrder(m_cmnt, m_naghd);
    setTabOrder(m_naghd, m_kalaName);
    setTabOrder(m_kalaName, m_details);
    setTabOrder(m_details, m_quantity);
    setTabOrder(m_quantity, m_price);
    setTabOrder(m_price, m_discount);
    setTabOrder(m_discount, m_discountKind);
}

// ------------------------------------------------------------------ opening

void TFactorOutEditForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Opening happens only on the first show; any later show keeps the current document and
    // fields.
    if (m_opened)
        return;
    m_opened = true;
    // The permission gates have set the commands by now; the mode only takes away.
    applyModeToCommands();
    if (!openDocument()) {
        // The close is queued with a zero timer, so done() runs after showEvent has returned, not
        // from inside it.
        QTimer::singleShot(0, this, [this] { finish(QDialog::Rejected); });
        return;
    }
    showDocument();
}

void TFactorOutEditForm::applyModeToCommands()
{
    // View mode disables every row command. The other modes keep whatever enabled state the
    // commands already have.
    if (m_mode == FactorEditMode::View)
        for (QAction *a : {m_aRowUp, m_aRowDown, m_aRowDelete, m_aRowEdit, m_aAddRow})
            a->setEnabled(false);
}

bool TFactorOutEditForm::openDocument()
{
    try {
        if (m_mode == FactorEditMode::New) {
            // A new document is created straight away and its id is kept, so rows can be attached
            // to it. HandOver::NewId reports the id before any save, and goBack removes the
            // document if it is never saved.
            m_doc = FactorDocument::createNew();
            m_factorId = m_doc->id();
            HandOver::NewId = m_factorId;
        } else {
            m_doc = FactorDocument::open(m_factorId);
        }
        return true;
    } catch (const std::exception &e) {
        showFailure(e);
        return false;
    }
}

void TFactorOutEditForm::showDocument()
{
    const FactorRecord &r = m_doc->record();
    // m_loading makes onTypeChosen return early while stored values are written into the widgets,
    // so opening does not run the type-change logic.
    m_loading = true;
    if (m_mode == FactorEditMode::New) {
        m_date->setText(Session::TodayShamsi);
        m_naghd->setChecked(true);
        m_customer->setFocus();
    } else {
        // An invoice with no stored number shows an empty number field.
        m_number->setText(r.FactorNo ? QString::number(*r.FactorNo) : QString());
        m_date->setText(r.FactorDate);
        m_customer->setText(r.PersonFullName);
        m_personId = r.PersonId;
        // An invalid stored type clears the combo, yet m_appliedType still takes the stored value.
        // typeValue and m_appliedType can therefore differ until the user chooses a type.
        m_type->setValue(FactorPrintType::isValid(r.FactorPrintTypeId) ? QVariant(r.FactorPrintTypeId) : QVariant());
        m_appliedType = r.FactorPrintTypeId;
        m_cmnt->setText(r.Cmnt);
        m_naghd->setChecked(r.NaghdPay);
        // View mode sets no focus.
        if (m_mode == FactorEditMode::Edit)
            m_kalaName->setFocus();
    }
    m_loading = false;
    refreshRows();
}

// Re-queries the grid with the document's rows SQL bound to its id, then reselects keepRowId when
// it is positive. The total label is updated even when the query fails.
void TFactorOutEditForm::refreshRows(qint64 keepRowId)
{
    if (!m_doc)
        return;
    try {
        m_grid->setQuery(FactorDocument::rowsSql(), {m_doc->id()});
        if (keepRowId > 0)
            setCurrentRowId(keepRowId);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    showTotals();
}

void TFactorOutEditForm::showTotals()
{
    // The total comes from the document's record, not from the grid footers, and is 0 when there
    // is no document. For example, 1250000 is formatted by Validation::formatPrice, between
    // TotalLabel and the rial word.
    const qint64 total = m_doc ? m_doc->record().totals.TotalPrice : 0;
    m_total->setText(FactorText::TotalLabel + QLatin1Char(' ') + Validation::formatPrice(total) + QLatin1Char(' ')
                     + FactorText::Rial);
}

// Returns 0 when the grid has no usable current FactorDetailsId. The row commands treat 0 or less
// as no row.
qint64 TFactorOutEditForm::currentRowId() const
{
    const QVariant id = m_grid->currentValue(QStringLiteral("FactorDetailsId"));
    return id.isValid() && !id.isNull() ? id.toLongLong() : 0;
}

void TFactorOutEditForm::setCurrentRowId(qint64 factorDetailsId)
{
    m_grid->selectRowWhere(QStringLiteral("FactorDetailsId"), factorDetailsId);
}

// ------------------------------------------------------------------ header

int TFactorOutEditForm::typeValue() const
{
    // An index of -1 means no type and maps to FactorPrintType::None; otherwise the selected
    // item's data is returned.
    return m_type->currentIndex() < 0 ? FactorPrintType::None : m_type->value().toInt();
}

void TFactorOutEditForm::setTypeQuietly(int type)
{
    // Signals are blocked so restoring a value does not run onTypeChosen again.
    const QSignalBlocker block(m_type);
    m_type->setValue(FactorPrintType::isValid(type) ? QVariant(type) : QVariant());
}

void TFactorOutEditForm::chooseCustomer()
{
    // Only a new invoice may pick its customer. The isEnabled check also respects a button
    // disabled by other code.
    if (m_mode != FactorEditMode::New || !m_customerPick->isEnabled())
        return;
    // PickedId is zeroed here because showDialog can return without the picker ever being
    // constructed, which would otherwise leave an older value behind.
    HandOver::PickedId = 0;
    const int result = ScreenHost::instance().showDialog(
        [](QWidget *parent) -> QWidget * { return new TPersonSearchForm(parent); }, false);
    // Only an accepted dialog with a positive id counts; the picker accepts with 0 when its list
    // is empty.
    if (result == QDialog::Accepted && HandOver::PickedId > 0)
        applyCustomer(HandOver::PickedId);
}

void TFactorOutEditForm::applyCustomer(qint64 personId)
{
    std::optional<CustomerChoice> c;
    try {
        // A nullopt result leaves the customer and type as they were.
        c = FactorDocument::customer(personId);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
        return;
    }
    if (!c)
        return;
    m_personId = c->PersonId;
    m_customer->setText(c->PersonFullName);
    // The proposed type is set without blocking signals, so it runs onTypeChosen, which can
    // propose a number and opens the row entry.
    m_type->setValue(c->proposedPrintType);
    m_type->setFocus();
}

void TFactorOutEditForm::onTypeChosen()
{
    // Ignored while showDocument fills the fields, and before the document exists.
    if (m_loading || !m_doc)
        return;
    const int type = typeValue();
    if (!FactorPrintType::isValid(type))
        return;
    // Changing the type of an invoice that already has rows asks first. A refused or failed change
    // restores the previous type quietly.
    if (type != m_appliedType && !m_doc->rows().isEmpty()) {
        // An official invoice must not keep rows without VAT, nor an unofficial one rows with it.
        if (!TLib::Message(FactorText::AskTypeChange, ZvMsgType::Warning, ZvMsgButton::YesNo)) {
            setTypeQuietly(m_appliedType);
            return;
        }
        try {
            std::optional<qint64> number;
            // In Edit mode the typed number goes to applyPrintType too. A number readNumber
            // rejects ends up in showFailure like any other failure.
            if (m_mode == FactorEditMode::Edit)
                number = FactorDocument::readNumber(m_number->text());
            m_doc->applyPrintType(type, number);
        } catch (const std::exception &e) {
            showFailure(e);
            setTypeQuietly(m_appliedType);
            return;
        }
        refreshRows(currentRowId());
    }
    // For example, on the first choice in New mode m_appliedType is None and type is Rasmi, so
    // changed is true and a number is proposed for Rasmi. Choosing Rasmi again proposes nothing.
    const bool changed = type != m_appliedType;
    m_appliedType = type;
    if (changed && m_mode == FactorEditMode::New) {
        try {
            m_number->setText(QString::number(FactorDocument::proposeNumber(type)));
        } catch (const std::exception &e) {
            TLib::ErrorRecorder(e);
        }
    }
    // Every valid choice that gets this far opens the row entry, including in Edit mode after a
    // row update closed it.
    setEntryEnabled(true);
}

// Only a type equal to m_appliedType reopens the entry, so a value that was refused or never
// applied leaves the entry as it is.
void TFactorOutEditForm::onTypeLeft()
{
    // Leaving the type list with a value opens the row entry again (also after a row update).
    if (m_mode != FactorEditMode::View && FactorPrintType::isValid(typeValue()) && typeValue() == m_appliedType)
        setEntryEnabled(true);
}

void TFactorOutEditForm::checkNumber()
{
    // Nothing is checked in View mode, before the document exists, for a blank number, or without
    // a valid type, because numberTaken is asked per type.
    if (!m_doc || m_mode == FactorEditMode::View || m_number->text().trimmed().isEmpty())
        return;
    const int type = typeValue();
    if (!FactorPrintType::isValid(type))
        return;
    try {
        const qint64 no = FactorDocument::readNumber(m_number->text());
        // The document's own id is passed, so its own number does not count as taken.
        if (!FactorDocument::numberTaken(no, type, m_doc->id()))
            return;
    } catch (const InvoiceError &) {
        return; // the save names what is wrong with the number
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
        return;
    }
    // A taken number is reported, then cleared and focused for retyping.
    TLib::Message(FactorText::DuplicateNumber, ZvMsgType::Confirmation, ZvMsgButton::Ok);
    m_number->clear();
    m_number->setFocus();
}

// ------------------------------------------------------------------ row entry

void TFactorOutEditForm::setEntryEnabled(bool on)
{
    // Stock stays disabled however the group is set.
    m_entry->setEnabled(on);
    m_stock->setEnabled(false);
}

void TFactorOutEditForm::clearEntry()
{
    // The validated fields are cast to QLineEdit so the braced list has a single element type.
    for (QLineEdit *e : {static_cast<QLineEdit *>(m_kalaName), m_details, static_cast<QLineEdit *>(m_quantity), m_stock,
                         static_cast<QLineEdit *>(m_price), static_cast<QLineEdit *>(m_discount)})
        e->clear();
    // m_kalaId is reset so the next row does not reuse the last item. m_updatingId is left for the
    // caller to handle.
    m_kalaId = 0;
    m_itemLabel->clear();
}

// Prefers the item's current code and name from FactorDocument::kala and falls back to the given
// values when the lookup finds nothing or throws. For example, code K12 and name Bolt give the
// prefix, Bolt, then the code prefix and K12 in parentheses. An empty code leaves out the
// parentheses.
void TFactorOutEditForm::showItemLabel(qint64 kalaId, const QString &fallbackCode, const QString &fallbackName)
{
    QString code = fallbackCode;
    QString name = fallbackName;
    try {
        if (const std::optional<KalaInfo> k = FactorDocument::kala(kalaId)) {
            code = k->KalaCode;
            name = k->KalaName;
        }
    } catch (const std::exception &) {
        // the row's own copy is shown
    }
    QString text = FactorText::PickedItemPrefix + name;
    if (!code.isEmpty())
        text += QStringLiteral(" (") + FactorText::CodePrefix + code + QStringLiteral(")");
    m_itemLabel->setText(text);
}

void TFactorOutEditForm::pickItem()
{
    if (m_mode == FactorEditMode::View || !m_entry->isEnabled())
        return;
    // Zeroed for the same reason as in chooseCustomer, since showDialog may not open the picker at
    // all.
    HandOver::PickedId = 0;
    const int result = ScreenHost::instance().showDialog(
        [](QWidget *parent) -> QWidget * { return new TKalaSearchForm(parent); }, false);
    if (result == QDialog::Accepted && HandOver::PickedId > 0)
        applyItem(HandOver::PickedId);
}

void TFactorOutEditForm::applyItem(qint64 kalaId)
{
    if (!m_doc)
        return;
    std::optional<KalaInfo> k;
    std::optional<qint64> available;
    try {
        k = FactorDocument::kala(kalaId);
        if (k)
            available = m_doc->availableFor(kalaId, m_updatingId);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
        return;
    }
    if (!k)
        return;
    // While a row is being updated the picked item becomes that row's item.
    m_kalaId = kalaId;
    m_kalaName->setText(k->KalaName);
    m_details->setText(k->KalaName);
    // Picking fills in defaults: details copy the name, quantity is 1, the price is the item's
    // KalaPrice and the discount is 0. Focus then moves to details.
    m_quantity->setText(QStringLiteral("1"));
    m_stock->setText(available ? QString::number(*available) : QString());
    m_price->setPriceValue(k->KalaPrice);
    m_discount->setText(QStringLiteral("0"));
    showItemLabel(kalaId, k->KalaCode, k->KalaName);
    m_status->setVisible(false);
    m_details->setFocus();
}

void TFactorOutEditForm::addOrUpdateRow()
{
    if (!m_doc || m_mode == FactorEditMode::View || !m_entry->isEnabled())
        return;
    RowInput in;
    in.KalaId = m_kalaId;
    in.KalaName = m_kalaName->text();
    in.Details = m_details->text();
    in.Quantity = m_quantity->text();
    in.Price = m_price->text();
    in.Discount = m_discount->text();
    // The fields go to the document as typed text. Refusals come back as exceptions, which
    // showFailure reports.
    in.discountKind = DiscountKind(m_discountKind->value().toInt());
    // Copied because m_updatingId is reset further down, after the refresh has used this value.
    const qint64 updating = m_updatingId;
    RowOutcome outcome;
    try {
        outcome = updating ? m_doc->updateRow(updating, in, typeValue()) : m_doc->addRow(in, typeValue());
    } catch (const std::exception &e) {
        showFailure(e);
        return;
    }
    // Ignored leaves the entry exactly as typed, with no message.
    if (outcome == RowOutcome::Ignored)
        return;
    if (outcome == RowOutcome::NotEnoughStock) {
        // Not enough stock keeps the entry for correcting and shows a red note instead of a
        // dialog.
        InformationLabel::show(m_status, FactorText::NotEnoughStock, false, InformationLabel::Red);
        return;
    }
    m_status->setVisible(false);
    // The new row is the last one; an updated row keeps its place.
    refreshRows(updating ? updating : (m_doc->rows().isEmpty() ? 0 : m_doc->rows().last().FactorDetailsId));
    clearEntry();
    // After an update the entry closes again. Choosing a type, or leaving the type box while it
    // holds the applied type, reopens it.
    if (updating) {
        m_updatingId = 0;
        setEntryEnabled(false);
    }
    m_kalaName->setFocus();
}

void TFactorOutEditForm::editRow()
{
    if (!m_doc || m_mode == FactorEditMode::View)
        return;
    // The document is reloaded so the entry shows the row as stored now. The id taken before
    // reloading is reselected, and the row read is whichever row is current after that.
    const qint64 id = currentRowId();
    try {
        m_doc->reload();
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
        return;
    }
    refreshRows(id);
    const FactorRow *r = m_doc->row(currentRowId());
    if (!r)
        return;
    setEntryEnabled(true);
    m_updatingId = r->FactorDetailsId;
    m_kalaId = r->KalaId;
    m_kalaName->setText(r->KalaName);
    m_details->setText(r->Details);
    m_quantity->setText(QString::number(r->Number));
    m_price->setPriceValue(r->Price);
    // The box holds the row's discount in rials, so it is read as rials.
    m_discount->setPriceValue(r->Takhfif < 0 ? -r->Takhfif : r->Takhfif);
    // The kind is set to rials to match. For example, a stored Takhfif of -50000 shows as 50000
    // rials.
    m_discountKind->setValue(int(DiscountKind::Rial));
    std::optional<qint64> available;
    try {
        // If availability cannot be read, the stock box is left empty and the edit still goes
        // ahead.
        available = m_doc->availableFor(r->KalaId, r->FactorDetailsId);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    m_stock->setText(available ? QString::number(*available) : QString());
    showItemLabel(r->KalaId, r->KalaCode, r->KalaName);
    m_status->setVisible(false);
    m_kalaName->setFocus();
}

void TFactorOutEditForm::deleteRow()
{
    if (!m_doc || m_mode == FactorEditMode::View)
        return;
    const qint64 id = currentRowId();
    if (id <= 0)
        return;
    if (!TLib::Message(FactorText::AskDeleteRow, ZvMsgType::Warning, ZvMsgButton::YesNo))
        return;
    // The list position is remembered so the row now in that place becomes current, or the last
    // row if the deleted one was last. For example, deleting index 4 of 5 rows selects min(4, 3) =
    // 3.
    const int listRow = m_grid->currentRow();
    try {
        m_doc->deleteRow(id);
    } catch (const std::exception &e) {
        // The error detail is appended after a carriage return.
        TLib::Message(FactorText::CannotDeleteRow + QLatin1Char('\r') + errorText(e), ZvMsgType::Error, ZvMsgButton::Ok);
        return;
    }
    // Deleting the row being edited clears the entry and returns it to adding.
    if (m_updatingId == id) {
        m_updatingId = 0;
        clearEntry();
    }
    refreshRows();
    if (!m_grid->isEmpty())
        m_grid->setCurrentRow(std::min(listRow, m_grid->rowCount() - 1));
}

void TFactorOutEditForm::moveRow(int step)
{
    if (!m_doc || m_mode == FactorEditMode::View)
        return;
    const qint64 id = currentRowId();
    if (id <= 0)
        return;
    try {
        // A false result means no move happened, and nothing is refreshed.
        if (!m_doc->moveRow(id, step))
            return;
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
        return;
    }
    refreshRows(id);
}

// Up moves one place back and down one place forward in the row order.
void TFactorOutEditForm::moveRowUp() { moveRow(-1); }
void TFactorOutEditForm::moveRowDown() { moveRow(+1); }

// ------------------------------------------------------------------ commands

void TFactorOutEditForm::save()
{
    if (!m_doc || m_mode == FactorEditMode::View)
        return;
    const bool isNew = m_mode == FactorEditMode::New;
    FactorHeaderInput in;
    // The header goes to the document as the widgets hold it; save parses and checks it and throws
    // on refusal.
    in.FactorPrintTypeId = typeValue();
    in.FactorNo = m_number->text();
    in.FactorDate = m_date->text();
    in.PersonId = m_personId;
    in.Cmnt = m_cmnt->text();
    in.NaghdPay = m_naghd->isChecked();
    try {
        m_doc->save(in, isNew);
    } catch (const std::exception &e) {
        showFailure(e);
        return;
    }
    // m_saved stops goBack from removing the document.
    m_saved = true;
    if (isNew)
        HandOver::NewId = m_doc->id();
    try {
        // Sends the SMS with the new or edit template. A failure is recorded but does not undo the
        // save or stop the dialog from closing.
        Tprojehsms::sendsmsAuto(isNew ? FactorText::TemplateNew : FactorText::TemplateEdit, m_doc->id(), false, true,
                                true);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    // Only an edited invoice whose record has InMoadian set gets the notice.
    if (!isNew && m_doc->record().InMoadian)
        TLib::Message(FactorText::InMoadianNotice, ZvMsgType::Information, ZvMsgButton::Ok);
    finish(QDialog::Accepted);
}

void TFactorOutEditForm::goBack()
{
    // Only an unsaved new document needs confirming and removing; other modes just close. A
    // refused confirmation, or a removal that throws, keeps the dialog open.
    if (m_mode == FactorEditMode::New && m_doc && !m_saved) {
        if (!TLib::Message(FactorText::AskReturn, ZvMsgType::Warning, ZvMsgButton::YesNo))
            return;
        try {
            m_doc->remove();
        } catch (const std::exception &e) {
            showFailure(e);
            return;
        }
        // Resetting m_doc and NewId leaves no created invoice behind for the caller.
        m_doc.reset();
        HandOver::NewId = 0;
    }
    finish(QDialog::Rejected);
}

void TFactorOutEditForm::print()
{
    // Printing and template design are available only in View mode.
    if (m_doc && m_mode == FactorEditMode::View)
        FactorPrinting::printFactor(m_doc->id(), this);
}

void TFactorOutEditForm::designPrint()
{
    if (m_doc && m_mode == FactorEditMode::View)
        FactorPrinting::designTemplate(m_doc->id(), this);
}

void TFactorOutEditForm::sendSms()
{
    // In View mode the SMS is sent again with the New template.
    if (!m_doc || m_mode != FactorEditMode::View)
        return;
    try {
        Tprojehsms::sendsmsAuto(FactorText::TemplateNew, m_doc->id(), false, true, true);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
}

void TFactorOutEditForm::finish(int result)
{
    // m_closing lets reject and closeEvent pass straight through for this close instead of routing
    // back to goBack.
    m_closing = true;
    done(result);
}

void TFactorOutEditForm::reject()
{
    // Escape ends up here. Outside finish it goes through goBack, so the rules for an unsaved new
    // invoice apply.
    if (m_closing)
        QDialog::reject();
    else
        goBack();
}

void TFactorOutEditForm::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        QDialog::closeEvent(event);
        return;
    }
    // A window-close request is ignored and handled like the return command, which may keep the
    // dialog open.
    event->ignore();
    goBack();
}

bool TFactorOutEditForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on the customer field opens the customer picker, on the item name opens the item
    // picker, and on the date moves to the item name. Each of these is consumed.
    if (isEnter(event)) {
        if (watched == m_customer) {
            chooseCustomer();
            return true;
        }
        if (watched == m_kalaName) {
            pickItem();
            return true;
        }
        if (watched == m_date->lineEdit()) {
            m_kalaName->setFocus();
            return true;
        }
    }
    // When focus leaves the type box, onTypeLeft may reopen the entry. The event is still passed
    // on.
    if (watched == m_type && event->type() == QEvent::FocusOut)
        onTypeLeft();
    return QDialog::eventFilter(watched, event);
}
