#include "main.h"

#include "autobackup.h"
#include "login.h"
#include "pictures.h"
#include "registry.h"
#include "settings.h"
#include "tolvanerDM.h"
#include "windowframe.h"
#include "listings/homepage.h"
#include "ui/look.h"
#include "ui/seam.h"
#include "ui/secretdata.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

ui::Instance<TmainForm> mainForm;

namespace {

const QString kTitle = QStringLiteral("Quorvel房产中介管理系统");
// Status panel 0: the software's line.
const QString kSoftwarePanel = QStringLiteral(" Quorvel房产中介管理系统  版本 1.0");

QPixmap pixmap(const QString &name)
{
    return QPixmap::fromImage(pictures::picture(name));
}

// With stretched set, the picture is scaled to whatever size the layout gives the label; without
// it, the picture keeps its own size in the top left corner.
QLabel *pictureLabel(QWidget *parent, const QString &objectName, const QString &picture,
                     bool stretched)
{
    auto *l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setPixmap(pixmap(picture));
    l->setScaledContents(stretched);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setContentsMargins(0, 0, 0, 0);
    return l;
}

} // namespace

// ---------------------------------------------------------------- status bar

TStatusBar::TStatusBar(const QList<int> &widths, QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int w : widths) {
        auto *l = new QLabel(this);
        l->setFixedWidth(w);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        addWidget(l);
        m_panels << l;
    }
}

QString TStatusBar::panelText(int panel) const
{
    // QList::value gives a null pointer for an index out of range, so panelText(3) on a bar of
    // three panels returns an empty string instead of failing. setPanelText ignores such an index
    // in the same way.
    QLabel *l = m_panels.value(panel);
    return l ? l->text() : QString();
}

void TStatusBar::setPanelText(int panel, const QString &text)
{
    if (QLabel *l = m_panels.value(panel))
        l->setText(text);
}

void TPageControl::keyPressEvent(QKeyEvent *e)
{
    // Only the navigation picture changes pages.
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        && (e->modifiers() & Qt::ControlModifier)) {
        // Qt reports Ctrl+Shift+Tab as Key_Backtab, hence the test for two keys. Ignoring the
        // event passes it on to the parent widget; QTabWidget's own handler would turn the page.
        e->ignore();
        return;
    }
    QTabWidget::keyPressEvent(e);
}

void TNavigationImage::mousePressEvent(QMouseEvent *e)
{
    // The position is relative to the label. Image5 shows its picture unscaled, at the top left
    // and without margins, so these are also picture coordinates, which is what NavigationPage
    // expects.
    const QPoint p = e->position().toPoint();
    emit mouseDown(e->button(), p.x(), p.y());
    QLabel::mousePressEvent(e);
}

// ---------------------------------------------------------------- window

TmainForm::TmainForm(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(kTitle);
    // Shown maximised. A window held at one size cannot be maximised on
    // X11, so the size follows the window's state instead, never below the
    // design size; the window manager is told that it may maximise it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    shell::setSongFont(this, 12);
    buildFrame();
    buildMenu();
    buildLaunchers();
    // A save of the company information renames the agency at once; a
    // change of rights may show or withhold secret columns.
    if (tolvanerDMForm) {
        connect(tolvanerDMForm->mainADOC->notices(), &db::ChangeNotices::changed, this,
                [this](db::Change change, db::Entity entity, const QString &) {
                    if (entity == db::Entity::Company && change != db::Change::Removed)
                        ui::guarded([this] { ShowAgency(ReadAgencyName()); });
                    // The secret columns follow the current operator's rights.
                    if (entity == db::Entity::Right)
                        ui::guarded([] { ui::SecretRightChanged(); });
                });
    }
    setMinimumSize(DesignSize());
    resize(DesignSize());
    shell::centreOnScreen(this);
}

TmainForm::~TmainForm() = default;

