// Reading JSON from portals, which send the same value now as a text and now as a number.
#pragma once

#include "runtime/Numbers.h"

#include <QJsonValue>

namespace mirvala {

/// A text, a number or a truth value as text; absent for null, a missing value, a list or an object.
inline OptionalText textOf(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return toText(value.toDouble());
    if (value.isBool())
        return value.toBool() ? "true" : "false";
    return {};
}

} // namespace mirvala
