#pragma once

// A print component for window tests: it prints nothing and records each call
// with the print command file as it found it. While a RecordPrintCalls lives,
// every report prints through one of these.
//
//   vek::testing::RecordPrintCalls printed;
//   … press F6 …
//   ASSERT_EQ(printed.calls.size(), 1u);
//   EXPECT_EQ(printed.calls[0].overlay, u"Vek760p.ovl"_qs);

#include "print_component.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace vek::testing {

struct PrintCall {
    QString folder; // PrintFIlePath
    QString programId;
    QString caption;
    QString overlay;
    QByteArray file; // OVL.TMP as the component found it (code page 932)

    // The lines of the file, decoded.
    QStringList lines() const;
};

class RecordingPrintComponent : public PrintComponent {
public:
    explicit RecordingPrintComponent(std::vector<PrintCall>* calls) : calls_(calls) {}
    void setPrintFIlePath(const QString& folder) override { folder_ = folder; }
    QString PrintFIlePath() const override { return folder_; }
    std::int16_t PrtFile(const QString& programId, const QString& caption, const QString& overlay) override;

private:
    std::vector<PrintCall>* calls_;
    QString folder_;
};

// Installs the recording component for its life; the stand-in comes back after.
class RecordPrintCalls {
public:
    RecordPrintCalls();
    ~RecordPrintCalls();
    RecordPrintCalls(const RecordPrintCalls&) = delete;
    RecordPrintCalls& operator=(const RecordPrintCalls&) = delete;

    std::vector<PrintCall> calls;
};

} // namespace vek::testing