// The root layout stacks the top strip, the body and the status bar; the body sets the left
// column, the page area and a narrow strip side by side. Margins and spacing are zero so that the
// picture pieces meet without gaps.
void TmainForm::buildFrame()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Top strip with the toolbar over its pictures.
    Panel12 = new QWidget(this);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    Panel12->setFixedHeight(81);
    auto *top = new QHBoxLayout(Panel12);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    Image3 = pictureLabel(Panel12, QStringLiteral("Image3"), QStringLiteral("topleft.jpg"), false);
    Image3->setFixedSize(228, 81);
    Image4 = pictureLabel(Panel12, QStringLiteral("Image4"), QStringLiteral("topfill.jpg"), true);
    Image4->setMinimumWidth(1);
    Image4->setFixedHeight(81);
    top->addWidget(Image3);
    // The stretch factor gives Image4 all the width that Image3 leaves: in a window 972 wide that
    // is 972 - 228 = 744 pixels.
    top->addWidget(Image4, 1);

    const QStringList captions = {QStringLiteral("新增房源"), QStringLiteral("新增客户"),
                                  QStringLiteral("跟进查询"), QStringLiteral("软件帮助"),
                                  QStringLiteral("更改密码"), QStringLiteral("公司信息"),
                                  QStringLiteral("换班登录"), QStringLiteral("退出系统")};
    const QStringList names = {QStringLiteral("SpeedButton23"), QStringLiteral("SpeedButton24"),
                               QStringLiteral("SpeedButton25"), QStringLiteral("SpeedButton27"),
                               QStringLiteral("SpeedButton28"), QStringLiteral("SpeedButton29"),
                               QStringLiteral("SpeedButton30"), QStringLiteral("SpeedButton31")};
    // Entry i of captions, names and this table, and piece i of toolbar.jpg, describe the same
    // button. A change of order has to be made in all of them.
    QToolButton **toolbar[8] = {&SpeedButton23, &SpeedButton24, &SpeedButton25, &SpeedButton27,
                                &SpeedButton28, &SpeedButton29, &SpeedButton30, &SpeedButton31};
    for (int i = 0; i < 8; ++i) {
        auto *b = new QToolButton(Panel12);
        b->setObjectName(names[i]);
        b->setText(captions[i]);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setIcon(QIcon(QPixmap::fromImage(pictures::piece(QStringLiteral("toolbar.jpg"), i, 8))));
        b->setIconSize(QSize(36, 36));
        // The buttons lie over the pictures and so are placed by hand, outside the layout. A step
        // of 86 with a width of 70 leaves gaps of 16: button 0 starts at 16 and button 7 at 16 +
        // 602 = 618.
        b->setGeometry(16 + 86 * i, 10, 70, 62);
        b->raise();
        ui::setTag(b, 99);
        *toolbar[i] = b;
    }
    root->addWidget(Panel12);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);

    // Left column.
    Panel20 = new QWidget(this);
    Panel20->setObjectName(QStringLiteral("Panel20"));
    Panel20->setFixedWidth(186);
    auto *left = new QVBoxLayout(Panel20);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    Image5 = new TNavigationImage(Panel20);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setFixedSize(186, 442);
    Image5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image5->setContentsMargins(0, 0, 0, 0);
    Image6 = pictureLabel(Panel20, QStringLiteral("Image6"), QStringLiteral("navfill.jpg"), true);
    Image6->setMinimumHeight(1);
    // This layout sits on the picture label itself. The stretch takes up the free height, which
    // pushes Label24 down to 8 pixels above the bottom edge.
    auto *fill = new QVBoxLayout(Image6);
    fill->setContentsMargins(0, 0, 0, 8);
    fill->addStretch(1);
    Label24 = new QLabel(QStringLiteral("管理软件  Quorvel更专业"), Image6);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->setAttribute(Qt::WA_TranslucentBackground);
    Label24->setStyleSheet(QStringLiteral("color: rgb(192,192,192); background: transparent;"));
    Label24->setAlignment(Qt::AlignHCenter);
    fill->addWidget(Label24);
    left->addWidget(Image5);
    left->addWidget(Image6, 1);

    QLabel **states[5] = {&Image11, &Image12, &Image13, &Image14, &Image15};
    // These labels stay hidden and act as a store of pictures for Image5, so they are not added to
    // the column's layout. Image11 holds nav1.jpg for page 0, and so on up to Image15 with
    // nav5.jpg for page 4.
    for (int i = 0; i < 5; ++i) {
        QLabel *l = pictureLabel(Panel20, QStringLiteral("Image%1").arg(11 + i),
                                 QStringLiteral("nav%1.jpg").arg(i + 1), false);
        l->setFixedSize(186, 442);
        l->hide();
        *states[i] = l;
    }
    connect(Image5, &TNavigationImage::mouseDown, this, [this](Qt::MouseButton b, int x, int y) {
        ui::guarded([&] { Image5MouseDown(b, x, y); });
    });
    body->addWidget(Panel20);

    // Right part.
    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *right = new QVBoxLayout(Panel4);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    // The parameters a and b are references to member pointers, so each call also fills in two
    // members. The left piece is 8 pixels wide and the right one takes the rest.
    auto strip = [](QWidget *parent, const QString &name, QLabel *&a, const QString &an, QLabel *&b,
                    const QString &bn) {
        auto *p = new QWidget(parent);
        p->setObjectName(name);
        p->setFixedHeight(4);
        auto *l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        a = pictureLabel(p, an, QStringLiteral("strip.jpg"), true);
        a->setFixedWidth(8);
        b = pictureLabel(p, bn, QStringLiteral("strip.jpg"), true);
        b->setMinimumWidth(1);
        l->addWidget(a);
        l->addWidget(b, 1);
        return p;
    };
    Panel22 = strip(Panel4, QStringLiteral("Panel22"), Image7, QStringLiteral("Image7"), Image8,
                    QStringLiteral("Image8"));
    Panel23 = strip(Panel4, QStringLiteral("Panel23"), Image9, QStringLiteral("Image9"), Image10,
                    QStringLiteral("Image10"));
    Image16 = pictureLabel(Panel4, QStringLiteral("Image16"), QStringLiteral("strip.jpg"), true);
    Image16->setFixedHeight(2);
    Image16->setMinimumWidth(1);

    PageControl2 = new TPageControl(Panel4);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // With the tab bar hidden, pages are turned through setCurrentIndex. The order of the addTab
    // calls therefore has to agree with the numbers NavigationPage returns.
    PageControl2->tabBar()->hide();
    PageControl2->setDocumentMode(true);
    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    auto *home = new QVBoxLayout(TabSheet4);
    home->setContentsMargins(0, 0, 0, 0);
    homePage = new THomePage(TabSheet4);
    home->addWidget(homePage);
    PageControl2->addTab(TabSheet4, QStringLiteral("首页"));

    struct NavButton {
        // Address of the member that receives the new button; null marks a filler entry, which the
        // loop below skips.
        QToolButton **button;
        const char *name;
        int picture;  // piece of navbuttons.jpg
        int left, top;
    };
    const NavButton pages[4][6] = {
        {{&SpeedButton32, "SpeedButton32", 0, 200, 32}, {&SpeedButton33, "SpeedButton33", 1, 468, 32},
         {&SpeedButton34, "SpeedButton34", 2, 200, 132}, {&SpeedButton35, "SpeedButton35", 3, 468, 132},
         {nullptr, nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 0}},
        {{&SpeedButton2, "SpeedButton2", 4, 200, 32}, {&SpeedButton3, "SpeedButton3", 5, 468, 32},
         {&SpeedButton4, "SpeedButton4", 6, 200, 132}, {&SpeedButton5, "SpeedButton5", 7, 468, 132},
         {nullptr, nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 0}},
        {{&SpeedButton6, "SpeedButton6", 8, 200, 32}, {&SpeedButton7, "SpeedButton7", 9, 468, 32},
         {&SpeedButton8, "SpeedButton8", 10, 200, 132}, {&SpeedButton9, "SpeedButton9", 11, 468, 132},
         {&SpeedButton10, "SpeedButton10", 12, 200, 232}, {&SpeedButton11, "SpeedButton11", 13, 468, 232}},
        {{&SpeedButton12, "SpeedButton12", 14, 200, 32}, {&SpeedButton13, "SpeedButton13", 15, 468, 32},
         {&SpeedButton14, "SpeedButton14", 16, 200, 132}, {&SpeedButton15, "SpeedButton15", 17, 468, 132},
         {nullptr, nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 0}},
    };
    // Indexed by the picture number of a button, not by its place on the page: SpeedButton6 has
    // picture 8 and so gets the ninth text. The order must follow the pieces of navbuttons.jpg.
    const QStringList functions = {
        QStringLiteral("房源管理"), QStringLiteral("成交管理"), QStringLiteral("房源跟进"),
        QStringLiteral("门店招贴"), QStringLiteral("客户管理"), QStringLiteral("签约查询"),
        QStringLiteral("客户跟进"), QStringLiteral("来电记录"), QStringLiteral("房源查询"),
        QStringLiteral("客源查询"), QStringLiteral("提醒管理"), QStringLiteral("综合统计"),
        QStringLiteral("提成明细"), QStringLiteral("提成汇总"), QStringLiteral("公司信息"),
        QStringLiteral("员工管理"), QStringLiteral("参数设置"), QStringLiteral("合同样本")};
    QWidget **sheets[4] = {&TabSheet5, &TabSheet6, &TabSheet7, &TabSheet8};
    for (int p = 0; p < 4; ++p) {
        // Created without a parent; addTab takes the sheet over, and the buttons on it are owned
        // by the sheet.
        QWidget *sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(5 + p));
        *sheets[p] = sheet;
        for (const NavButton &nb : pages[p]) {
            if (!nb.button)
                continue;
            auto *b = new QToolButton(sheet);
            b->setObjectName(QString::fromLatin1(nb.name));
            b->setAutoRaise(true);
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
            b->setIcon(QIcon(QPixmap::fromImage(pictures::piece(QStringLiteral("navbuttons.jpg"), nb.picture, 18))));
            b->setIconSize(QSize(162, 50));
            b->setGeometry(nb.left, nb.top, 162, 50);
            b->setText(functions[nb.picture]);
            b->setToolTip(functions[nb.picture]);
            ui::setTag(b, 99);
            *nb.button = b;
        }
        PageControl2->addTab(sheet, functions[p * 4]);
    }

    right->addWidget(Panel22);
    right->addWidget(PageControl2, 1);
    right->addWidget(Panel23);
    right->addWidget(Image16);
    body->addWidget(Panel4, 1);

    Image17 = pictureLabel(this, QStringLiteral("Image17"), QStringLiteral("strip.jpg"), true);
    Image17->setFixedWidth(4);
    Image17->setMinimumHeight(1);
    body->addWidget(Image17);
    root->addLayout(body, 1);

    StatusBar1 = new TStatusBar({400, 160, 300}, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setPanelText(0, kSoftwarePanel);
    // This text stands until ShowAgency replaces it. Panel 1 stays empty until ShowOperator is
    // called.
    StatusBar1->setPanelText(2, QStringLiteral(" 用户名称："));
    root->addWidget(StatusBar1);
}

