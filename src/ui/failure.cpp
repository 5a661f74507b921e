/*
 * Turns an exception into a sentence for the person and shows it in an error box.
 * showCurrentFailure picks up the exception in flight, exceptionSentence sorts it by its dynamic
 * type, and systemErrorSentence sorts a system error by its portable condition.
 */
#include "failure.h"
#include "db/value.h"
#include "seam.h"

#include <QtGlobal>
#include <new>

namespace ui {

QString systemErrorSentence(const std::error_code &code)
{
    // The comparison is with a portable condition, not a raw number, so a code of the system
    // category matches as well as a plain errno value.
    const auto is = [&](std::errc e) { return code == std::make_error_condition(e); };
    if (is(std::errc::not_enough_memory))
        return QStringLiteral("内存不足，操作未完成。");
    if (is(std::errc::no_space_on_device) || is(std::errc::file_too_large))
        return QStringLiteral("磁盘空间已满，操作未完成。");
    if (is(std::errc::read_only_file_system))
        return QStringLiteral("文件所在的磁盘或文件夹是只读的，操作未完成。");
    if (is(std::errc::permission_denied) || is(std::errc::operation_not_permitted))
        return QStringLiteral("没有访问该文件或文件夹的权限，操作未完成。");
    if (is(std::errc::no_such_file_or_directory) || is(std::errc::not_a_directory))
        return QStringLiteral("找不到所需的文件或文件夹，操作未完成。");
    if (is(std::errc::file_exists) || is(std::errc::is_a_directory))
        return QStringLiteral("已有同名的文件或文件夹，操作未完成。");
    if (is(std::errc::device_or_resource_busy) || is(std::errc::text_file_busy))
        return QStringLiteral("文件正被其它程序使用，操作未完成。");
    if (is(std::errc::too_many_files_open) || is(std::errc::too_many_files_open_in_system))
        return QStringLiteral("打开的文件太多，操作未完成。");
    if (is(std::errc::io_error))
        return QStringLiteral("读写磁盘时出错，操作未完成。");
    return QStringLiteral("操作失败（系统错误代码%1）。").arg(code.value());
}

QString exceptionSentence(const std::exception &e)
{
    // Comes before the log line, so a db::Error is returned without being logged here.
    if (const auto *own = dynamic_cast<const db::Error *>(&e))
        return own->message();
    qWarning("failure: %s", e.what());
    if (dynamic_cast<const std::bad_alloc *>(&e))
        return QStringLiteral("内存不足，操作未完成。");
    // Derived types such as std::filesystem::filesystem_error land here too.
    if (const auto *sys = dynamic_cast<const std::system_error *>(&e))
        return systemErrorSentence(sys->code());
    return QStringLiteral("操作失败：程序内部出错。");
}

void showCurrentFailure()
{
    try {
        // Rethrows the exception being handled so that its type can be sorted below; with none in
        // flight the bare throw ends in std::terminate.
        throw;
    } catch (const std::exception &e) {
        showErrorBox(exceptionSentence(e));
    } catch (...) {
        qWarning("failure: an exception of unknown type");
        showErrorBox(QStringLiteral("操作失败：发生了未知错误。"));
    }
}

} // namespace ui
