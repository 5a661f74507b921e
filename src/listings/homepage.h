#pragma once
// The main window's home page: the listing grid, its filters and quick
// search, the detail panes and the matched customers.
#include <QWidget>

class THomePage : public QWidget {
    Q_OBJECT
public:
    explicit THomePage(QWidget *parent = nullptr);

    // Run by the main window's creation handler.
    void FormCreate();
    void ShowHomePageListing();
    void RefreshHomePage();
    void ReloadMainListingGrid();
    void ResetMainWindow();
};
