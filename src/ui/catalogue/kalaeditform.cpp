/*
 * Modal editor for one catalogue item, either goods or a service. The constructor builds the
 * fields, fills the choice lists and loads the record named by the hand-over values. It then
 * applies the kind rule, which relabels the name, code and group fields and turns the stock field
 * on or off. Every field reports to one FieldChecker. save() runs the checks and refuses while the
 * checker counts errors; otherwise it writes the record, keeping the dialog open if the store
 * refuses it.
 */
#include "kalaeditform.h"

#include "commandbutton.h"
#include "core/catalogue/cataloguetexts.h"
#include "core/store/lib.h"
#include "core/store/session.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TKalaEditForm::TKalaEditForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KalaEditForm"));
    setWindowTitle(KalaText::EditTitle);
    setModal(true);

    // The boolean given to each field marks it as required. All fields share m_checker, whose
    // error count decides whether saving is allowed.
    m_kind = new ValidatedCombo(true, &m_checker, this);
    m_name = new ValidatedEdit(ZvEditType::AllText, true, &m_checker, this);
    m_group = new ValidatedCombo(true, &m_checker, this);
    m_code = new ValidatedEdit(ZvEditType::AllText, false, &m_checker, this);
    m_details = new ValidatedEdit(ZvEditType::TextFarsi, false, &m_checker, this);
    m_price = new ValidatedEdit(ZvEditType::Price, true, &m_checker, this);
    m_unit = new ValidatedCombo(true, &m_checker, this);
    // Required for goods once a kind is chosen (the kind rule sets it).
    m_stock = new ValidatedEdit(ZvEditType::Number, false, &m_checker, this);
    m_active = new ValidatedCombo(true, &m_checker, this);
    m_barCode = new ValidatedEdit(ZvEditType::Number, false, &m_checker, this);
    m_taxCode = new ValidatedEdit(ZvEditType::Number, true, &m_checker, this);
    m_taxKind = new ValidatedCombo(false, &m_checker, this);

    m_name->setObjectName(QStringLiteral("KalaName"));
    m_code->setObjectName(QStringLiteral("KalaCode"));
    m_details->setObjectName(QStringLiteral("KalaDetails"));
    m_price->setObjectName(QStringLiteral("KalaPrice"));
    m_stock->setObjectName(QStringLiteral("Number"));
    m_barCode->setObjectName(QStringLiteral("BarCode"));
    m_taxCode->setObjectName(QStringLiteral("TaxCode"));

    m_name->setMaxLength(Catalogue::KalaNameLength);
    m_code->setMaxLength(Catalogue::KalaCodeLength);
    m_details->setMaxLength(Catalogue::KalaDetailsLength);
    m_barCode->setMaxLength(Catalogue::BarCodeLength);
    m_taxCode->setMaxLength(Catalogue::TaxCodeLength);
    // A code typed with the Persian layout is kept in Latin digits, as the other layout types it.
    m_code->setLatinDigits(true);
    // Anything beyond what a price or a stock figure can hold is marked invalid, never cut.
    m_price->setRange(0, Catalogue::MaxKalaPrice);
    m_stock->setRange(0, Catalogue::MaxKalaNumber);
    // Besides the range, the typed text is capped at 18 characters.
    m_stock->setMaxLength(18);

    m_aSave = makeCommand(this, "aSave", KalaText::Save);
    m_aReturn = makeCommand(this, "aReturn", KalaText::Return);
    connect(m_aSave, &QAction::triggered, this, &TKalaEditForm::save);
    connect(m_aReturn, &QAction::triggered, this, &QDialog::reject);

    buildLayout();
    // Lists are filled before the record is loaded, because setValue on a combo can only select an
    // item that already exists. A failure in either step is recorded, and the dialog still opens
    // with whatever was filled.
    try {
        fillLists();
        loadRecord();
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    // Run once directly for the loaded kind and only then connected, so later changes of the kind
    // re-apply it.
    applyKindRule();
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] { applyKindRule(); });
    m_kind->setFocus();
}