void TmainForm::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Keeps the bar inside the window even on platforms that have a global menu bar; the
    // constructor counts its height in the window size.
    MainMenu1->setNativeMenuBar(false);
    layout()->setMenuBar(MainMenu1);

    // Sets the member and the object name together. The name matters because buildLaunchers
    // searches for it, so renaming an item here means renaming it in the registry's source lists
    // too.
    auto item = [this](QMenu *menu, QAction *&action, const char *name, const QString &caption) {
        action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
    };
    MenuListings = MainMenu1->addMenu(QStringLiteral("房源管理"));
    item(MenuListings, N8, "N8", QStringLiteral("房源管理"));
    item(MenuListings, N9, "N9", QStringLiteral("成交管理"));
    item(MenuListings, N10, "N10", QStringLiteral("房源跟进"));
    item(MenuListings, N11, "N11", QStringLiteral("门店招贴"));
    MenuCustomers = MainMenu1->addMenu(QStringLiteral("客户管理"));
    item(MenuCustomers, N12, "N12", QStringLiteral("客户管理"));
    item(MenuCustomers, N13, "N13", QStringLiteral("签约查询"));
    item(MenuCustomers, N14, "N14", QStringLiteral("客户跟进"));
    item(MenuCustomers, N15, "N15", QStringLiteral("来电记录"));
    MenuStatistics = MainMenu1->addMenu(QStringLiteral("内部统计"));
    item(MenuStatistics, N16, "N16", QStringLiteral("房源查询"));
    item(MenuStatistics, N17, "N17", QStringLiteral("客源查询"));
    item(MenuStatistics, N18, "N18", QStringLiteral("提醒管理"));
    item(MenuStatistics, N20, "N20", QStringLiteral("综合统计"));
    item(MenuStatistics, N19, "N19", QStringLiteral("提成明细"));
    item(MenuStatistics, N21, "N21", QStringLiteral("提成汇总"));
    MenuSettings = MainMenu1->addMenu(QStringLiteral("基本设置"));
    item(MenuSettings, N23, "N23", QStringLiteral("公司信息"));
    item(MenuSettings, N25, "N25", QStringLiteral("员工管理"));
    item(MenuSettings, N22, "N22", QStringLiteral("参数设置"));
    item(MenuSettings, N24, "N24", QStringLiteral("合同样本"));
    MenuMaintenance = MainMenu1->addMenu(QStringLiteral("系统维护"));
    item(MenuMaintenance, N26, "N26", QStringLiteral("操作权限"));
    item(MenuMaintenance, N27, "N27", QStringLiteral("数据备份"));
    item(MenuMaintenance, N28, "N28", QStringLiteral("数据恢复"));
    item(MenuMaintenance, N29, "N29", QStringLiteral("数据压缩"));
    item(MenuMaintenance, N30, "N30", QStringLiteral("数据清理"));
    MenuHelp = MainMenu1->addMenu(QStringLiteral("帮助"));
    item(MenuHelp, N31, "N31", QStringLiteral("版权信息"));
    item(MenuHelp, N33, "N33", QStringLiteral("系统介绍"));
    // An action placed directly on the bar, without a menu below it, so a click on it triggers it
    // at once.
    N7 = MainMenu1->addAction(QStringLiteral("设置输入法"));
    N7->setObjectName(QStringLiteral("N7"));
}

