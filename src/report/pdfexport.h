#pragma once
// Writes prepared pages to a PDF file (tests and file output).
#include "preparedreport.h"
#include <QString>

namespace report {

// False when the file cannot be written.
bool exportPdf(const PreparedReport &output, const QString &path, int resolution = 600);

} // namespace report
