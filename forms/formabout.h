#pragma once

#include <QDialog>

// Stands in for the About box until it is built.
class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *parent = nullptr);
};

extern TFormAbout *FormAbout;