void TmainForm::buildLaunchers()
{
    // Connects the named sources to run and records the launcher for Launch. The right is only
    // stored here and plays no part in the connections.
    auto add = [this](const QString &handler, const QString &right, const QStringList &sourceNames,
                      std::function<QWidget *()> target, std::function<void()> run) {
        QList<QObject *> sources;
        for (const QString &name : sourceNames) {
            QObject *s = findChild<QObject *>(name);
            // In a debug build, a source name that matches no child object stops the program here
            // and prints that name.
            Q_ASSERT_X(s, "launcher", qPrintable(name));
            // Menu items signal triggered and tool buttons clicked, so the type decides the
            // connection. Each connection keeps its own copy of run, which is why run may be moved
            // into the list only after this loop.
            if (auto *a = qobject_cast<QAction *>(s))
                connect(a, &QAction::triggered, this, [run] { ui::guarded(run); });
            else if (auto *b = qobject_cast<QToolButton *>(s))
                connect(b, &QToolButton::clicked, this, [run] { ui::guarded(run); });
            sources << s;
        }
        m_launchers.append({handler, right, sources, std::move(target), std::move(run)});
    };
    for (const registry::Window &w : registry::windows()) {
        // One window can have several launchers. A launcher's own run takes precedence and the
        // window's launch is the fallback, while the right and the instance function are common to
        // the window.
        for (const registry::Launcher &l : w.launchers)
            add(l.handler, w.right, l.sources, w.instanceNow, l.run ? l.run : w.launch);
    }
    add(QStringLiteral("SpeedButton27Click"), QString(), {QStringLiteral("SpeedButton27")},
        [] { return nullptr; }, [this] { SpeedButton27Click(); });
    add(QStringLiteral("SpeedButton31Click"), QString(), {QStringLiteral("SpeedButton31")},
        [] { return nullptr; }, [this] { SpeedButton31Click(); });
}

