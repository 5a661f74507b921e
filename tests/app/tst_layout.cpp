// Every window of the registry as it opens, on every tab page and for every
// choice of its pick-only lists, in the program's own fonts: no label, check
// box, radio button or button with a text wider or taller than itself, no
// line a label or read-only note gives itself broken in two, no note taller
// than itself without its scroll bar, and no two visible controls side by
// side that overlap. A problem names the window (the test row) and the
// control.
#include "app/main.h"
#include "app/registry.h"
#include "common/openedwindow.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/widescreen.h"
#include "ui/form.h"
#include "ui/look.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>

namespace {

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// The text a button or label shows: without its mnemonic marks.
QString shown(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// A line that runs on into the next one (it ends without a stop): its
// author broke the text there, and it must show whole on its line.
bool runsOn(const QStringList &lines, int i)
{
    static const QString stops = QStringLiteral("。！？：；.!?:;");
    const QString l = lines[i].trimmed();
    return i + 1 < lines.size() && !l.isEmpty() && !lines[i + 1].trimmed().isEmpty() && !stops.contains(l.back());
}

// Problems of a text laid out in a box of the given width and height: a line
// wider than the box, lines taller than it, and, when wrapped, a line that
// runs on into the next one broken in two (the odd short remnants of a note
// laid out narrower than its lines). A paragraph may wrap wherever its
// words allow.
QStringList textProblems(const QString &text, const QFont &font, const QRect &box, bool wrap)
{
    QStringList out;
    const QFontMetrics fm(font);
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    int lines = 0;
    for (int i = 0; i < paragraphs.size(); ++i) {
        const QString &para = paragraphs[i];
        if (!wrap || para.isEmpty()) {
            ++lines;
            if (fm.horizontalAdvance(para) > box.width())
                out << QStringLiteral("\"%1\" is %2 px wide in %3 px").arg(para).arg(fm.horizontalAdvance(para)).arg(box.width());
            continue;
        }
        QTextLayout layout(para, font);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(opt);
        layout.beginLayout();
        int own = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
            ++own;
            if (line.naturalTextWidth() > box.width())
                out << QStringLiteral("\"%1\" is %2 px wide in %3 px")
                           .arg(para.mid(line.textStart(), line.textLength()))
                           .arg(qCeil(line.naturalTextWidth()))
                           .arg(box.width());
        }
        layout.endLayout();
        if (own > 1 && runsOn(paragraphs, i))
            out << QStringLiteral("the line \"%1\" breaks into %2 lines at %3 px").arg(para).arg(own).arg(box.width());
        lines += own;
    }
    // The ink of the lines (a font's height has room above and below it).
    const int height = fm.tightBoundingRect(text).height() + (lines - 1) * fm.lineSpacing();
    if (height > box.height())
        out << QStringLiteral("%1 lines of text are %2 px high in %3 px").arg(lines).arg(height).arg(box.height());
    return out;
}

QRect buttonContents(const QAbstractButton *b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement e = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(b))
        e = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(b))
        e = QStyle::SE_RadioButtonContents;
    QRect r = b->style()->subElementRect(e, &opt, b);
    if (e == QStyle::SE_PushButtonContents && !b->icon().isNull())
        r.setLeft(r.left() + b->iconSize().width() + 4);
    return r;
}

