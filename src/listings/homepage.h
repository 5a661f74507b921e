#pragma once
// The main window's home page: the listing grid, its filters and quick
// search, the detail memos and the matched customers. The controls keep the
// names the main window knows them by (DBGrid1, Edit1, CheckBox1, ...). The
// grid, the boxes, the quick search and the matched customers are a
// listing browser whose view of a listing is the two memos.
//
// It follows the records it shows through the connection's change notices:
// a saved listing or signing reloads the grid (RefreshHomePage), a deleted
// listing reloads it alone, a saved customer refills the panes
// (ShowHomePageListing), a replaced or emptied file resets the page.
#include <QWidget>

class ListingBrowser;
namespace db { enum class Change; enum class Entity; }
namespace Ui { class THomePage; }

class THomePage : public QWidget {
    Q_OBJECT
public:
    explicit THomePage(QWidget *parent = nullptr);
    ~THomePage() override;

    // Run by the main window's creation handler, before anybody logs in.
    void FormCreate();

    // Memo1 and Memo2 for the listing open in ADOQ_fybhxx (Memo2 only with
    // the right 保密信息).
    void ShowListingDetails();
    // Panes and matched customers for the grid's current row; with a
    // closed or empty grid, or a listing no longer stored, they stay empty.
    void ShowHomePageListing();
    // ReloadMainListingGrid, then ShowHomePageListing for the first row.
    void RefreshHomePage();
    // Reopens ADODS_mainfyxx (its filter kept); the grid keeps its layout.
    void ReloadMainListingGrid();
    // Back to the start-up state (after a restore, compaction or cleanup).
    void ResetMainWindow();

    void DBGrid1CellClick();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();  // also run by CheckBox4 and CheckBox5
    void SpeedButton1Click();  // quick search
    void BitBtn1Click();    // 租房查询
    void BitBtn2Click();    // 买房查询
    void BitBtn3Click();    // 新增房源
    void BitBtn4Click();    // 打印房源
    void N34Click();        // 显示详细信息 (matched customer)
    void N35Click();        // 显示保密信息 (matched customer)
    void N36Click();        // 详细信息 (listing, read-only)

    ListingBrowser *browser() const { return m_browser; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    class Memos;
    // The search and filter boxes and the memos as at start-up; a box
    // whose state changes runs its handler.
    void resetBoxes();
    void openListingQuery(const QString &transaction, const QString &caption);
    void changed(db::Change change, db::Entity entity);
    void fileReplaced();

    Ui::THomePage *ui;
    ListingBrowser *m_browser = nullptr;
    bool m_shown = false;
};
