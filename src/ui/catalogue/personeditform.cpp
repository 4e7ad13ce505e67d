/*
 * Shows a modal customer editor. The constructor creates validated fields that all report to one
 * FieldChecker, lays them out, fills the fixed lists and provinces, loads the record chosen by the
 * HandOver values, and applies the person-type rule. A province change refills the cities, and a
 * type change enables or disables the legal-only fields and the sex box. Save checks every field
 * through the shared checker, rejects a taken national code for a new customer, copies the form
 * onto a copy of the loaded record, writes it, leaves the new id in HandOver, requests the
 * automatic message and accepts. openNew and openEdit set the HandOver values before the screen
 * host builds the dialog.
 */
#include "personeditform.h"

#include "core/catalogue/persontexts.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "ui/widgets/commandbutton.h"
#include "ui/widgets/screenhost.h"
#include "ui/widgets/statuslabel.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// An optional list's first entry: nothing chosen.
void addEmptyEntry(QComboBox *box) { box->addItem(QString(), QVariant()); }
// This is false for index -1 and for the blank first entry, whose data is a null QVariant, so a
// blank choice reads as nothing chosen.
bool chosen(const QComboBox *box) { return box->currentIndex() >= 0 && !box->currentData().isNull() && box->currentData().isValid(); }
std::optional<qint64> chosenId(const QComboBox *box)
{
    // For example, a province entry with data 8 gives 8, and the blank entry gives nullopt.
    return chosen(box) ? std::optional<qint64>(box->currentData().toLongLong()) : std::nullopt;
}
std::optional<bool> chosenFlag(const QComboBox *box)
{
    // The data's boolean is returned; the blank entry or no selection gives nullopt.
    return chosen(box) ? std::optional<bool>(box->currentData().toBool()) : std::nullopt;
}
} // namespace

TPersonEditForm::TPersonEditForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PersonEditForm"));
    setWindowTitle(PersonText::EditTitle);
    setModal(true);

    // Every validated field is given m_checker, whose error count decides whether save goes ahead.
    m_fullName = new ValidatedEdit(ZvEditType::AllText, true, &m_checker, this);
    m_type = new ValidatedCombo(true, &m_checker, this);
    m_nationalCode = new ValidatedEdit(ZvEditType::Number, false, &m_checker, this);
    m_sabtNo = new ValidatedEdit(ZvEditType::Number, false, &m_checker, this);
    m_codeEghtesadi = new ValidatedEdit(ZvEditType::Number, false, &m_checker, this);
    m_mobile = new ValidatedEdit(ZvEditType::Mobile, false, &m_checker, this);
    m_phone = new ValidatedEdit(ZvEditType::Tel, false, &m_checker, this);
    // The sex box is a plain combo, so checkFields never checks it.
    m_sex = new QComboBox(this);
    m_address = new ValidatedEdit(ZvEditType::TextFarsi, false, &m_checker, this);
    m_province = new ValidatedCombo(false, &m_checker, this);
    m_city = new ValidatedCombo(false, &m_checker, this);
    m_codePosti = new ValidatedEdit(ZvEditType::Number, false, &m_checker, this);
    // An e-mail address is optional; one that is typed is checked like every e-mail field.
    m_email = new ValidatedEdit(ZvEditType::email, false, &m_checker, this);
    m_invoiceType = new ValidatedCombo(false, &m_checker, this);
    m_cmnt = new QPlainTextEdit(this);
    m_cmnt->setTabChangesFocus(true);

    m_fullName->setObjectName(QStringLiteral("PersonFullName"));
    m_type->setObjectName(QStringLiteral("PersonGroupId"));
    m_nationalCode->setObjectName(QStringLiteral("NationalCode"));
    m_sabtNo->setObjectName(QStringLiteral("SabtNo"));
    m_codeEghtesadi->setObjectName(QStringLiteral("CodeEghtesadi"));
    m_mobile->setObjectName(QStringLiteral("Mobile"));
    m_phone->setObjectName(QStringLiteral("Phone"));
    m_sex->setObjectName(QStringLiteral("Sex"));
    m_address->setObjectName(QStringLiteral("Address"));
    m_province->setObjectName(QStringLiteral("OstanId"));
    m_city->setObjectName(QStringLiteral("CityId"));
    m_codePosti->setObjectName(QStringLiteral("CodePosti"));
    m_email->setObjectName(QStringLiteral("Email"));
    m_invoiceType->setObjectName(QStringLiteral("RasmiOrNot"));
    m_cmnt->setObjectName(QStringLiteral("Cmnt"));

    m_fullName->setMaxLength(Persons::FullNameLength);
    m_nationalCode->setMaxLength(Persons::NationalCodeLength);
    m_sabtNo->setMaxLength(Persons::SabtNoLength);
    m_codeEghtesadi->setMaxLength(Persons::CodeEghtesadiLength);
    m_mobile->setMaxLength(Persons::MobileLength);
    m_phone->setMaxLength(Persons::PhoneLength);
    m_address->setMaxLength(Persons::AddressLength);
    m_codePosti->setMaxLength(Persons::CodePostiLength);
    m_email->setMaxLength(Persons::EmailLength);
    // The comment length is enforced on each change, because the plain text edit is not given a
    // maximum length here.
    connect(m_cmnt, &QPlainTextEdit::textChanged, this, &TPersonEditForm::limitComment);

    m_aSave = makeCommand(this, "aSave", PersonText::Save);
    m_aReturn = makeCommand(this, "aReturn", PersonText::Return);
    connect(m_aSave, &QAction::triggered, this, &TPersonEditForm::save);
    connect(m_aReturn, &QAction::triggered, this, &QDialog::reject);

    buildLayout();
    // This is connected before loadRecord, so the province set while loading fills its cities
    // before the city is chosen.
    connect(m_province, &QComboBox::currentIndexChanged, this, [this] { fillCities(); });
    // A failed lookup or a missing customer is logged, and the dialog still opens with whatever
    // was filled.
    try {
        fillLists();
        loadRecord();
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    // The rule runs once for the loaded type and then on every type change.
    applyTypeRule();
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { applyTypeRule(); });
    m_fullName->setFocus();
}