void TKalaEditForm::buildLayout()
{
    m_nameLabel = new QLabel(KalaText::GoodsNameLabel, this);
    m_codeLabel = new QLabel(KalaText::GoodsCodeLabel, this);
    m_groupLabel = new QLabel(KalaText::GoodsGroupLabel, this);

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    int row = 0;
    // Adds a label and its field on the next grid row. With a third widget, the field stretches
    // and the extra widget sits beside it, as the price's currency label does.
    const auto addRow = [&](QLabel *label, QWidget *field, QWidget *after = nullptr) {
        label->setBuddy(field);
        form->addWidget(label, row, 0);
        if (after) {
            auto *line = new QHBoxLayout;
            line->setSpacing(6);
            line->addWidget(field, 1);
            line->addWidget(after);
            form->addLayout(line, row, 1);
        } else {
            form->addWidget(field, row, 1);
        }
        ++row;
    };
    addRow(new QLabel(KalaText::KindLabel, this), m_kind);
    addRow(m_nameLabel, m_name);
    addRow(m_groupLabel, m_group);
    addRow(m_codeLabel, m_code);
    addRow(new QLabel(KalaText::DetailsLabel, this), m_details);
    addRow(new QLabel(KalaText::PriceLabel, this), m_price, new QLabel(KalaText::Rial, this));
    addRow(new QLabel(KalaText::UnitLabel, this), m_unit);
    addRow(new QLabel(KalaText::StockLabel, this), m_stock);
    addRow(new QLabel(KalaText::ActiveLabel, this), m_active);
    addRow(new QLabel(KalaText::BarCodeLabel, this), m_barCode);
    addRow(new QLabel(KalaText::TaxCodeLabel, this), m_taxCode);
    addRow(new QLabel(KalaText::TaxKindLabel, this), m_taxKind);
    form->setColumnStretch(1, 1);
    form->setColumnMinimumWidth(1, 280);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new CommandButton(m_aSave, this));
    buttons->addWidget(new CommandButton(m_aReturn, this));
    buttons->addStretch(1);

    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addStretch(1);
    top->addSpacing(6);
    top->addLayout(buttons);

    // Tab order follows the rows from kind to tax kind.
    setTabOrder(m_kind, m_name);
    setTabOrder(m_name, m_group);
    setTabOrder(m_group, m_code);
    setTabOrder(m_code, m_details);
    setTabOrder(m_details, m_price);
    setTabOrder(m_price, m_unit);
    setTabOrder(m_unit, m_stock);
    setTabOrder(m_stock, m_active);
    setTabOrder(m_active, m_barCode);
    setTabOrder(m_barCode, m_taxCode);
    setTabOrder(m_taxCode, m_taxKind);
}

void TKalaEditForm::fillLists()
{
    // Each entry carries its value as item data, read back through value(): true for goods or
    // active, false for services or inactive.
    m_kind->addItem(KalaText::Goods, true);
    m_kind->addItem(KalaText::Services, false);
    m_active->addItem(KalaText::Active, true);
    m_active->addItem(KalaText::Inactive, false);
    for (const LookupEntry &g : KalaRepository::groups())
        m_group->addItem(g.name, g.id);
    for (const LookupEntry &u : KalaRepository::units())
        m_unit->addItem(u.name, u.id);
    // The tax kind may be left empty: the first entry carries no value.
    m_taxKind->addItem(QString(), QVariant());
    for (const LookupEntry &t : KalaRepository::taxKinds())
        m_taxKind->addItem(t.name, t.id);
    // No entry is selected to begin with, not even the tax kind's blank entry, so a new item
    // starts with every choice empty.
    for (ValidatedCombo *c : {m_kind, m_group, m_unit, m_active, m_taxKind})
        c->setCurrentIndex(-1);
}

