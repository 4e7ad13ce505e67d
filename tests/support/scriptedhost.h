#pragma once
// Header only: tests that include it link ui_widgets.
#include "ui/widgets/screenhost.h"

#include <QDialog>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <functional>

// Stands in for the main window as the screen host: dialogs are made and handed to a script instead
// of running modally, embedded screens are kept, and every screen opened is recorded by name.
// Install it for a test with ScriptedScreenHost host; (it installs itself and uninstalls on
// destruction).
//
//   host.onNextDialog([](QWidget *w) {
//       auto *f = qobject_cast<TSMSMessageForm *>(w);
//       f->textEdit()->setPlainText("سلام");
//       f->requestAction()->trigger();   // accept() sets the result showDialog gives back
//   });
class ScriptedScreenHost : public ScreenHost {
public:
    using Script = std::function<void(QWidget *screen)>;
    using ScreenHost::showDialog;

    ScriptedScreenHost() { ScreenHost::install(this); }
    ~ScriptedScreenHost() override
    {
        ScreenHost::install(nullptr);
        delete m_embedded.data();
    }

    // Scripts for the next dialogs, in order; a dialog without one is closed unanswered (rejected).
    void onNextDialog(Script script) { m_scripts.enqueue(std::move(script)); }
    int scriptsLeft() const { return int(m_scripts.size()); }

    QStringList dialogsOpened;  // objectName of every dialog made
    QStringList screensShown;   // objectName of every embedded screen made
    int homeShown = 0;
    QWidget *embedded() const { return m_embedded; }

    void showScreen(const Factory &create) override
    {
        if (m_embedded)
            m_embedded->deleteLater(); // the caller may be the screen itself
        m_embedded = create(nullptr);
        if (m_embedded)
            screensShown << m_embedded->objectName();
    }
    int showDialog(const Factory &create, bool) override
    {
        QWidget *w = create(nullptr);
        if (!w)
            return -1;
        dialogsOpened << w->objectName();
        auto *d = qobject_cast<QDialog *>(w);
        if (d)
            d->setResult(QDialog::Rejected);
        if (!m_scripts.isEmpty())
            m_scripts.dequeue()(w);
        const int result = d ? d->result() : QDialog::Rejected;
        delete w;
        return result;
    }
    void showHome() override
    {
        ++homeShown;
        if (m_embedded)
            m_embedded->deleteLater();
        m_embedded = nullptr;
    }

private:
    QQueue<Script> m_scripts;
    QPointer<QWidget> m_embedded;
};
