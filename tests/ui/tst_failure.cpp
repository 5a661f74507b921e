// Failures the program did not raise with its own sentence reach the error
// box as Chinese sentences: no memory, a file system refusing, a library's
// exception. The exception's English stays out of the box.
#include "common/latin.h"
#include "common/scriptedseam.h"
#include "db/value.h"
#include "ui/failure.h"
#include "ui/form.h"
#include "ui/inifile.h"

#include <QtTest>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>

using Thrower = std::function<void()>;
// Lets a callable travel through QVariant, which is how addColumn and QFETCH hand each row's
// exception source to the test.
Q_DECLARE_METATYPE(Thrower)

namespace {

const QString kNoMemory = QStringLiteral("内存不足，操作未完成。");
const QString kDiskFull = QStringLiteral("磁盘空间已满，操作未完成。");
const QString kReadOnly = QStringLiteral("文件所在的磁盘或文件夹是只读的，操作未完成。");
const QString kNoRight = QStringLiteral("没有访问该文件或文件夹的权限，操作未完成。");
const QString kNotFound = QStringLiteral("找不到所需的文件或文件夹，操作未完成。");
const QString kInternal = QStringLiteral("操作失败：程序内部出错。");

// make_error_code puts the code in the generic category. The what() text holds English and the
// path, so a box built from it could not match the expected sentence.
std::filesystem::filesystem_error fsError(std::errc e)
{
    return std::filesystem::filesystem_error("cannot copy", std::filesystem::path("/data/brenit.wkd"),
                                             std::make_error_code(e));
}

} // namespace

class TestFailure : public QObject {
    Q_OBJECT
private slots:
    void handlerFailureBox_data();
    void handlerFailureBox();
    void everyOperatingSystemErrorIsChinese();
};

// The callables throw when the test runs them, so building the table raises nothing.
void TestFailure::handlerFailureBox_data()
{
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<QString>("box");
    QTest::newRow("no memory") << Thrower([] { throw std::bad_alloc(); }) << kNoMemory;
    // bad_array_new_length derives from bad_alloc, so a handler for the base type covers both
    // rows.
    QTest::newRow("no memory for an array") << Thrower([] { throw std::bad_array_new_length(); }) << kNoMemory;
    QTest::newRow("disk full") << Thrower([] { throw fsError(std::errc::no_space_on_device); }) << kDiskFull;
    QTest::newRow("read-only folder") << Thrower([] { throw fsError(std::errc::read_only_file_system); })
                                      << kReadOnly;
    QTest::newRow("no right") << Thrower([] { throw fsError(std::errc::permission_denied); }) << kNoRight;
    QTest::newRow("missing file") << Thrower([] { throw fsError(std::errc::no_such_file_or_directory); })
                                  << kNotFound;
    // The same refusal as a plain system_error in the system category, where fsError gives a
    // filesystem_error in the generic one; both must end in one sentence.
    QTest::newRow("errno of the system")
        << Thrower([] { throw std::system_error(EACCES, std::system_category(), "open"); }) << kNoRight;
    QTest::newRow("disk error") << Thrower([] { throw std::system_error(EIO, std::generic_category()); })
                                << QStringLiteral("读写磁盘时出错，操作未完成。");
    // system_error also derives from runtime_error, so a handler for this base type must come
    // after the more exact one, or the disk rows above would end in this general sentence.
    QTest::newRow("library's English") << Thrower([] { throw std::runtime_error("vector::_M_range_check"); })
                                       << kInternal;
    QTest::newRow("out of range") << Thrower([] { throw std::out_of_range("basic_string::at"); }) << kInternal;
    // An int has no what() and no base class, so a handler for std::exception does not take it.
    QTest::newRow("no exception type") << Thrower([] { throw 42; })
                                       << QStringLiteral("操作失败：发生了未知错误。");
    // The program's own sentences stay as they are.
    QTest::newRow("own sentence") << Thrower([] { throw db::Error(QStringLiteral("请选择房源！")); })
                                  << QStringLiteral("请选择房源！");
    QTest::newRow("settings file") << Thrower([] { throw ui::FileError(QStringLiteral("无法写入文件 设置")); })
                                   << QStringLiteral("无法写入文件 设置");
}

void TestFailure::handlerFailureBox()
{
    QFETCH(Thrower, thrower);
    QFETCH(QString, box);
    // Checks the table itself: the expected sentence must hold no Latin letters either.
    QVERIFY(!hasLatin(box));
    ScriptedSeam seam;
    // The expectation must stand before the call, because guarded reports the failure while it
    // runs.
    seam.expectErrorBox(box);
    ui::guarded(thrower);
    VERIFY_SEAM(seam);
}

void TestFailure::everyOperatingSystemErrorIsChinese()
{
    // Starts at 1 because code 0 means no error. Numbers with no std::errc name are tried too, and
    // they also need a sentence.
    for (int e = 1; e < 134; ++e) {
        const QString text = ui::systemErrorSentence(std::error_code(e, std::generic_category()));
        QVERIFY2(!text.isEmpty() && !hasLatin(text), qPrintable(QString::number(e) + QLatin1Char(' ') + text));
    }
}

QTEST_MAIN(TestFailure)
#include "tst_failure.moc"