void TKalaEditForm::loadRecord()
{
    // A new item keeps a default-constructed record and untouched fields.
    m_isNew = HandOver::IsNew;
    if (m_isNew) {
        m_record = KalaRecord{};
        return;
    }
    const std::optional<KalaRecord> loaded = KalaRepository::load(HandOver::EditId);
    if (!loaded)
        throw DatabaseError(QStringLiteral("Kala %1 not found").arg(HandOver::EditId));
    m_record = *loaded;
    const KalaRecord &k = m_record;
    m_kind->setValue(k.KalaOrKhadamat);
    m_name->setText(k.KalaName);
    m_group->setValue(k.KalaGroupId);
    m_code->setText(k.KalaCode);
    m_details->setText(k.KalaDetails);
    m_price->setPriceValue(k.KalaPrice);
    // Optional values become an invalid QVariant or empty text, which leaves the choice unselected
    // or the field blank.
    m_unit->setValue(k.VahedId ? QVariant(*k.VahedId) : QVariant());
    m_stock->setText(k.Number ? QString::number(*k.Number) : QString());
    m_active->setValue(k.Active);
    m_barCode->setText(k.BarCode);
    m_taxCode->setText(k.TaxCode);
    m_taxKind->setValue(k.KalaTaxTypeId ? QVariant(*k.KalaTaxTypeId) : QVariant());
}

void TKalaEditForm::applyKindRule()
{
    // Nothing changes until a kind is chosen, so a new item keeps the labels and stock state set
    // at construction.
    if (m_kind->currentIndex() < 0)
        return;
    const bool goods = m_kind->value().toBool();
    const Catalogue::KindLabels labels = Catalogue::kindLabels(goods);
    m_nameLabel->setText(labels.name);
    m_codeLabel->setText(labels.code);
    m_groupLabel->setText(labels.group);
    m_stock->setRequired(goods);
    // A service has no stock. The field is emptied and its error mark removed so it no longer adds
    // to the checker's count, and then it is disabled.
    if (!goods) {
        m_stock->clear();
        m_stock->clearMark();
    }
    m_stock->setEnabled(goods);
}

bool TKalaEditForm::checkFields()
{
    // The order in which the save command checks the fields.
    m_code->check();
    m_name->check();
    m_price->check();
    m_details->check();
    // Stock is checked only when a kind is chosen and the field is enabled, that is, for goods.
    if (m_kind->currentIndex() >= 0 && m_stock->isEnabled())
        m_stock->check();
    m_barCode->check();
    m_taxCode->check();
    m_kind->check();
    m_group->check();
    m_unit->check();
    m_active->check();
    // Passes only when no field is left marked with an error after these checks.
    return m_checker.errorCounter() == 0;
}

void TKalaEditForm::save()
{
    try {
        if (!checkFields()) {
            m_checker.refuseSave(KalaText::InvalidInput);
            return;
        }
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
        return;
    }

    // Starts from the loaded record, so anything the form does not edit is kept.
    KalaRecord row = m_record;
    row.KalaOrKhadamat = m_kind->value().toBool();
    row.KalaName = m_name->text();
    row.KalaGroupId = m_group->value().toLongLong();
    row.KalaCode = m_code->text();
    row.KalaDetails = m_details->text();
    // Text that priceFromText cannot turn into a price is stored as 0.
    row.KalaPrice = Catalogue::priceFromText(m_price->text()).value_or(0);
    row.VahedId = m_unit->value().toLongLong();
    // Blank stock becomes no value; otherwise the trimmed text is converted, so " 12 " gives 12.
    row.Number = m_stock->text().trimmed().isEmpty() ? std::nullopt
                                                     : std::optional<qint64>(m_stock->text().trimmed().toLongLong());
    row.Active = m_active->value().toBool();
    row.BarCode = m_barCode->text();
    row.TaxCode = m_taxCode->text();
    const QVariant taxKind = m_taxKind->value();
    // The blank first entry holds an invalid QVariant, so choosing it stores no tax kind.
    row.KalaTaxTypeId = taxKind.isValid() && !taxKind.isNull() ? std::optional<qint64>(taxKind.toLongLong())
                                                               : std::nullopt;
    try {
        const qint64 id = KalaRepository::save(row, m_isNew);
        if (m_isNew)
            HandOver::NewId = id;
    } catch (const std::exception &e) {
        // Nothing was written; the editor stays open with what the user typed.
        TLib::Message(errorText(e), ZvMsgType::Error, ZvMsgButton::Ok);
        return;
    }
    // The record is updated only after the store accepted it, and then the dialog closes with
    // accept().
    m_record = row;
    accept();
}
