#pragma once
// Deal management: the listing browser with the current listing's
// follow-ups, from which a listing is signed or its signing changed, and
// the signings of a period with their contract documents, export and print.
#include "ui/form.h"

class ListingBrowser;
namespace Ui { class TcjglForm; }
namespace db { enum class Change; enum class Entity; }
namespace ui { class PeriodList; }

class TcjglForm : public ui::Form {
    Q_OBJECT
public:
    explicit TcjglForm(QWidget *parent = nullptr);
    ~TcjglForm() override;

    // The 签约状态 items, in list order.
    static QStringList SigningStateItems();

    void FormCreate();

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: boxes reset, every listing newest first with
    // the first one's follow-ups and panes (empty panes when it is no
    // longer stored), today's signings, first pages.
    bool PrepareForLaunch();

    ListingBrowser *browser() const { return m_browser; }
    ui::PeriodList *signings() const { return m_signings; }

    void SpeedButton1Click();   // 签约成交
    void SpeedButton2Click();   // 修改签约, also the listing grid's double click
    void SpeedButton3Click();   // 合同文件
    void ComboBox1Change();     // 签约状态 chosen
    void SpeedButton4Click();   // 增加 (follow-up)
    void SpeedButton5Click();   // 修改 (follow-up), also the follow-up grid's double click
    void SpeedButton6Click();   // 删除 (follow-up)
    void SpeedButton8Click();   // 打印 (follow-ups)
    void SpeedButton9Click();   // 打开合同
    void SpeedButton10Click();  // 导出 (signings)
    void SpeedButton11Click();  // 打印 (signings)
    void SpeedButton13Click();  // 高级查询

protected:
    void FormClose() override;

private:
    // A saved signing or listing while the window is open: the signing list
    // read again for the date boxes, the listing list again on its row.
    void changeNoticed(db::Change change, db::Entity entity, const QString &key);
    void reloadListings();

    Ui::TcjglForm *ui;
    ListingBrowser *m_browser = nullptr;
    ui::PeriodList *m_signings = nullptr;
};

extern ui::Instance<TcjglForm> cjglForm;