qint64 TPersonEditForm::openNew()
{
    HandOver::IsNew = true;
    HandOver::EditId = 0;
    HandOver::NewId = 0;
    // NewId was reset just above, so the value returned is 0 unless the editor saved a new
    // customer.
    ScreenHost::instance().showDialog([](QWidget *parent) { return new TPersonEditForm(parent); }, false);
    return HandOver::NewId;
}

int TPersonEditForm::openEdit(qint64 personId)
{
    HandOver::IsNew = false;
    HandOver::EditId = personId;
    HandOver::NewId = 0;
    // The result from showDialog is returned unchanged.
    return ScreenHost::instance().showDialog([](QWidget *parent) { return new TPersonEditForm(parent); }, false);
}

void TPersonEditForm::buildLayout()
{
    m_identityLabel = new QLabel(PersonText::NationalCodeLabel, this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    m_status->setVisible(false);

    // Two label-and-field pairs a line, read right to left and top to bottom in tab order.
    auto *form = new QGridLayout;
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    // Pair 0 uses grid columns 0 and 1, and pair 1 uses columns 2 and 3. For example, put(6, 1, …)
    // puts the label in column 2 and the field in column 3, and a span of 3 stretches a pair-0
    // field across columns 1 to 3.
    const auto put = [&](int row, int pair, QLabel *label, QWidget *field, int span = 1) {
        label->setBuddy(field);
        form->addWidget(label, row, pair * 2);
        form->addWidget(field, row, pair * 2 + 1, 1, span);
    };
    const auto label = [this](const QString &text) { return new QLabel(text, this); };
    put(0, 0, label(PersonText::FullNameLabel), m_fullName, 3);
    put(1, 0, label(PersonText::TypeLabel), m_type);
    // This label is kept as a member because applyTypeRule changes its text.
    put(1, 1, m_identityLabel, m_nationalCode);
    put(2, 0, label(PersonText::SabtNoLabel), m_sabtNo);
    put(2, 1, label(PersonText::CodeEghtesadiLabel), m_codeEghtesadi);
    put(3, 0, label(PersonText::MobileLabel), m_mobile);
    put(3, 1, label(PersonText::PhoneLabel), m_phone);
    put(4, 0, label(PersonText::SexLabel), m_sex);
    put(5, 0, label(PersonText::AddressLabel), m_address, 3);
    put(6, 0, label(PersonText::ProvinceLabel), m_province);
    put(6, 1, label(PersonText::CityLabel), m_city);
    put(7, 0, label(PersonText::CodePostiLabel), m_codePosti);
    put(7, 1, label(PersonText::EmailLabel), m_email);
    put(8, 0, label(PersonText::InvoiceTypeLabel), m_invoiceType);
    auto *cmntLabel = label(PersonText::CmntLabel);
    cmntLabel->setAlignment(Qt::AlignTop);
    put(9, 0, cmntLabel, m_cmnt, 3);
    m_cmnt->setFixedHeight(70);
    // Only the two field columns stretch; the label columns keep their natural width.
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    form->setColumnMinimumWidth(1, 190);
    form->setColumnMinimumWidth(3, 190);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new CommandButton(m_aSave, this));
    buttons->addWidget(new CommandButton(m_aReturn, this));
    buttons->addSpacing(12);
    buttons->addWidget(m_status);
    buttons->addStretch(1);

    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addStretch(1);
    top->addSpacing(6);
    top->addLayout(buttons);

    QWidget *order[] = {m_fullName, m_type,    m_nationalCode, m_sabtNo,    m_codeEghtesadi,
                        m_mobile,   m_phone,   m_sex,          m_address,   m_province,
                        m_city,     m_codePosti, m_email,      m_invoiceType, m_cmnt};
    // Each widget is chained to the next one in order, so the 15 widgets take 14 setTabOrder
    // calls.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TPersonEditForm::fillLists()
{
    m_type->addItem(PersonText::Natural, Persons::NaturalPerson);
    m_type->addItem(PersonText::Legal, Persons::LegalEntity);
    m_sex->addItem(PersonText::Male, true);
    m_sex->addItem(PersonText::Female, false);
    m_invoiceType->addItem(PersonText::Rasmi, true);
    m_invoiceType->addItem(PersonText::GheyrRasmi, false);
    {
        // Signals are blocked so adding provinces does not run fillCities for each entry.
        const QSignalBlocker block(m_province);
        addEmptyEntry(m_province);
        for (const LookupEntry &o : PersonRepository::provinces())
            m_province->addItem(o.name, o.id);
        m_province->setCurrentIndex(-1);
    }
    // Every list starts with no entry chosen, so a new customer shows blank choices.
    for (QComboBox *c : {static_cast<QComboBox *>(m_type), m_sex, static_cast<QComboBox *>(m_invoiceType),
                         static_cast<QComboBox *>(m_city)})
        c->setCurrentIndex(-1);
}

void TPersonEditForm::loadRecord()
{
    m_isNew = HandOver::IsNew;
    // A new customer gets a default record, and the fields are left empty.
    if (m_isNew) {
        m_record = PersonRecord{};
        return;
    }
    const std::optional<PersonRecord> loaded = PersonRepository::load(HandOver::EditId);
    // The constructor catches this error and logs it.
    if (!loaded)
        throw DatabaseError(QStringLiteral("Person %1 not found").arg(HandOver::EditId));
    m_record = *loaded;
    const PersonRecord &p = m_record;
    m_fullName->setText(p.PersonFullName);
    // A missing group id is passed as an invalid QVariant.
    m_type->setValue(p.PersonGroupId ? QVariant(*p.PersonGroupId) : QVariant());
    m_nationalCode->setText(p.NationalCode);
    m_sabtNo->setText(p.SabtNo);
    m_codeEghtesadi->setText(p.CodeEghtesadi);
    m_mobile->setText(p.Mobile);
    m_phone->setText(p.Phone);
    // If the stored value is not among the entries, findData gives -1 and the box shows nothing.
    m_sex->setCurrentIndex(p.Sex ? m_sex->findData(*p.Sex) : -1);
    m_address->setText(p.Address);
    m_codePosti->setText(p.CodePosti);
    m_email->setText(p.Email);
    m_invoiceType->setValue(p.RasmiOrNot ? QVariant(*p.RasmiOrNot) : QVariant());
    m_cmnt->setPlainText(p.Cmnt);
    // The city is shown only when its province is found. The province is set first because
    // refilling the cities clears the city box.
    if (p.CityId) {
        if (const std::optional<qint64> ostan = PersonRepository::provinceOfCity(*p.CityId)) {
            m_province->setValue(*ostan); // fills its cities
            m_city->setValue(*p.CityId);
        }
    }
}

void TPersonEditForm::applyTypeRule()
{
    const bool natural = Persons::isNatural(m_type->value());
    m_identityLabel->setText(Persons::identityLabel(natural));
    // What was typed stays in place when the type changes; a disabled field is not checked.
    for (ValidatedEdit *e : {m_sabtNo, m_codeEghtesadi}) {
        // For a natural person, the registration and economic-code fields are disabled, and
        // checkFields skips them.
        e->setEnabled(!natural);
        if (natural)
            e->clearMark();
    }
    m_sex->setEnabled(natural);
    // A legal entity has no sex, so the box is cleared and save stores nullopt for it.
    if (!natural)
        m_sex->setCurrentIndex(-1);
}

void TPersonEditForm::fillCities()
{
    // Signals from the city box are blocked while its entries are replaced.
    const QSignalBlocker block(m_city);
    m_city->clear();
    const std::optional<qint64> ostan = chosenId(m_province);
    // With no province chosen, the city list stays empty.
    if (!ostan)
        return;
    try {
        addEmptyEntry(m_city);
        for (const LookupEntry &c : PersonRepository::cities(*ostan))
            m_city->addItem(c.name, c.id);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    // After a refill, no city is chosen, even one that was chosen before.
    m_city->setCurrentIndex(-1);
}

bool TPersonEditForm::checkFields()
{
    // The order in which the save command checks the fields.
    m_type->check();
    m_fullName->check();
    m_province->check();
    m_city->check();
    m_invoiceType->check();
    m_nationalCode->check();
    if (m_sabtNo->isEnabled())
        m_sabtNo->check();
    if (m_codeEghtesadi->isEnabled())
        m_codeEghtesadi->check();
    m_mobile->check();
    m_phone->check();
    m_address->check();
    m_codePosti->check();
    m_email->check();
    // Every enabled field is checked, and none stops the run early, so every wrong field is marked
    // at once. The result is true only when the checker counts no errors.
    return m_checker.errorCounter() == 0;
}

void TPersonEditForm::limitComment()
{
    const QString text = m_cmnt->toPlainText();
    // Text longer than CmntLength, for example pasted text of CmntLength+20 characters, is cut to
    // its first CmntLength characters.
    if (text.size() <= Persons::CmntLength)
        return;
    // Blocking avoids re-entering this slot through setPlainText.
    const QSignalBlocker block(m_cmnt);
    m_cmnt->setPlainText(text.left(Persons::CmntLength));
    // The cursor is put back at the end after the text is replaced.
    m_cmnt->moveCursor(QTextCursor::End);
}

void TPersonEditForm::save()
{
    try {
        if (!checkFields()) {
            InformationLabel::show(m_status, PersonText::InvalidInput, false, InformationLabel::Red);
            // The user is taken to the first wrong field, with its reason beside it.
            m_checker.focusFirstInvalid();
            return;
        }
        // The duplicate check runs only for a new customer; editing keeps the code without
        // checking it.
        if (m_isNew && PersonRepository::nationalCodeTaken(m_nationalCode->text())) {
            InformationLabel::show(m_status, PersonText::DuplicateNationalCode, false, InformationLabel::Red);
            m_nationalCode->setFocus();
            return;
        }
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
        // An error during the checks is logged, and nothing is saved.
        return;
    }
    m_status->setVisible(false);

    // The row starts from the loaded record, so fields not on the form keep their stored values.
    PersonRecord row = m_record;
    row.PersonFullName = m_fullName->text();
    row.PersonGroupId = chosenId(m_type);
    row.NationalCode = m_nationalCode->text();
    row.SabtNo = m_sabtNo->text();
    row.CodeEghtesadi = m_codeEghtesadi->text();
    row.Mobile = m_mobile->text();
    row.Phone = m_phone->text();
    row.Address = m_address->text();
    row.CityId = chosenId(m_city);
    row.CodePosti = m_codePosti->text();
    row.Email = m_email->text();
    row.Cmnt = m_cmnt->toPlainText();
    // A blank sex clears the stored value, while a blank invoice type below leaves the loaded
    // RasmiOrNot in place.
    row.Sex = chosenFlag(m_sex);
    if (const std::optional<bool> rasmi = chosenFlag(m_invoiceType))
        row.RasmiOrNot = rasmi;
    // This is set before the save is tried, so it holds even when the save fails.
    PersonHandOver::LastNationalCode = row.NationalCode;

    qint64 id = 0;
    try {
        // m_isNew tells the repository whether the row is new.
        id = PersonRepository::save(row, m_isNew);
    } catch (const std::exception &e) {
        // Nothing was written; the editor stays open with what the user typed.
        TLib::Message(errorText(e), ZvMsgType::Error, ZvMsgButton::Ok);
        return;
    }
    // The kept record changes only after a successful save.
    m_record = row;
    if (m_isNew) {
        // openNew reads this id after the dialog closes.
        HandOver::NewId = id;
        HandOver::EditId = id;
    }
    try {
        // The message request comes after the save, and its failure does not stop accept().
        PersonRepository::requestAutoMessage(id, m_isNew, row.Mobile);
    } catch (const std::exception &e) {
        // The customer is saved; only the message request failed.
        TLib::ErrorRecorder(e);
    }
    accept();
}
