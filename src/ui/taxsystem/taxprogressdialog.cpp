/*
 * Shows the progress window and runs queued work inside it. showEvent posts runWork with a zero
 * timer, so the work starts inside the dialog's own loop once the window is up. The work reports
 * through beginRow, step and cancelRequested, which update the labels and bar and let events
 * through. Cancel, Escape and the close button only set a flag that the work polls, and the window
 * accepts itself when the work returns. DialogProgressRunner wraps the work to capture its
 * exception, shows the dialog through the screen host and rethrows afterwards. If the dialog never
 * ran the work, it runs it again with a silent progress.
 */
#include "taxprogressdialog.h"

#include "core/taxsystem/taxtexts.h"
#include "ui/widgets/screenhost.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {
// One hook shared by every dialog, replaced by each setOnStart call; while empty, runWork skips
// it.
std::function<void(TaxProgressDialog *)> g_onStart;
}

TaxProgressDialog::TaxProgressDialog(const QString &title, std::function<void(QueueProgress &)> work, QWidget *parent)
    : QDialog(parent), m_work(std::move(work))
{
    setObjectName(QStringLiteral("MoadianProgressForm"));
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    // With only the title hint customised, the title bar offers no close or minimise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *heading = new QLabel(title);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    m_row = new QLabel;
    m_row->setObjectName(QStringLiteral("RowLabel"));
    m_step = new QLabel;
    m_step->setObjectName(QStringLiteral("StepLabel"));
    m_bar = new QProgressBar;
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    // Range 0..1 at value 0 shows an empty bar until the first row sets the real count.
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_bar->setMinimumWidth(380);
    m_cancel = new QPushButton(MoadianText::Cancel);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &TaxProgressDialog::requestCancel);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(20, 16, 20, 16);
    main->addWidget(heading);
    main->addSpacing(6);
    main->addWidget(m_row);
    main->addWidget(m_step);
    main->addWidget(m_bar);
    main->addSpacing(6);
    main->addLayout(buttons);
}

void TaxProgressDialog::setOnStart(std::function<void(TaxProgressDialog *)> hook)
{
    g_onStart = std::move(hook);
}

QString TaxProgressDialog::stepText(QueueStep step)
{
    switch (step) {
    case QueueStep::Token: return MoadianText::StepToken;
    case QueueStep::Document: return MoadianText::StepDocument;
    case QueueStep::Send: return MoadianText::StepSend;
    case QueueStep::Inquiry: return MoadianText::StepInquiry;
    }
    return {};
}

void TaxProgressDialog::beginRow(int index, int count, const QString &factorNo)
{
    // index counts from 0 and is shown from 1, so index 2 of 5 reads as row 3 of 5. The bar value
    // 2 counts the rows already finished.
    m_row->setText(MoadianText::ProgressRow.arg(index + 1).arg(count).arg(factorNo));
    m_step->setText(QString());
    // A count of 0 would give the range 0..0, which a progress bar draws as busy; qMax keeps it at
    // 0..1.
    m_bar->setRange(0, qMax(count, 1));
    m_bar->setValue(index);
    paintNow();
}

void TaxProgressDialog::step(QueueStep step)
{
    m_step->setText(stepText(step));
    paintNow();
}

bool TaxProgressDialog::cancelRequested()
{
    // A click on "انصراف" made while a call was waiting arrives now.
    QCoreApplication::processEvents();
    return m_cancelRequested;
}

void TaxProgressDialog::requestCancel()
{
    // Only the first request counts, and none is taken once the work has ended.
    if (m_cancelRequested || m_done)
        return;
    m_cancelRequested = true;
    m_cancel->setEnabled(false);
    m_step->setText(MoadianText::Cancelling);
}

void TaxProgressDialog::paintNow()
{
    if (isVisible())
        repaint();
    // User input is held back here, so a click on cancel is delivered only in cancelRequested.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TaxProgressDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A second show, for example after a hide, must not start the work again.
    if (m_started)
        return;
    m_started = true;
    // The work starts once the window stands (inside the dialog's own loop).
    QTimer::singleShot(0, this, &TaxProgressDialog::runWork);
}

void TaxProgressDialog::runWork()
{
    if (g_onStart)
        g_onStart(this);
    try {
        if (m_work)
            m_work(*this);
    } catch (...) { // the work records its own errors; nothing may escape the dialog's loop
    }
    m_done = true;
    // The bar is filled before accept ends the dialog's loop.
    m_bar->setValue(m_bar->maximum());
    accept();
}

void TaxProgressDialog::reject()
{
    // Before the work ends, Escape becomes a cancel request instead of closing.
    if (m_done)
        QDialog::reject();
    else
        requestCancel();
}

void TaxProgressDialog::closeEvent(QCloseEvent *event)
{
    if (m_done) {
        QDialog::closeEvent(event);
        return;
    }
    // The window stays open; closing only asks the work to stop.
    event->ignore();
    requestCancel();
}

void DialogProgressRunner::run(const QString &title, const std::function<void(QueueProgress &)> &work)
{
    // Stays false if the dialog was never shown or never ran its work.
    bool ran = false;
    std::exception_ptr error; // carried out of the dialog's loop
    ScreenHost::instance().showDialog(
        [&](QWidget *parent) -> QWidget * {
            return new TaxProgressDialog(
                title,
                [&](QueueProgress &progress) {
                    ran = true;
                    try {
                        work(progress);
                    } catch (...) {
                        // The exception is kept and not thrown through the dialog's event loop.
                        error = std::current_exception();
                    }
                },
                parent);
        },
        false);
    if (error)
        std::rethrow_exception(error);
    // The gates may refuse the window: the work still runs, without it.
    if (!ran) {
        struct Silent : QueueProgress {
            void beginRow(int, int, const QString &) override {}
            void step(QueueStep) override {}
            bool cancelRequested() override { return false; }
        } silent;
        // The silent progress never reports a cancel, so the work runs to its end.
        work(silent);
    }
}
