#include "db_access.h"

namespace vek {

DbValue DbValue::text(const QString& text)
{
    DbValue v;
    v.kind_ = Kind::Text;
    v.text_ = text;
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

Amount DbValue::textOrNullAmount() const
{
    return kind_ == Kind::Text ? Amount::parseOrZero(text_) : Amount();
}

std::int64_t DbValue::toInt() const
{
    return toAmount().floorInt();
}

} // namespace vek
