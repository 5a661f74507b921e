#pragma once
// The refusing rights check. The rule, the function names and the silent
// check HasRight are in rightrule.h.
#include "rightrule.h"

#include <cstddef>

// Refusing form: on refusal shows RefusalMessage(function) (error icon,
// title 提示信息) and returns false; the caller then ends its action.
bool CheckRight(const QString &function);
// Refusing form with a wording of the caller's own (the secret-data items).
bool CheckRight(const QString &function, const QString &refusalText);
// A literal wording is a wording, never the silent flag below.
template <std::size_t N>
bool CheckRight(const QString &function, const char (&refusalText)[N])
{
    return CheckRight(function, QString::fromUtf8(refusalText));
}
// The silent check is HasRight(function); a flag here is refused.
bool CheckRight(const QString &function, bool silent) = delete;
