/*
 * The settings dialog is built as four tabs, each with its own save commands. Every save runs
 * savePage: pageValid marks the fields and asks AppSettings::check, then AppSettings::save
 * receives the values pageValues collects for that one page. The private key is never loaded into
 * a field. Only the result of inspectPrivateKey is kept in m_storedKey. m_keyEntered, guarded by
 * m_fillingKeyBox, decides whether the key box's text takes part in a save. Closing through reject
 * reloads the company logo before the dialog goes.
 */
#include "settingform.h"

#include "pictureview.h"

#include "core/app/startup.h"
#include "core/settings/settingstexts.h"
#include "core/store/lib.h"
#include "core/store/settings.h"
#include "ui/widgets/commandbutton.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A field caption without its colon, as the messages name the field.
QString captionOf(const QString &label)
{
    // Example: " Mobile: " becomes "Mobile"; a label without a trailing colon is only trimmed.
    QString c = label.trimmed();
    if (c.endsWith(u':'))
        c.chop(1);
    return c.trimmed();
}

// Left-to-right text (keys, addresses, codes) inside the right-to-left screen.
void leftToRight(QWidget *w)
{
    w->setLayoutDirection(Qt::LeftToRight);
    // Only a QLineEdit also gets left alignment; labels and the plain-text key boxes get just the
    // direction.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setAlignment(Qt::AlignLeft);
}

QHBoxLayout *buttonRow(std::initializer_list<QAction *> actions, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    for (QAction *a : actions)
        row->addWidget(new CommandButton(a, parent));
    // The trailing stretch keeps the buttons together at the row's leading edge instead of
    // spreading them across the width.
    row->addStretch(1);
    return row;
}

QPlainTextEdit *keyTextBox(QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    leftToRight(box);
    // No wrapping and a monospace font one point smaller keep each line of a key whole and its
    // columns aligned.
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(box->font().pointSize() - 1);
    box->setFont(mono);
    return box;
}

} // namespace

TSettingForm::TSettingForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SettingForm"));
    setWindowTitle(SettingText::Title);
    setModal(true);
    setLayoutDirection(Qt::RightToLeft);

    auto *header = new QLabel(SettingText::Title, this);
    header->setObjectName(QStringLiteral("HeaderLabel"));
    QFont hf = header->font();
    hf.setPointSize(hf.pointSize() + 4);
    hf.setBold(true);
    header->setFont(hf);
    header->setStyleSheet(QStringLiteral("color: #164e63;"));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    m_pages->addTab(buildCompanyPage(), SettingText::CompanyPage);
    m_pages->addTab(buildLogoPage(), SettingText::LogoPage);
    m_pages->addTab(buildGeneralPage(), SettingText::GeneralPage);
    m_pages->addTab(buildTaxSystemPage(), SettingText::TaxSystemPage);
    m_pages->setCurrentIndex(0);

    QAction *aReturn = makeCommand(this, "aReturn", SettingText::Return);
    connect(aReturn, &QAction::triggered, this, &TSettingForm::reject);

    auto *top = new QVBoxLayout(this);
    top->addWidget(header);
    top->addWidget(m_pages, 1);
    top->addLayout(buttonRow({aReturn}, this));
    resize(640, 640);

    try {
        // load runs before the kind and province signals are connected, so filling those combos
        // does not fire applyKindRule or fillCities; load calls both itself. If load throws, the
        // dialog still opens with whatever was filled before the failure.
        load();
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] { applyKindRule(); });
    connect(m_province, &QComboBox::currentIndexChanged, this, [this] {
        try {
            fillCities(m_province->value().toString());
        } catch (const std::exception &e) {
            TLib::ErrorRecorder(e);
        }
    });
}

TSettingForm::~TSettingForm()
{
    // Hiding takes the focus from the field that has it, and leaving a field checks it against the
    // other fields of its page: that must happen while they still exist.
    hide();
}

// Looks an action up by the object name makeCommand gave it. findChild returns null for a name
// that was never made, so callers must use names created in the page builders.
QAction *TSettingForm::command(const char *name) const { return findChild<QAction *>(QLatin1String(name)); }

