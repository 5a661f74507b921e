#pragma once
// The main window: toolbar, navigation picture and pages, menu bar, status
// bar, the launchers of every function and the exit with its backup. Its
// first page is the home page.
#include "ui/form.h"

#include <QLabel>
#include <QList>
#include <QStatusBar>
#include <QTabWidget>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QToolButton;
class THomePage;

// A status bar of fixed-width text panels.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(const QList<int> &widths, QWidget *parent = nullptr);
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);
    QLabel *panel(int panel) const { return m_panels.value(panel); }
    int panelCount() const { return int(m_panels.size()); }

private:
    QList<QLabel *> m_panels;
};

// The page control without tabs: Ctrl+Tab and Ctrl+Shift+Tab do not turn
// its pages.
class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;
protected:
    void keyPressEvent(QKeyEvent *e) override;
};

// The navigation picture: reports every mouse press with its position.
class TNavigationImage : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void mouseDown(Qt::MouseButton button, int x, int y);
protected:
    void mousePressEvent(QMouseEvent *e) override;
};

class TmainForm : public ui::Form {
    Q_OBJECT
public:
    explicit TmainForm(QWidget *parent = nullptr);
    ~TmainForm() override;

    // Top strip and toolbar.
    QWidget *Panel12;
    QLabel *Image3, *Image4;
    QToolButton *SpeedButton23, *SpeedButton24, *SpeedButton25, *SpeedButton27, *SpeedButton28,
        *SpeedButton29, *SpeedButton30, *SpeedButton31;
    // Left column: the navigation picture, its filler and the hidden states.
    QWidget *Panel20;
    TNavigationImage *Image5;
    QLabel *Image6, *Label24;
    QLabel *Image11, *Image12, *Image13, *Image14, *Image15;
    // Right part: strips and the tab-less page control.
    QWidget *Panel4, *Panel22, *Panel23;
    QLabel *Image7, *Image8, *Image9, *Image10, *Image16, *Image17;
    TPageControl *PageControl2;
    QWidget *TabSheet4, *TabSheet5, *TabSheet6, *TabSheet7, *TabSheet8;
    THomePage *homePage;  // on TabSheet4
    // Navigation buttons of pages 1 to 4.
    QToolButton *SpeedButton32, *SpeedButton33, *SpeedButton34, *SpeedButton35;
    QToolButton *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5;
    QToolButton *SpeedButton6, *SpeedButton7, *SpeedButton8, *SpeedButton9, *SpeedButton10,
        *SpeedButton11;
    QToolButton *SpeedButton12, *SpeedButton13, *SpeedButton14, *SpeedButton15;
    // Menu bar.
    QMenuBar *MainMenu1;
    QMenu *MenuListings, *MenuCustomers, *MenuStatistics, *MenuSettings, *MenuMaintenance,
        *MenuHelp;
    QAction *N8, *N9, *N10, *N11, *N12, *N13, *N14, *N15, *N16, *N17, *N18, *N20, *N19, *N21,
        *N23, *N25, *N22, *N24, *N26, *N27, *N28, *N29, *N30, *N31, *N33, *N7;
    // Panels: 0 the software, 1 the operator, 2 the agency.
    TStatusBar *StatusBar1;

    void FormCreate();

    // Status panel 1 (" 操作人员：" + name) and, after login, the caption and
    // status panel 2 (" 本软件使用单位：" + agency).
    void ShowOperator(const QString &op);
    void ShowAgency(const QString &agency);
    // [公司名称] of the agency row; empty when there is no row or it is null.
    static QString ReadAgencyName();
    static QString AgencyCaption(const QString &agency);
    static QString AgencyPanelText(const QString &agency);

    // The page selected by a press on the navigation picture, -1 for none.
    static int NavigationPage(int x, int y);
    void Image5MouseDown(Qt::MouseButton button, int x, int y);

