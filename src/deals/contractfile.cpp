/*
 * Turns a contract number into a document path and opens the document, checking first the number's
 * form and then the file, with a separate message for each failure.
 */
#include "contractfile.h"
#include "app/settings.h"
#include "ui/seam.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace deals {

QString ContractFolder()
{
    // The subfolder is appended directly, so programFolder has to end with a separator.
    return QDir::toNativeSeparators(settings::programFolder() + QStringLiteral("contract/"));
}

bool IsContractNumber(const QString &contractNo)
{
    // The pattern is anchored to the whole text. Otherwise a number with a path before it, or with
    // a thirteenth digit, would match as well.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("KH[0-9]{12}")));
    return form.match(contractNo).hasMatch();
}

QString ContractFilePath(const QString &contractNo)
{
    if (!IsContractNumber(contractNo))
        return QString();
    return ContractFolder() + contractNo + QStringLiteral(".doc");
}

void OpenContractFile(const QString &contractNo, QWidget *owner)
{
    const QString path = ContractFilePath(contractNo);
    if (path.isEmpty()) {
        ui::showMessage(QStringLiteral("合同编号") + contractNo + QStringLiteral("无效，不能打开合同文件！"),
                        ui::MsgIcon::Exclamation, ui::MsgButtons::Ok, QString::fromUtf8(ui::kMessageTitle), owner);
        return;
    }
    // isFile also turns down a folder that bears the document's name.
    if (!QFileInfo(path).isFile()) {
        ui::showMessage(QStringLiteral("没有找到") + path + QStringLiteral("这个合同文件！"), ui::MsgIcon::Exclamation,
                        ui::MsgButtons::Ok, QString::fromUtf8(ui::kMessageTitle), owner);
        return;
    }
    ui::seam().openUrl(QUrl::fromLocalFile(path));
}

} // namespace deals
