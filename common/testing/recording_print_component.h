#pragma once

// A print component for window tests of the reports: records each PrtFile call
// with the print command file as it found it, and prints nothing.
//
//   std::vector<vek::testing::PrintCall> printed;
//   vek::testing::RecordPrinting recording(printed);   // installed for the scope
//   … F6 …
//   EXPECT_EQ(printed.at(0).overlay, "Vek510p.Ovl");

#include "print_component.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <vector>

namespace vek::testing {

struct PrintCall {
    QString folder;
    QString programId;
    QString caption;
    QString overlay;
    QByteArray file; // OVL.TMP of the folder when PrtFile ran
};

class RecordingPrintComponent : public PrintComponent {
public:
    explicit RecordingPrintComponent(std::vector<PrintCall>* calls) : calls_(calls) {}
    void setPrintFIlePath(const QString& folder) override { folder_ = folder; }
    QString PrintFIlePath() const override { return folder_; }
    std::int16_t PrtFile(const QString& programId, const QString& caption, const QString& overlay) override
    {
        QFile file(folder_ + QStringLiteral("/OVL.TMP"));
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly)) {
            bytes = file.readAll();
        }
        calls_->push_back({folder_, programId, caption, overlay, bytes});
        return 0;
    }

private:
    std::vector<PrintCall>* calls_;
    QString folder_;
};

// Installs a recording component for its life; the one in use before comes back.
class RecordPrinting {
public:
    explicit RecordPrinting(std::vector<PrintCall>& calls)
    {
        setPrintComponentFactory([&calls] { return std::make_unique<RecordingPrintComponent>(&calls); });
    }
    ~RecordPrinting() { setPrintComponentFactory({}); }
    RecordPrinting(const RecordPrinting&) = delete;
    RecordPrinting& operator=(const RecordPrinting&) = delete;
};

} // namespace vek::testing
