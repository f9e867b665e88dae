#pragma once

#include <QMainWindow>

// Stands in for the main window until it is built.
class PlaceholderWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PlaceholderWindow(QWidget *parent = nullptr);
};
