#include "db_access.h"

namespace vek {

DbValue DbValue::text(const QString& text)
{
    DbValue v;
    v.kind_ = Kind::Text;
    v.text_ = text;
    return v;
}

DbValue DbValue::number(Amount number)
{
    DbValue v;
    v.kind_ = Kind::Number;
    v.number_ = number;
    return v;
}

QString DbValue::toText() const
{
    switch (kind_) {
    case Kind::Null:
        return {};
    case Kind::Text:
        return text_;
    case Kind::Number:
        return number_.toString();
    }
    return {};
}

Amount DbValue::toAmount() const
{
    switch (kind_) {
    case Kind::Null:
        return {};
    case Kind::Text:
        return Amount::parseOrZero(text_);
    case Kind::Number:
        return number_;
    }
    return {};
}

std::int64_t DbValue::toInt() const
{
    return toAmount().floorInt();
}

} // namespace vek