// Lets code run a function without a click. The first entry with the handler name is used, and an
// unknown name does nothing. Unlike the click connections, this call is not wrapped in
// ui::guarded, so an exception from run reaches the caller.
void TmainForm::Launch(const QString &handler)
{
    for (const Launcher &l : m_launchers) {
        if (l.handler == handler) {
            l.run();
            return;
        }
    }
}

void TmainForm::FormCreate()
{
    // Image5 has had no picture until now. Image11 holds the one that belongs to page 0, which is
    // selected next, so picture and page agree from the start.
    Image5->setPixmap(Image11->pixmap());
    PageControl2->setCurrentIndex(0);
    homePage->FormCreate();
}

// ---------------------------------------------------------------- texts

QString TmainForm::AgencyCaption(const QString &agency)
{
    return kTitle + QStringLiteral("  使用单位：") + agency;
}

QString TmainForm::AgencyPanelText(const QString &agency)
{
    return QStringLiteral(" 本软件使用单位：") + agency;
}

void TmainForm::ShowOperator(const QString &op)
{
    StatusBar1->setPanelText(1, QStringLiteral(" 操作人员：") + op);
}

QString TmainForm::ReadAgencyName()
{
    return tolvanerDMForm->mainADOC->scalar(QStringLiteral("select [公司名称] from [用户信息]")).toString();
}

