#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QProgressBar;

// The start-up window: no border, on top, centred on the screen; a picture, a progress bar (0 to
// 100, no figure) and one centred line with the current stage.
class SplashWindow : public QDialog {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget *parent = nullptr);
    void setStageText(const QString &text);
    void setProgress(int value);
    QString stageText() const;
    int progress() const;

private:
    QLabel *m_text;
    QProgressBar *m_bar;
};

// Walks the start-up stages while the splash window is shown modally. Every stage's work runs on
// the user-interface thread; the pauses between them are timers, so the window stays responsive.
// A stage that fails stops the sequence: the splash closes and failureText() says what failed.
class StartupSequence {
public:
    explicit StartupSequence(QString appFolder);

    // Shows the splash and runs the stages; true when all of them ran.
    bool run();
    // What failed, for the user (empty after a successful run).
    QString failureText() const { return m_failure; }
    // Every text and progress value as the splash showed it ("text:..." / "progress:N").
    QStringList history() const { return m_history; }
    // Multiplies the pauses (tests run with 0).
    void setPauseScale(double scale) { m_pauseScale = scale; }
    // Called when the splash is up, before the first stage (tests look at the window there).
    void setOnShown(std::function<void(SplashWindow &)> hook) { m_onShown = std::move(hook); }

private:
    struct Step {
        enum Kind { Text, Progress, Work, Pause, Close } kind;
        QString text;
        int value = 0;
        std::function<void()> work;
    };
    void next();
    void finish(bool ok);

    QString m_appFolder;
    QList<Step> m_steps;
    int m_index = 0;
    QString m_stage;
    QString m_failure;
    QStringList m_history;
    double m_pauseScale = 1.0;
    SplashWindow *m_splash = nullptr;
    class QEventLoop *m_loop = nullptr;
    bool m_done = false;
    bool m_ok = false;
    std::function<void(SplashWindow &)> m_onShown;
};