ValidatedEdit *TSettingForm::addEdit(const char *settingName, const QString &label)
{
    const SettingDef *def = AppSettings::definition(QLatin1String(settingName));
    // Every setting name passed here must have a definition in AppSettings, since it is
    // dereferenced straight after.
    Q_ASSERT(def);
    auto *edit = new ValidatedEdit(def->kind, def->required, &m_checker, this);
    edit->setObjectName(QLatin1String(settingName));
    const SettingDef d = *def;
    // The definition is copied into the lambda, so the rule does not depend on the pointer later.
    // The rule sees the field's text plus the current values of its whole page, so a field can be
    // judged against others, such as the national code against the kind. Without a rule the lambda
    // returns an empty string.
    edit->setRule([this, d](const QString &text) { return d.rule ? d.rule(text, pageValues(d.page)) : QString(); });
    // m_edits, keyed by setting name, is what load, pageValues and pageValid walk. m_captions
    // gives the names used in problem messages.
    m_edits.insert(d.name, edit);
    m_captions.insert(d.name, captionOf(label));
    return edit;
}

QWidget *TSettingForm::buildCompanyPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    m_kind = new ValidatedCombo(true, &m_checker, page);
    m_kind->setObjectName(QLatin1String(SettingName::PersonGroup));
    // The item data equals the text. load compares the stored value with the legal-person text,
    // and pageValues saves currentText.
    m_kind->addItem(SettingText::RealPerson, SettingText::RealPerson);
    m_kind->addItem(SettingText::LegalPerson, SettingText::LegalPerson);
    // The kind combo is not made by addEdit, so its caption is registered by hand for pageValid's
    // messages.
    m_captions.insert(QLatin1String(SettingName::PersonGroup), captionOf(SettingText::KindLabel));
    m_province = new ValidatedCombo(false, &m_checker, page);
    m_province->setObjectName(QLatin1String(SettingName::Province));
    m_city = new ValidatedCombo(false, &m_checker, page);
    m_city->setObjectName(QLatin1String(SettingName::City));

    // Kept as a member so applyKindRule can switch its text and pageValid can name the national
    // code field by whatever it currently says.
    m_nationalCodeLabel = new QLabel(SettingText::NationalCodeLabel, page);
    form->addRow(SettingText::FullNameLabel, addEdit(SettingName::FullName, SettingText::FullNameLabel));
    form->addRow(SettingText::KindLabel, m_kind);
    form->addRow(m_nationalCodeLabel, addEdit(SettingName::NationalCode, SettingText::NationalCodeLabel));
    form->addRow(SettingText::SabtNoLabel, addEdit(SettingName::SabtNo, SettingText::SabtNoLabel));
    form->addRow(SettingText::EconomicCodeLabel, addEdit(SettingName::EconomicCode, SettingText::EconomicCodeLabel));
    form->addRow(SettingText::MobileLabel, addEdit(SettingName::Mobile, SettingText::MobileLabel));
    form->addRow(SettingText::PhoneLabel, addEdit(SettingName::Phone, SettingText::PhoneLabel));
    form->addRow(SettingText::CardNoLabel, addEdit(SettingName::CardNo, SettingText::CardNoLabel));
    form->addRow(SettingText::AddressLabel, addEdit(SettingName::Address, SettingText::AddressLabel));
    form->addRow(SettingText::PostalCodeLabel, addEdit(SettingName::PostalCode, SettingText::PostalCodeLabel));
    form->addRow(SettingText::ProvinceLabel, m_province);
    form->addRow(SettingText::CityLabel, m_city);
    for (const char *name : {SettingName::NationalCode, SettingName::SabtNo, SettingName::EconomicCode,
                             SettingName::Mobile, SettingName::Phone, SettingName::PostalCode})
        edit(QLatin1String(name))->setMaxLength(20);

    QAction *save = makeCommand(this, "aSaveCompany", SettingText::Save);
    connect(save, &QAction::triggered, this, &TSettingForm::saveCompany);

    auto *l = new QVBoxLayout(page);
    l->addLayout(form);
    l->addStretch(1);
    l->addLayout(buttonRow({save}, page));
    return page;
}

QWidget *TSettingForm::buildLogoPage()
{
    auto *page = new QWidget(this);
    m_logo = new PictureView(page);
    m_logo->setObjectName(QStringLiteral("LogoImage"));
    QAction *load = makeCommand(this, "aLoadLogo", SettingText::LoadLogo);
    QAction *remove = makeCommand(this, "aDeleteLogo", SettingText::DeleteLogo);
    connect(load, &QAction::triggered, this, &TSettingForm::loadLogo);
    connect(remove, &QAction::triggered, this, &TSettingForm::deleteLogo);

    auto *l = new QVBoxLayout(page);
    l->addWidget(m_logo, 1);
    l->addLayout(buttonRow({load, remove}, page));
    return page;
}