    // Launchers: those of the windows come from the registry; these two are
    // the main window's own.
    void SpeedButton27Click();  // 软件帮助
    void SpeedButton31Click();  // 退出系统
    // Runs the launcher of a handler name ("N8Click", "SpeedButton30Click").
    void Launch(const QString &handler);
    // The handlers by their designer names, for callers that run one.
    void N8Click() { Launch(QStringLiteral("N8Click")); }  // 房源管理
    void N9Click() { Launch(QStringLiteral("N9Click")); }  // 成交管理
    void N10Click() { Launch(QStringLiteral("N10Click")); }  // 房源跟进
    void N11Click() { Launch(QStringLiteral("N11Click")); }  // 门店招贴
    void N12Click() { Launch(QStringLiteral("N12Click")); }  // 客户管理
    void N13Click() { Launch(QStringLiteral("N13Click")); }  // 签约查询
    void N14Click() { Launch(QStringLiteral("N14Click")); }  // 客户跟进
    void N15Click() { Launch(QStringLiteral("N15Click")); }  // 来电记录
    void N16Click() { Launch(QStringLiteral("N16Click")); }  // 房源查询
    void N17Click() { Launch(QStringLiteral("N17Click")); }  // 客源查询
    void N18Click() { Launch(QStringLiteral("N18Click")); }  // 提醒管理
    void N20Click() { Launch(QStringLiteral("N20Click")); }  // 综合统计
    void N19Click() { Launch(QStringLiteral("N19Click")); }  // 提成明细
    void N21Click() { Launch(QStringLiteral("N21Click")); }  // 提成汇总
    void N23Click() { Launch(QStringLiteral("N23Click")); }  // 公司信息
    void N25Click() { Launch(QStringLiteral("N25Click")); }  // 员工管理
    void N22Click() { Launch(QStringLiteral("N22Click")); }  // 参数设置
    void N24Click() { Launch(QStringLiteral("N24Click")); }  // 合同样本
    void N26Click() { Launch(QStringLiteral("N26Click")); }  // 操作权限
    void N27Click() { Launch(QStringLiteral("N27Click")); }  // 数据备份
    void N28Click() { Launch(QStringLiteral("N28Click")); }  // 数据恢复
    void N29Click() { Launch(QStringLiteral("N29Click")); }  // 数据压缩
    void N30Click() { Launch(QStringLiteral("N30Click")); }  // 数据清理
    void N7Click() { Launch(QStringLiteral("N7Click")); }  // 设置输入法
    void N31Click() { Launch(QStringLiteral("N31Click")); }  // 版权信息
    void N33Click() { Launch(QStringLiteral("N33Click")); }  // 系统介绍
    void SpeedButton23Click() { Launch(QStringLiteral("SpeedButton23Click")); }  // 新增房源
    void SpeedButton24Click() { Launch(QStringLiteral("SpeedButton24Click")); }  // 新增客户
    void SpeedButton25Click() { Launch(QStringLiteral("SpeedButton25Click")); }  // 跟进查询
    void SpeedButton28Click() { Launch(QStringLiteral("SpeedButton28Click")); }  // 更改密码
    void SpeedButton29Click() { Launch(QStringLiteral("SpeedButton29Click")); }  // 公司信息
    void SpeedButton30Click() { Launch(QStringLiteral("SpeedButton30Click")); }  // 换班登录

    // One launcher: its handler, the function name it checks (empty: none),
    // the menu items and buttons that run it, and the window it opens
    // (nullptr for the help page and the exit).
    struct Launcher {
        QString handler;
        QString right;
        QList<QObject *> sources;
        std::function<QWidget *()> target;
        std::function<void()> run;
    };
    const QList<Launcher> &launchers() const { return m_launchers; }

    // The design size: 972 × 635 pixels of client area between the menu
    // bar and the status bar. The window is never smaller.
    QSize DesignSize() const;
    // Shows the window maximised over the screen's work area; restored, it
    // takes the design size again.
    void ShowMaximised();

protected:
    // Exit by the close box: the question, then the backup and the end.
    void closeEvent(QCloseEvent *e) override;

private:
    void buildFrame();
    void buildMenu();
    void buildLaunchers();
    bool confirmExit();
    void exitProgram();

    QList<Launcher> m_launchers;
    bool m_exiting = false;
};

extern ui::Instance<TmainForm> mainForm;
