#include "program_locale.h"

#include <QByteArray>
#include <QLocale>

#include <clocale>
#include <optional>

namespace vek::ui {
namespace {

// An environment variable as the desktop gave it, put back when this ends.
class KeptVariable {
public:
    explicit KeptVariable(const char* name) : name_(name)
    {
        if (qEnvironmentVariableIsSet(name)) {
            value_ = qgetenv(name);
        }
    }
    ~KeptVariable()
    {
        if (value_) {
            qputenv(name_, *value_);
        } else {
            qunsetenv(name_);
        }
    }
    KeptVariable(const KeptVariable&) = delete;
    KeptVariable& operator=(const KeptVariable&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> value_;
};

} // namespace

bool useJapaneseSystemLocale()
{
    // Qt takes every category from LC_ALL when it is set, and its language from
    // the first entry of LANGUAGE when that differs.
    {
        const KeptVariable all("LC_ALL");
        const KeptVariable languages("LANGUAGE");
        qputenv("LC_ALL", "ja_JP.UTF-8");
        qunsetenv("LANGUAGE");
        (void)QLocale::system(); // read now, kept for the whole process
    }
    return QLocale::system().language() == QLocale::Japanese;
}

void keepPlainNumbers()
{
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace vek::ui
