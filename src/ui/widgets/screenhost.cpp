/*
 * Gives the whole program one screen host: the host installed with install() when there is one,
 * otherwise a plain fallback that opens embedded screens as windows of their own and runs dialogs
 * modally. The optional close question is kept here too.
 */
#include "screenhost.h"

#include <QDialog>
#include <QPointer>
#include <QVBoxLayout>

namespace {

class PlainHost : public ScreenHost {
public:
    void showScreen(const Factory &create) override
    {
        if (QWidget *w = create(nullptr)) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
            m_last = w;
        }
    }
    // The bool is ignored here. A factory that returns null gives -1.
    int showDialog(const Factory &create, bool) override
    {
        QWidget *w = create(nullptr);
        if (!w)
            return -1;
        int result = 0;
        if (auto *d = qobject_cast<QDialog *>(w)) {
            result = d->exec();
        } else {
            QDialog box;
            box.setWindowTitle(w->windowTitle());
            auto *l = new QVBoxLayout(&box);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(w);
            result = box.exec();
            // addWidget made the box the widget's parent, so the box deletes the widget when it
            // goes out of scope. Clearing w keeps the delete below from freeing it a second time.
            w = nullptr;
        }
        delete w;
        return result;
    }
    // There is no home page to show: the screen shown last goes away.
    void showHome() override
    {
        if (m_last)
            m_last->close();
    }

private:
    // The QPointer turns null once the shown widget is deleted (WA_DeleteOnClose), so showHome
    // never closes a widget that is already gone.
    QPointer<QWidget> m_last;
};

PlainHost g_plain;
ScreenHost *g_host = nullptr;
std::function<bool()> g_closeQuestion;

} // namespace

// The plain host is used while none is installed, and again after install(nullptr).
ScreenHost &ScreenHost::instance() { return g_host ? *g_host : g_plain; }
void ScreenHost::install(ScreenHost *host) { g_host = host; }
void ScreenHost::setCloseQuestion(std::function<bool()> question) { g_closeQuestion = std::move(question); }
const std::function<bool()> &ScreenHost::closeQuestion() { return g_closeQuestion; }
