#include "homepage.h"

THomePage::THomePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("homePage"));
}

void THomePage::FormCreate() {}
void THomePage::ShowHomePageListing() {}
void THomePage::RefreshHomePage() {}
void THomePage::ReloadMainListingGrid() {}
void THomePage::ResetMainWindow() {}