void TmainForm::ShowAgency(const QString &agency)
{
    setWindowTitle(AgencyCaption(agency));
    StatusBar1->setPanelText(2, AgencyPanelText(agency));
}

// ---------------------------------------------------------------- navigation

int TmainForm::NavigationPage(int x, int y)
{
    // Both limits belong to the active area: x = 10 and x = 176 can hit a page, 9 and 177 cannot.
    if (x < 10 || x > 176)
        return -1;
    // The bands start 80 pixels apart and are 44 high, counting both end rows. Band 1 covers 131
    // to 174, so y = 140 selects page 1, while y = 100 falls between bands 0 and 1 and gives -1.
    static const int tops[5] = {51, 131, 211, 291, 371};
    for (int band = 0; band < 5; ++band) {
        if (y >= tops[band] && y <= tops[band] + 43)
            return band;
    }
    return -1;
}

void TmainForm::Image5MouseDown(Qt::MouseButton, int x, int y)
{
    // The mouse button is not looked at, so a right click selects a page too. A press outside the
    // bands leaves both the page and the picture unchanged.
    const int page = NavigationPage(x, y);
    if (page < 0)
        return;
    // Must be in page order: the same index picks the picture and the page, which keeps the
    // highlighted entry in step with what is shown.
    QLabel *states[5] = {Image11, Image12, Image13, Image14, Image15};
    Image5->setPixmap(states[page]->pixmap());
    PageControl2->setCurrentIndex(page);
}

// ---------------------------------------------------------------- launchers

void TmainForm::SpeedButton27Click()
{
    // The file name is appended without a separator, so the folder has to end in one for the file
    // to be found there.
    const QString help = settings::programFolder() + QStringLiteral("readme.htm");
    if (QFileInfo(help).isFile())
        ui::openDocument(QUrl::fromLocalFile(help));
    else
        ui::showMessage(QStringLiteral("操作手册不存在！"), ui::MsgIcon::Error);
}

// ---------------------------------------------------------------- exit

bool TmainForm::confirmExit()
{
    return ui::showMessage(QStringLiteral("您确定退出本系统吗？"), ui::MsgIcon::Question,
                           ui::MsgButtons::OkCancel)
           == ui::MsgResult::Ok;
}

void TmainForm::exitProgram()
{
    // Set before anything else, so that a close event reaching this window during the shutdown
    // skips the question. The backup has to come before the login form is closed, because that
    // closes the database connection and ends the program.
    m_exiting = true;
    ui::guarded([] { AutoBackupOnExit(); });
    LoginForm->close();
}

void TmainForm::SpeedButton31Click()
{
    if (!confirmExit())
        return;
    exitProgram();
    hide();
}

QSize TmainForm::DesignSize() const
{
    return {972, 635 + MainMenu1->sizeHint().height() + StatusBar1->sizeHint().height()};
}

void TmainForm::ShowMaximised()
{
    showMaximized();
}

void TmainForm::closeEvent(QCloseEvent *e)
{
    if (!m_exiting) {
        // Starts as false so that, if the question itself fails, the window stays open instead of
        // ending the program unasked.
        bool ok = false;
        ui::guarded([&] { ok = confirmExit(); });
        if (!ok) {
            e->ignore();
            return;
        }
        exitProgram();
    }
    ui::Form::closeEvent(e);
}