QWidget *TSettingForm::buildGeneralPage()
{
    auto *page = new QWidget(this);

    m_noBackupQuestion = new QCheckBox(SettingText::NoBackupQuestion, page);
    m_noBackupQuestion->setObjectName(QStringLiteral("BackupCheckBox"));
    QAction *saveBackup = makeCommand(this, "aSaveBackupOption", SettingText::Save);
    connect(saveBackup, &QAction::triggered, this, &TSettingForm::saveBackupOption);
    auto *backupRow = buttonRow({saveBackup}, page);
    backupRow->insertWidget(0, m_noBackupQuestion);

    // The tax rate shares the General tab but belongs to the TaxRate settings page, so its own
    // Save command stores only it. The backup option and the SMS servers are saved separately in
    // the same way.
    ValidatedEdit *rate = addEdit(SettingName::TaxValue, SettingText::TaxRateLabel);
    rate->setMaxLength(12);
    leftToRight(rate);
    QAction *saveRate = makeCommand(this, "aSaveTaxValue", SettingText::Save);
    connect(saveRate, &QAction::triggered, this, &TSettingForm::saveTaxRate);
    auto *rateRow = buttonRow({saveRate}, page);
    rateRow->insertWidget(0, new QLabel(SettingText::TaxRateLabel, page));
    rateRow->insertWidget(1, rate);
    rate->setFixedWidth(110);

    auto *servers = new QGroupBox(SettingText::SmsServersGroup, page);
    auto *serverForm = new QFormLayout;
    serverForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const std::pair<const char *, QString> gateways[] = {{ServerSetting::SmsMelli, SettingText::SmsMelliUrlLabel},
                                                         {ServerSetting::SmsHooshmand, SettingText::SmsHooshmandUrlLabel},
                                                         {ServerSetting::PishgamRayan, SettingText::PishgamRayanUrlLabel}};
    // The three gateway address fields are registered like any other setting and are saved
    // together by the group's Save command.
    for (const auto &[name, label] : gateways) {
        ValidatedEdit *e = addEdit(name, label);
        leftToRight(e);
        serverForm->addRow(label, e);
    }
    QAction *saveServers = makeCommand(this, "aSaveSmsServers", SettingText::Save);
    connect(saveServers, &QAction::triggered, this, &TSettingForm::saveSmsServers);
    auto *sl = new QVBoxLayout(servers);
    sl->addLayout(serverForm);
    sl->addLayout(buttonRow({saveServers}, servers));

    auto *l = new QVBoxLayout(page);
    l->addLayout(backupRow);
    l->addSpacing(12);
    l->addLayout(rateRow);
    l->addSpacing(12);
    l->addWidget(servers);
    l->addStretch(1);
    return page;
}

