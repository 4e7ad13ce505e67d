/*
 * Shows the start-up splash and walks a fixed list of start-up steps while it is up.
 * StartupSequence::run builds a SplashWindow on the stack and runs a local event loop. A
 * zero-delay timer then calls next(), which executes steps in order until it reaches a Pause, a
 * failing Work step or Close. A Pause re-arms a timer that calls next() again. finish() records
 * the outcome and quits the loop, after which run() hides the splash and clears the pointers that
 * next() relies on.
 */
#include "splashwindow.h"

#include "apptexts.h"
#include "artwork.h"

#include "core/app/startup.h"
#include "core/store/errors.h"
#include "core/store/session.h"

#include <QGuiApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

SplashWindow::SplashWindow(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setLayoutDirection(Qt::RightToLeft);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#SplashForm { background: white; border: 1px solid #8fb3bf; }"));

    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(AppArt::banner(QSize(460, 220)));
    picture->setAlignment(Qt::AlignCenter);

    m_bar = new QProgressBar;
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(12);

    m_text = new QLabel(AppText::SplashInitial);
    m_text->setObjectName(QStringLiteral("StageLabel"));
    m_text->setAlignment(Qt::AlignCenter);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(1, 1, 1, 12);
    l->setSpacing(10);
    l->addWidget(picture);
    auto *lower = new QVBoxLayout;
    lower->setContentsMargins(16, 0, 16, 0);
    lower->addWidget(m_bar);
    lower->addWidget(m_text);
    l->addLayout(lower);

    // The dialog is sized to its layout first so that rect() is final. Its centre is then placed
    // on the centre of the primary screen's usable area; with no screen the window stays where Qt
    // puts it.
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::setStageText(const QString &text)
{
    m_text->setText(text);
    // Repaints at once rather than waiting for the event loop, because the Work steps that follow
    // run synchronously on this thread and would otherwise hide the new text until they return.
    m_text->repaint();
}

void SplashWindow::setProgress(int value)
{
    m_bar->setValue(value);
    m_bar->repaint();
}

QString SplashWindow::stageText() const { return m_text->text(); }
int SplashWindow::progress() const { return m_bar->value(); }

StartupSequence::StartupSequence(QString appFolder) : m_appFolder(std::move(appFolder))
{
    const QString folder = m_appFolder;
    // Steps run strictly in this order. A Text step also sets the stage name used in failure
    // messages, so each Work step reports under the Text step before it.
    m_steps = {
        {Step::Text, AppText::StageSettings, 0, {}},
        {Step::Work, {}, 0, [folder] { Startup::CheckSettings(folder); }},
        {Step::Progress, {}, 11, {}},
        {Step::Pause, {}, 300, {}},
        {Step::Text, AppText::StageConnect, 0, {}},
        {Step::Work, {}, 0, [] { Startup::OpenConnection(); }},
        {Step::Progress, {}, 33, {}},
        {Step::Pause, {}, 600, {}},
        {Step::Text, AppText::StageLoad, 0, {}},
        {Step::Progress, {}, 88, {}},
        {Step::Pause, {}, 300, {}},
        {Step::Work, {}, 0, [] { Startup::LoadCompanyName(); }},
        {Step::Progress, {}, 95, {}},
        {Step::Pause, {}, 300, {}},
        {Step::Text, AppText::StageFinal, 0, {}},
        {Step::Progress, {}, 100, {}},
        {Step::Pause, {}, 600, {}},
        {Step::Close, {}, 0, {}},
    };
}

bool StartupSequence::run()
{
    // The session's dimming flag is off for the splash's lifetime and is restored afterwards,
    // because both success and failure end by leaving the block below.
    const bool dim = Session::DimOnModal;
    Session::DimOnModal = false;
    m_index = 0;
    m_failure.clear();
    m_history.clear();
    m_done = false;
    m_ok = false;
    {
        SplashWindow splash;
        splash.setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        m_splash = &splash;
        m_loop = &loop;
        // The stages start once the window is up and painted.
        QTimer::singleShot(0, &splash, [this] {
            m_splash->repaint();
            if (m_onShown)
                m_onShown(*m_splash);
            next();
        });
        splash.show();
        // exec() is skipped if the sequence already finished, because a quit() issued before
        // exec() would not end a loop started afterwards.
        if (!m_done)
            loop.exec();
        splash.hide();
        m_loop = nullptr;
        m_splash = nullptr;
    }
    Session::DimOnModal = dim;
    // Both must hold: Close was reached and no Work step recorded a failure.
    return m_ok && m_failure.isEmpty();
}

void StartupSequence::finish(bool ok)
{
    m_done = true;
    m_ok = ok;
    if (m_loop)
        m_loop->quit();
}

void StartupSequence::next()
{
    while (m_index < m_steps.size()) {
        const Step &step = m_steps[m_index++];
        switch (step.kind) {
        case Step::Text:
            m_stage = step.text;
            m_history.append(QStringLiteral("text:") + step.text);
            m_splash->setStageText(step.text);
            break;
        case Step::Progress:
            m_history.append(QStringLiteral("progress:") + QString::number(step.value));
            m_splash->setProgress(step.value);
            break;
        case Step::Work:
            try {
                step.work();
            } catch (const std::exception &e) {
                // m_stage names the stage from the most recent Text step; errorText formats the
                // exception's text.
                m_failure = QStringLiteral("برنامه نمی‌تواند اجرا شود؛ مرحله «%1» انجام نشد:\n%2").arg(m_stage, errorText(e));
                finish(false);
                return;
            }
            break;
        case Step::Pause:
            // The delay is scaled: 300 ms with scale 0.5 gives 150 ms, and scale 0 gives 0 ms. The
            // timer is tied to the splash, so it never fires after the window is gone. Returning
            // here hands control back to the event loop.
            QTimer::singleShot(qRound(step.value * m_pauseScale), m_splash, [this] { next(); });
            return;
        case Step::Close:
            finish(true);
            return;
        }
    }
}
