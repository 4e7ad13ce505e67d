#pragma once
#include "core/backup/databasebackup.h"

#include <QElapsedTimer>

// The wait window for the length of a long piece of work, told how far the work has come: when
// the figure changes and at least every tenth of a second, so that the windows stay painted.
class PleaseWait {
public:
    PleaseWait();
    ~PleaseWait();
    PleaseWait(const PleaseWait &) = delete;
    PleaseWait &operator=(const PleaseWait &) = delete;

    // Hides the wait window now (once).
    void done();
    // The progress function for the work (never stops it).
    DatabaseBackup::Percent progress();
    // Keeps the windows painted without a new figure.
    void tick();

private:
    void report(int percent);
    int m_last = -1;
    bool m_done = false;
    QElapsedTimer m_timer;
};
