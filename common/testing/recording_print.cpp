/*
 * Records print calls instead of printing. Each PrtFile reads OVL.TMP from the folder set before,
 * appends a PrintCall to the owner's vector and returns 0. RecordPrintCalls installs a factory for
 * such components while it lives and clears it when destroyed.
 */
#include "recording_print.h"

#include "cp932_text.h"

#include <QFile>

#include <memory>

namespace vek::testing {

QStringList PrintCall::lines() const
{
    const std::optional<QString> text = cp932::decode(file);
    if (!text) {
        return {};
    }
    // SkipEmptyParts drops blank lines, including the empty piece after a final CRLF.
    return text->split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

std::int16_t RecordingPrintComponent::PrtFile(const QString& programId, const QString& caption, const QString& overlay)
{
    QFile f(folder_ + QStringLiteral("/OVL.TMP"));
    QByteArray bytes;
    // A missing or unreadable file is recorded as empty bytes; the call still succeeds.
    if (f.open(QIODevice::ReadOnly)) {
        bytes = f.readAll();
    }
    calls_->push_back({folder_, programId, caption, overlay, bytes});
    return 0;
}

RecordPrintCalls::RecordPrintCalls()
{
    setPrintComponentFactory([this] { return std::make_unique<RecordingPrintComponent>(&calls); });
}

RecordPrintCalls::~RecordPrintCalls()
{
    setPrintComponentFactory({});
}

} // namespace vek::testing