QWidget *TSettingForm::buildTaxSystemPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    ValidatedEdit *memoryId = addEdit(SettingName::MemoryId, SettingText::MemoryIdLabel);
    memoryId->setLatinDigits(true);
    // The memory id takes at most six characters, entered as Latin digits.
    memoryId->setMaxLength(6);
    leftToRight(memoryId);
    memoryId->setFixedWidth(110);
    auto *hint = new QLabel(SettingText::MemoryIdHint, page);
    hint->setStyleSheet(QStringLiteral("color: #6b7280;"));
    auto *memoryRow = new QHBoxLayout;
    memoryRow->addWidget(memoryId);
    memoryRow->addWidget(hint, 1);
    form->addRow(SettingText::MemoryIdLabel, memoryRow);

    ValidatedEdit *server = addEdit(ServerSetting::TaxSystem, SettingText::TaxSystemUrlLabel);
    leftToRight(server);
    form->addRow(SettingText::TaxSystemUrlLabel, server);

    // The private key: what is stored, the commands to replace or show it, and the box.
    m_keyStatus = new QLabel(page);
    m_keyStatus->setObjectName(QStringLiteral("KeyStatusLabel"));
    m_keyStatus->setWordWrap(true);
    m_fingerprintCaption = new QLabel(SettingText::FingerprintLabel, page);
    m_fingerprint = new QLabel(page);
    m_fingerprint->setObjectName(QStringLiteral("FingerprintLabel"));
    m_fingerprint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    leftToRight(m_fingerprint);
    auto *fingerprintRow = new QHBoxLayout;
    fingerprintRow->addWidget(m_fingerprintCaption);
    fingerprintRow->addWidget(m_fingerprint, 1);

    QAction *replace = makeCommand(this, "aReplacePrivateKey", SettingText::ReplaceKey);
    QAction *show = makeCommand(this, "aShowPrivateKey", SettingText::ShowKey);
    connect(replace, &QAction::triggered, this, &TSettingForm::replaceKey);
    connect(show, &QAction::triggered, this, &TSettingForm::showStoredKey);

    m_keyBox = keyTextBox(page);
    m_keyBox->setObjectName(QLatin1String(SettingName::PrivateKey));
    m_keyBox->setPlaceholderText(SettingText::KeyBoxHint);
    m_keyBox->setMinimumHeight(120);
    connect(m_keyBox, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires for clear() and setPlainText(). The flag, set around those calls,
        // makes only the user's own typing mark the key as entered.
        if (!m_fillingKeyBox)
            m_keyEntered = true;
    });

    auto *keyCaption = new QLabel(SettingText::PrivateKeyLabel, page);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(keyCaption, 0, Qt::AlignTop);
    statusRow->addWidget(m_keyStatus, 1);

    // The public half, which the taxpayer registers with the tax system.
    m_publicKeyRow = new QWidget(page);
    m_publicKey = keyTextBox(m_publicKeyRow);
    m_publicKey->setObjectName(QStringLiteral("PublicKey"));
    // Read-only: the public key is only shown and copied, never edited or saved from here.
    m_publicKey->setReadOnly(true);
    m_publicKey->setMinimumHeight(100);
    QAction *copy = makeCommand(this, "aCopyPublicKey", SettingText::CopyPublicKey);
    connect(copy, &QAction::triggered, this, &TSettingForm::copyPublicKey);
    auto *pl = new QVBoxLayout(m_publicKeyRow);
    pl->setContentsMargins(0, 0, 0, 0);
    m_publicKeyCaption = new QLabel(SettingText::PublicKeyLabel, m_publicKeyRow);
    pl->addWidget(m_publicKeyCaption);
    pl->addWidget(m_publicKey, 1);
    pl->addLayout(buttonRow({copy}, m_publicKeyRow));

    QAction *save = makeCommand(this, "aSaveMoadian", SettingText::Save);
    connect(save, &QAction::triggered, this, &TSettingForm::saveTaxSystem);

    auto *l = new QVBoxLayout(page);
    l->addLayout(form);
    l->addSpacing(8);
    l->addLayout(statusRow);
    l->addLayout(fingerprintRow);
    l->addLayout(buttonRow({replace, show}, page));
    l->addWidget(m_keyBox, 3);
    l->addWidget(m_publicKeyRow, 3);
    l->addStretch(1);
    l->addLayout(buttonRow({save}, page));
    return page;
}

void TSettingForm::load()
{
    for (const SettingChoice &p : AppSettings::provinces())
        m_province->addItem(p.name, p.id);
    // No province is chosen until the stored value is applied; an unknown or missing stored value
    // leaves the combo empty.
    m_province->setCurrentIndex(-1);

    const SettingValues stored = AppSettings::readAll();
    const auto value = [&stored](const char *name) { return stored.value(QLatin1String(name)); };

    // The kind decides first whether the registration number and economic code are filled.
    const bool legal = value(SettingName::PersonGroup) == SettingText::LegalPerson;
    // Any stored value other than the legal-person text, including an empty one, selects the real
    // person.
    m_kind->setValue(legal ? SettingText::LegalPerson : SettingText::RealPerson);
    for (const SettingDef &d : AppSettings::definitions()) {
        ValidatedEdit *e = m_edits.value(d.name);
        if (!e)
            continue;
        if (!legal && (d.name == QLatin1String(SettingName::SabtNo) || d.name == QLatin1String(SettingName::EconomicCode)))
            continue;
        e->setText(stored.value(d.name));
    }
    m_province->setValue(value(SettingName::Province));
    // Order matters: the province must be set before its cities are listed, and the city can only
    // be found once that list is filled. The signal is not connected yet, so the list is filled
    // here by hand.
    fillCities(m_province->value().toString());
    m_city->setValue(value(SettingName::City));
    m_noBackupQuestion->setChecked(AppSettings::dontAskBackup(value(SettingName::ShowBackupQuestion)));
    applyKindRule();

    m_logo->setPicture(AppSettings::loadLogo());

    // The key stays out of every field: only what can be said about it is kept.
    m_storedKey = inspectPrivateKey(value(SettingName::PrivateKey));
    showKeyState();
}

