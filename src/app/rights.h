#pragma once
// The rights rule: the built-in super user passes; any other operator needs
// a rights row for the function whose [操作权限] is true.
#include "db/value.h"
#include <QString>
#include <functional>
#include <optional>

// The operator on whose behalf the program acts (the login window's public
// field TLoginForm::CurrentOperator refers to this text).
extern QString CurrentOperator;

// The built-in operator who holds every right.
inline const QString kSuperUser = QStringLiteral("超级用户");

// What the rights table holds for (operator, function): no row, or the
// row's [操作权限] (possibly null).
using RightLookup =
    std::function<std::optional<db::Value>(const QString &op, const QString &function)>;

// The rule over a lookup; the lookup is not asked for the super user.
bool RightAllowed(const QString &op, const QString &function, const RightLookup &lookup);

// The refusal text of a function: "对不起，您无权进行<function>操作！", or the
// own wording of 操作权限.
QString RefusalMessage(const QString &function);

// The rule for CurrentOperator through tolvanerDMForm->ADOQ_findgzqx.
// Refusing form (silent = false): on refusal shows RefusalMessage (error
// icon, title 提示信息) and returns false; the caller then ends its action.
// Silent form: returns the result without a message.
bool CheckRight(const QString &function, bool silent = false);
// Refusing form with a wording of the caller's own (the secret-data items).
bool CheckRight(const QString &function, const QString &refusalText);
