#include "launcher_reopen.h"

namespace vek::menu {
namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<ReopenTarget> parseReopenArgument(const QString& commandLine)
{
    // Characters 1 to 5: "/", the group digit, "-", then the item number in
    // characters 4 and 5: one or two digits, so a one-digit item may be followed by
    // a blank and more text ("/2-5 more").
    if (commandLine.size() < 4 || commandLine.at(0) != u'/' || commandLine.at(2) != u'-'
        || !isDigit(commandLine.at(1))) {
        return std::nullopt;
    }
    QString itemText = commandLine.mid(3, 2);
    if (itemText.size() == 2 && itemText.at(1) == u' ') {
        itemText.chop(1);
    }
    for (QChar c : itemText) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
    }
    const ReopenTarget target{commandLine.at(1).unicode() - u'0', itemText.toInt()};
    if (target.group < 1 || target.group > 6 || target.item < 1 || target.item > 16) {
        return std::nullopt;
    }
    return target;
}

} // namespace vek::menu
