#pragma once
// The listing window: enters, edits and shows one listing. Its openers
// prepare it (PrepareNewListing, LoadListingIntoForm) and show it modally;
// 保存 inserts or updates the row and refreshes the windows that show it.
#include "ui/form.h"
#include "ui/recordbinding.h"

class QLineEdit;
namespace Ui { class TfyxxForm; }
namespace db { class Dataset; }

// Values of TfyxxForm::OpenMode.
enum ListingFormOpener {
    lfoListingManager = 1,  // listing management: its save refreshes it and the home page
    lfoMainWindow = 2,      // the main window's 新增房源: its save refreshes the home page
    lfoViewOnly = 3,        // a look at a listing: no 保存, no 保密信息 tab
};

class TfyxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TfyxxForm(QWidget *parent = nullptr);
    ~TfyxxForm() override;

    bool AddMode = false;   // True: the save inserts; False: it updates
    int OpenMode = 0;       // ListingFormOpener
    QString PhotoFile;      // the picture in the preview, or empty

    // The openers' preparations (see the free functions below).
    bool PrepareNewListing(int openMode);
    bool LoadListingIntoForm(db::Dataset *source, int openMode);

    void FormCreate();
    void BitBtn1Click();      // 保存
    void BitBtn2Click();      // 取消
    void SpeedButton1Click(); // agent picker (also Edit2's double click and empty click)
    void SpeedButton2Click(); // basic facilities (also Edit13's)
    void SpeedButton3Click(); // facilities (also Edit14's)
    void CheckBox1Click();    // 此房出租
    void CheckBox2Click();    // 此房出售
    // Photo slots 1 to 5: 浏览, 预览, 清除.
    void BrowsePhoto(int slot);
    void PreviewPhoto(int slot);
    void ClearPhoto(int slot);
    void Image1DblClick();    // the enlarged view

private:
    QLineEdit *PhotoBox(int slot) const;
    // The seven lookup lists refilled, without a first item.
    void fillLookupLists();
    // The price and terms boxes of rent (Edit15, Edit16) and sale (Edit17,
    // Edit18) enabled or disabled.
    void setRentBoxes(bool on);
    void setSaleBoxes(bool on);
    bool loadPreview(const QString &path);

    Ui::TfyxxForm *ui;
    ui::RecordBinding m_binding;
};

extern ui::Instance<TfyxxForm> fyxxForm;

// Prepares the window for a new listing and shows it modally with the
// opener's mode (lfoMainWindow or lfoListingManager). Returns false without
// showing it when the day's numbers are used up (after the message).
bool PrepareNewListing(int openMode);
// Loads the listing of the source dataset's current row and shows it
// modally (lfoListingManager: editable; lfoViewOnly: no 保存, no secret
// tab). Returns false, showing nothing, when the source is closed or empty
// or the listing is no longer stored.
bool LoadListingIntoForm(db::Dataset *source, int openMode);
