#pragma once
// The expressions of report layouts: parsing and evaluation (internal).
#include "db/value.h"
#include <QString>
#include <memory>

namespace report {

struct RenderContext;

class ExprNode {
public:
    virtual ~ExprNode() = default;
    virtual db::Value eval(const RenderContext &ctx) = 0;
};

// Raises db::Error on a malformed expression.
std::shared_ptr<ExprNode> parseExpression(const QString &text);

} // namespace report
