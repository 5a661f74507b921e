#pragma once
// The main window's home page: the listing grid, its filters and quick
// search, the detail memos and the matched customers. The controls keep the
// names the main window knows them by (DBGrid1, Edit1, CheckBox1, ...).
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace ui { class DBGrid; }
namespace Ui { class THomePage; }

class THomePage : public QWidget {
    Q_OBJECT
public:
    explicit THomePage(QWidget *parent = nullptr);
    ~THomePage() override;

    Ui::THomePage *ui;

    QLabel *Label1, *Label2;
    QLineEdit *Edit1, *Edit2;
    QToolButton *SpeedButton1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5;
    ui::DBGrid *DBGrid1, *DBGrid2;
    QTabWidget *PageControl1;
    QPlainTextEdit *Memo1, *Memo2;
    QMenu *PopupMenu1, *PopupMenu2;
    QAction *N34, *N35, *N36, *N37, *N38, *N39, *N40, *N41;

    // Openers on other sides, set by them: the rent/sale query for the home
    // page (transaction "出租" or "出售", caption); the read-only view and the
    // secret data of the matched customer (current row of ADODS_tmpfypp).
    static std::function<void(const QString &transaction, const QString &caption)> OpenListingQuery;
    static std::function<void()> ViewMatchedCustomer;
    static std::function<void()> ShowMatchedCustomerSecret;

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
    // Reopens ADODS_mainfyxx (its filter kept) and lays out the grid.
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

private:
    // Opens ADOQ_fybhxx on the grid's current listing; false when there is none.
    bool openCurrentListing();
    // The search and filter boxes and the memos as at start-up.
    void resetBoxes();
    void applyBoxFilter();
};
