#pragma once
#include <QWidget>

// The home page ("MainMenuForm") embedded after login: a picture, the product's title, the company
// logo, the edition line and the company's name, centred on the working area. It has no commands.
class MainMenuForm : public QWidget {
    Q_OBJECT
public:
    explicit MainMenuForm(QWidget *parent = nullptr);
};