QStringList controlProblems(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return {};
        QString text = label->buddy() ? shown(label->text()) : label->text();
        if (label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            QTextDocument doc;
            doc.setHtml(text);
            text = doc.toPlainText();
        }
        const int m = label->margin();
        return textProblems(text, label->font(), label->contentsRect().adjusted(m, m, -m, -m),
                            label->wordWrap());
    }
    if (auto *tool = qobject_cast<const QToolButton *>(w)) {
        if (tool->text().isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return {};
        const int margin = tool->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, tool) / 2;
        QRect box = tool->rect().adjusted(margin, 0, -margin, 0);
        if (!tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
            box.setLeft(box.left() + tool->iconSize().width() + 4);
        else if (!tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            box.setTop(box.top() + tool->iconSize().height() + 2);
        return textProblems(shown(tool->text()), tool->font(), box, false);
    }
    if (auto *button = qobject_cast<const QAbstractButton *>(w)) {
        if (button->text().isEmpty())
            return {};
        return textProblems(shown(button->text()), button->font(), buttonContents(button), false);
    }
    // A read-only note keeps the lines its text gives.
    if (auto *note = qobject_cast<const QPlainTextEdit *>(w)) {
        if (!note->isReadOnly() || note->toPlainText().isEmpty())
            return {};
        QStringList out;
        const QTextDocument *doc = note->document();
        const QStringList lines = note->toPlainText().split(QLatin1Char('\n'));
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            if (b.layout() && b.layout()->lineCount() > 1 && runsOn(lines, b.blockNumber()))
                out << QStringLiteral("the line \"%1\" breaks into %2 lines").arg(b.text()).arg(b.layout()->lineCount());
        // A note without a scroll bar of its own shows all its text.
        if (note->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn && note->verticalScrollBar()->maximum() > 0)
            out << QStringLiteral("its text is taller than the note");
        return out;
    }
    return {};
}

// A control placed by the window's designer (not a part of a Qt control).
bool designed(const QWidget *w)
{
    return !w->isWindow() && w->isVisible() && !w->objectName().isEmpty()
        && !w->objectName().startsWith(QLatin1String("qt_"));
}

// A picture other controls stand on.
bool backdrop(const QWidget *w)
{
    auto *label = qobject_cast<const QLabel *>(w);
    return label && !label->pixmap().isNull();
}

QStringList overlapProblems(const QWidget *parent)
{
    if (qobject_cast<const QAbstractScrollArea *>(parent))
        return {};
    QList<const QWidget *> kids;
    for (const QObject *o : parent->children())
        if (auto *k = qobject_cast<const QWidget *>(o); k && designed(k) && !backdrop(k))
            kids << k;
    QStringList out;
    for (int i = 0; i < kids.size(); ++i)
        for (int j = i + 1; j < kids.size(); ++j)
            if (kids[i]->geometry().intersects(kids[j]->geometry())) {
                const QRect both = kids[i]->geometry().intersected(kids[j]->geometry());
                out << QStringLiteral("%1 and %2 overlap by %3 x %4 px")
                           .arg(describe(kids[i]), describe(kids[j]))
                           .arg(both.width())
                           .arg(both.height());
            }
    return out;
}

QStringList windowProblems(QWidget *window)
{
    QStringList out;
    const QList<QWidget *> all = QList<QWidget *>{window} + window->findChildren<QWidget *>();
    for (const QWidget *w : all) {
        if (w != window && !designed(w))
            continue;
        for (const QString &p : controlProblems(w))
            out << describe(w) + QStringLiteral(": ") + p;
        for (const QString &p : overlapProblems(w))
            out << p;
    }
    return out;
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyWindowShowsItsTexts_data();
    void everyWindowShowsItsTexts();
    void mainWindowAtItsSizes_data();
    void mainWindowAtItsSizes();

private:
    ScriptedSeam *m_seam = nullptr;
    ProgramFolder *m_program = nullptr;
};

void TestLayout::initTestCase()
{
    ui::applyApplicationLook(*qApp);
    ui::applyChineseInterface(*qApp);
    m_seam = new ScriptedSeam;
    m_program = new ProgramFolder;
    QVERIFY(m_program->start());
    QVERIFY(m_program->login());
}

void TestLayout::cleanupTestCase()
{
    delete m_program;
    delete m_seam;
}

void TestLayout::everyWindowShowsItsTexts_data()
{
    QTest::addColumn<QString>("instance");
    for (const registry::Window &w : registry::windows())
        QTest::newRow(qPrintable(w.instance + u' ' + w.caption)) << w.instance;
}

// Every page of every tab control of a shown window. A window with pick-only
// lists is judged in the states their choices give it, as a person picks
// them (a reminder type shows its own editors); one without, as it shows.
static QStringList shownWindowProblems(QWidget *window)
{
    QStringList problems;
    const auto everyPage = [&] {
        problems += windowProblems(window);
        for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
            const int was = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                problems += windowProblems(window);
            }
            tabs->setCurrentIndex(was);
        }
    };
    QList<QComboBox *> lists;
    for (QComboBox *list : window->findChildren<QComboBox *>())
        if (!list->isEditable() && list->isVisible() && list->count() > 0)
            lists << list;
    if (lists.isEmpty())
        everyPage();
    for (QComboBox *list : lists) {
        const int was = list->currentIndex();
        for (int i = 0; i < list->count(); ++i) {
            list->setCurrentIndex(i);
            emit list->activated(i);
            QCoreApplication::processEvents();
            everyPage();
        }
        list->setCurrentIndex(was);
        emit list->activated(was);
    }
    problems.removeDuplicates();
    return problems;
}

void TestLayout::everyWindowShowsItsTexts()
{
    QFETCH(QString, instance);
    QStringList problems;
    QVERIFY(judgeAsOpened(*m_seam, instance, [&](QWidget *window) { problems = shownWindowProblems(window); }));
    QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
}

void TestLayout::mainWindowAtItsSizes_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("design size") << false;
    QTest::newRow("maximised") << true;
}

// The main window, its home page included, at the smallest size it can
// take and filling the screen.
void TestLayout::mainWindowAtItsSizes()
{
    QFETCH(bool, maximised);
    QVERIFY(m_program->login());
    if (maximised) {
        mainForm->showMaximized();
        QTRY_COMPARE(mainForm->frameGeometry(), mainForm->screen()->availableGeometry());
    } else {
        mainForm->showNormal();
        mainForm->resize(1, 1);
        QTRY_COMPARE(mainForm->size(), mainForm->minimumSize());
    }
    QCoreApplication::processEvents();
    const QStringList problems = shownWindowProblems(mainForm);
    m_seam->reset();
    QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN_ON_WIDE_SCREEN(TestLayout)
#include "tst_layout.moc"