void TSettingForm::fillCities(const QString &provinceId)
{
    // Each change of province empties the city choice, so the user must pick a city again.
    m_city->clear();
    for (const SettingChoice &c : AppSettings::cities(provinceId))
        m_city->addItem(c.name, c.id);
    m_city->setCurrentIndex(-1);
}

void TSettingForm::applyKindRule()
{
    const bool legal = m_kind->value().toString() == SettingText::LegalPerson;
    m_nationalCodeLabel->setText(legal ? SettingText::NationalIdLabel : SettingText::NationalCodeLabel);
    for (const char *name : {SettingName::SabtNo, SettingName::EconomicCode}) {
        ValidatedEdit *e = edit(QLatin1String(name));
        e->setEnabled(legal);
        if (!legal)
            e->clearMark();
    }
    // The national code is read as a code or as a company's id: a mark it has follows the kind.
    ValidatedEdit *code = edit(QLatin1String(SettingName::NationalCode));
    // Re-checked only when already marked, so switching the kind never marks an untouched field.
    if (code->mark() != FieldMark::None)
        code->check();
}

void TSettingForm::showKeyState()
{
    const bool stored = m_storedKey.state != PrivateKeyInfo::State::Empty;
    // There are three outcomes: nothing stored; stored and usable; or stored but unusable, shown
    // in red with the reason from privateKeyProblem. The fingerprint and the public key appear
    // only for a usable key. The show and replace commands appear whenever anything is stored.
    if (!stored)
        m_keyStatus->setText(SettingText::KeyNotStored);
    else if (m_storedKey.usable())
        m_keyStatus->setText(SettingText::KeyStored);
    else
        m_keyStatus->setText(SettingText::KeyStoredUnusable + privateKeyProblem(m_storedKey.state));
    m_keyStatus->setStyleSheet(stored && !m_storedKey.usable() ? QStringLiteral("color: #b91c1c;") : QString());
    m_fingerprint->setText(m_storedKey.fingerprint);
    m_fingerprintCaption->setVisible(m_storedKey.usable());
    m_fingerprint->setVisible(m_storedKey.usable());
    m_publicKey->setPlainText(m_storedKey.publicKeyPem);
    m_publicKeyRow->setVisible(m_storedKey.usable());
    command("aShowPrivateKey")->setVisible(stored);
    command("aReplacePrivateKey")->setVisible(stored);

    // With a key stored, the box appears only for a replacement or on request.
    m_fillingKeyBox = true;
    m_keyBox->clear();
    m_fillingKeyBox = false;
    // Resetting m_keyEntered means a later save leaves the stored key alone. With nothing stored,
    // the box stays visible, so typing into it enters a key directly.
    m_keyEntered = false;
    m_keyBox->setVisible(!stored);
}

SettingValues TSettingForm::pageValues(SettingsPage page) const
{
    SettingValues values;
    for (const QString &name : AppSettings::pageSettings(page)) {
        // Disabled edits are included with their text too. For a real person loaded from storage,
        // the registration number and economic code are empty.
        if (ValidatedEdit *e = m_edits.value(name))
            values.insert(name, e->text());
    }
    switch (page) {
    case SettingsPage::Company:
        // With no kind chosen the value is empty, so AppSettings::check can report it as missing.
        values.insert(QLatin1String(SettingName::PersonGroup), m_kind->currentIndex() < 0 ? QString() : m_kind->currentText());
        values.insert(QLatin1String(SettingName::Province), m_province->value().toString());
        values.insert(QLatin1String(SettingName::City), m_city->value().toString());
        break;
    case SettingsPage::General:
        values.insert(QLatin1String(SettingName::ShowBackupQuestion),
                      AppSettings::backupQuestionValue(m_noBackupQuestion->isChecked()));
        break;
    case SettingsPage::TaxSystem:
        // The key is present only when the user typed or pressed replace. Otherwise it is absent
        // from the values entirely, not sent as an empty string.
        if (m_keyEntered)
            values.insert(QLatin1String(SettingName::PrivateKey), m_keyBox->toPlainText());
        break;
    case SettingsPage::TaxRate:
    case SettingsPage::SmsServers:
        break;
    }
    return values;
}

