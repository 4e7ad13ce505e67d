#pragma once
#include "core/taxsystem/moadianqueue.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The window that stands over the queue while rows are sent or asked about: row i of n with its
// invoice number, the current step and a bar; "انصراف" stops after the current row. It runs the
// work once it is shown and closes itself when the work ends; the network calls wait in local
// event loops, so the window and the screen behind it stay painted.
class TaxProgressDialog : public QDialog, public QueueProgress {
    Q_OBJECT
public:
    TaxProgressDialog(const QString &title, std::function<void(QueueProgress &)> work, QWidget *parent = nullptr);

    void beginRow(int index, int count, const QString &factorNo) override;
    void step(QueueStep step) override;
    bool cancelRequested() override;

    QLabel *rowLabel() const { return m_row; }
    QLabel *stepLabel() const { return m_step; }
    QProgressBar *bar() const { return m_bar; }
    QPushButton *cancelButton() const { return m_cancel; }
    bool workDone() const { return m_done; }

    static QString stepText(QueueStep step);

    // Called with each progress window as its work is about to start (tests look at it there).
    static void setOnStart(std::function<void(TaxProgressDialog *)> hook);

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override; // Escape and the close button ask to stop, as "انصراف" does
    void closeEvent(QCloseEvent *event) override;

private:
    void runWork();
    void requestCancel();
    void paintNow();

    std::function<void(QueueProgress &)> m_work;
    QLabel *m_row;
    QLabel *m_step;
    QProgressBar *m_bar;
    QPushButton *m_cancel;
    bool m_started = false;
    bool m_done = false;
    bool m_cancelRequested = false;
};

// Opens the progress window through the screen host (a dialog over the main window, past the
// gates) and runs the work in it.
class DialogProgressRunner : public QueueProgressRunner {
public:
    void run(const QString &title, const std::function<void(QueueProgress &)> &work) override;
};
