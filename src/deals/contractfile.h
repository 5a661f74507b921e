#pragma once
// The contract document of a signed deal: the file named by its contract
// number with the extension ".doc" in the folder "contract" of the program
// folder. The program only opens these files; the operator puts them there.
#include <QString>

class QWidget;

namespace deals {

// The folder of the contract documents, with the platform's separators and
// a trailing one.
QString ContractFolder();
// True for a contract number of the form "KH" + 12 digits.
bool IsContractNumber(const QString &contractNo);
// The document's path for a contract number; empty for a text that is no
// contract number (it never names a file outside the folder).
QString ContractFilePath(const QString &contractNo);
// 打开合同: hands the document to the desktop as a local file. A text that
// is no contract number opens nothing and says so; a missing document is
// answered with "没有找到" + path + "这个合同文件！".
void OpenContractFile(const QString &contractNo, QWidget *owner = nullptr);

} // namespace deals