bool TSettingForm::pageValid(SettingsPage page)
{
    // The marks first, in the page's order, then the core's judgement of the same values.
    for (const QString &name : AppSettings::pageSettings(page))
        if (ValidatedEdit *e = m_edits.value(name); e && e->isEnabled())
            e->check();
    if (page == SettingsPage::Company)
        m_kind->check();

    // The marks are only visual; the page is valid only when AppSettings::check returns no
    // problems for the collected values.
    const QList<SettingProblem> problems = AppSettings::check(page, pageValues(page));
    if (problems.isEmpty())
        return true;
    QStringList lines{SettingText::FieldsInvalid};
    for (const SettingProblem &p : problems)
        lines << (p.name == QLatin1String(SettingName::NationalCode) ? captionOf(m_nationalCodeLabel->text())
                                                                     : m_captions.value(p.name, p.name))
                     + QStringLiteral(": ") + p.reason;
    // Focus goes to the first problem's field. The kind combo is not in m_edits and is handled by
    // name. Other names without an edit, such as province or city, get the message but no focus.
    QWidget *first = m_edits.value(problems.first().name);
    if (!first && problems.first().name == QLatin1String(SettingName::PersonGroup))
        first = m_kind;
    TLib::Message(lines.join(u'\n'), ZvMsgType::Warning, ZvMsgButton::Ok);
    if (first) {
        first->setFocus(Qt::OtherFocusReason);
        EditKeys::showReason(first, problems.first().reason);
    }
    return false;
}

bool TSettingForm::savePage(SettingsPage page, const QString &errorText)
{
    if (!pageValid(page))
        return false;
    try {
        AppSettings::save(page, pageValues(page));
    } catch (const std::exception &e) {
        // With no error text given the exception is recorded; only saveCompany passes a message to
        // show instead.
        if (errorText.isEmpty())
            TLib::ErrorRecorder(e);
        else
            TLib::Message(errorText, ZvMsgType::Error, ZvMsgButton::Ok);
        return false;
    }
    return true;
}

void TSettingForm::saveCompany()
{
    if (savePage(SettingsPage::Company, SettingText::SaveFailed))
        TLib::Message(SettingText::Saved, ZvMsgType::Information, ZvMsgButton::Ok);
}

void TSettingForm::loadLogo()
{
    const QString path = UiServices::instance().openFileName(SettingText::LoadLogo, SettingText::LogoFilter);
    if (path.isEmpty())
        return;
    // readJpeg yields a null image for a file it cannot read as a JPEG, and nothing is stored
    // then.
    const QImage picture = AppSettings::readJpeg(path);
    if (picture.isNull()) {
        TLib::Message(SettingText::LogoNotJpeg, ZvMsgType::Error, ZvMsgButton::Ok);
        return;
    }
    m_logo->setPicture(picture);
    if (AppSettings::storeLogo(picture)) {
        TLib::Message(SettingText::LogoSaved, ZvMsgType::Information, ZvMsgButton::Ok);
    } else {
        // When storing fails the view is emptied, so it no longer shows the picture that was not
        // kept.
        m_logo->clear();
        TLib::Message(SettingText::LogoNotSaved, ZvMsgType::Error, ZvMsgButton::Ok);
    }
}

void TSettingForm::deleteLogo()
{
    // The view is emptied before storing; if storing the empty image fails, the failure is only
    // reported and the view stays empty.
    m_logo->clear();
    if (!AppSettings::storeLogo(QImage()))
        TLib::Message(SettingText::LogoNotDeleted, ZvMsgType::Error, ZvMsgButton::Ok);
}

void TSettingForm::saveBackupOption()
{
    if (savePage(SettingsPage::General))
        TLib::Message(SettingText::Saved, ZvMsgType::Information, ZvMsgButton::Ok);
}

