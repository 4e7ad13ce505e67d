#pragma once
#include <QDialog>

// The two about dialogs of the help menu: fixed, with only a close button in the title bar; a
// click anywhere on them or Escape closes them.
class AboutDialogBase : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialogBase(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Lets clicks on the given child close the dialog too.
    void closeOnClick(QWidget *child);
};

// "درباره نرمافزار": picture, program title, version and edition.
class AboutSoftwareForm : public AboutDialogBase {
    Q_OBJECT
public:
    explicit AboutSoftwareForm(QWidget *parent = nullptr);
};

// "درباره زاروویند": two pictures and a read-only text about the maker.
class AboutForm : public AboutDialogBase {
    Q_OBJECT
public:
    explicit AboutForm(QWidget *parent = nullptr);
};
