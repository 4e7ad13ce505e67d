#pragma once
#include <QApplication>
#include <exception>
#include <functional>

// The program-wide handler of errors that no screen caught: it records the error (one line in
// Error.log, then "خطا رخ داد :" with the error's text) and keeps the program running. A connection
// error of the database layer also closes the shared connection and opens it again after a pause.
namespace ProgramErrorHandler {

// Pause between closing and reopening the connection after a connection error.
inline int ReconnectDelayMs = 1500;

void handle(const std::exception &error);
// Runs the work; an exception it throws reaches handle(). False when the work threw.
bool guard(const std::function<void()> &work);

} // namespace ProgramErrorHandler

// The application object of the main program: exceptions that escape an event handler or a slot
// reach the program-wide handler instead of ending the program.
class FactorApplication : public QApplication {
    Q_OBJECT
public:
    FactorApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