void TSettingForm::saveTaxRate()
{
    if (savePage(SettingsPage::TaxRate)) {
        // The rate as stored (Latin digits, "." before the decimals).
        ValidatedEdit *rate = edit(QLatin1String(SettingName::TaxValue));
        // The text is replaced by its stored form only when taxRate returns something; otherwise
        // the typed text stays.
        if (const QString stored = SettingForms::taxRate(rate->text()); !stored.isEmpty())
            rate->setText(stored);
        TLib::Message(SettingText::Saved, ZvMsgType::Information, ZvMsgButton::Ok);
    }
}

void TSettingForm::saveTaxSystem()
{
    // Both are read before savePage and showKeyState, since showKeyState clears the box and resets
    // m_keyEntered.
    const bool keyEntered = m_keyEntered;
    const QString key = keyEntered ? m_keyBox->toPlainText() : QString();
    // Example: a key is stored, replace was pressed and the box is left empty, so saving would
    // clear the key and the user is asked first; No stops the save. With nothing stored, an empty
    // box saves without a question.
    if (keyEntered && key.trimmed().isEmpty() && m_storedKey.state != PrivateKeyInfo::State::Empty
        && !TLib::Message(SettingText::AskClearKey, ZvMsgType::Confirmation, ZvMsgButton::YesNo))
        return;
    if (!savePage(SettingsPage::TaxSystem))
        return;
    ValidatedEdit *memoryId = edit(QLatin1String(SettingName::MemoryId));
    // After a successful save the memory id field shows the normalised form of what was typed.
    memoryId->setText(AppSettings::definition(QLatin1String(SettingName::MemoryId))->normalise(memoryId->text()));
    if (keyEntered)
        m_storedKey = inspectPrivateKey(key);
    // With a key now stored this hides and empties the box again; after clearing the key it shows
    // the empty box.
    showKeyState();
    TLib::Message(SettingText::Saved, ZvMsgType::Information, ZvMsgButton::Ok);
    // A key that cannot sign is kept (it may be pasted in parts), and the user is told why.
    if (keyEntered && m_storedKey.state != PrivateKeyInfo::State::Empty && !m_storedKey.usable())
        TLib::Message(SettingText::KeyWarning + u'\n' + privateKeyProblem(m_storedKey.state) + u'\n'
                          + SettingText::KeyWarningEnd,
                      ZvMsgType::Warning, ZvMsgButton::Ok);
}

void TSettingForm::saveSmsServers()
{
    if (savePage(SettingsPage::SmsServers))
        TLib::Message(SettingText::Saved, ZvMsgType::Information, ZvMsgButton::Ok);
}

void TSettingForm::replaceKey()
{
    // The flag keeps clear() from setting m_keyEntered through the textChanged handler; the next
    // line sets it on purpose.
    m_fillingKeyBox = true;
    m_keyBox->clear();
    m_fillingKeyBox = false;
    m_keyEntered = true; // saving an empty box clears the stored key (after a question)
    m_keyBox->setVisible(true);
    m_keyBox->setFocus();
}

void TSettingForm::showStoredKey()
{
    try {
        // The key is read straight from SettingStore each time it is requested; nothing in the
        // dialog keeps it.
        const QString key = SettingStore::value(QLatin1String(SettingName::PrivateKey));
        m_fillingKeyBox = true;
        m_keyBox->setPlainText(key);
        m_fillingKeyBox = false;
        m_keyEntered = false; // shown, not changed: saving leaves the stored key as it is
        m_keyBox->setVisible(true);
    } catch (const std::exception &e) {
        // The flag is reset on failure too, so later typing in the box still counts as entering a
        // key.
        m_fillingKeyBox = false;
        TLib::ErrorRecorder(e);
    }
}

void TSettingForm::copyPublicKey()
{
    // With no usable key there is no public key, and nothing is copied or announced.
    if (m_storedKey.publicKeyPem.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(m_storedKey.publicKeyPem);
    TLib::Message(SettingText::PublicKeyCopied, ZvMsgType::Information, ZvMsgButton::Ok);
}

void TSettingForm::reject()
{
    // A logo that cannot be read is reported; the placeholder stands in for it.
    try {
        // This runs for the Return command and for every other way QDialog rejects, since reject
        // is virtual. A non-empty text from LoadCompanyLogo is recorded as an AppError with the
        // code EJPEG, and the dialog still closes.
        const QString logoError = Startup::LoadCompanyLogo();
        if (!logoError.isEmpty())
            TLib::ErrorRecorder(AppError(logoError, QStringLiteral("EJPEG")));
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    QDialog::reject();
}
