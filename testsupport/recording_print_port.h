#pragma once

#include "platform/ui/print_port.h"

namespace test {

// The tests' print port: keeps every report previewed or printed, with the commands
// its preview offered, and answers the printer set-up dialog as told (accepted unless
// refused), so that no test opens a preview or a print dialog.
class RecordingPrintPort final : public ui::PrintPort {
public:
    void preview(const ui::ReportDocument& document, const QList<ui::PreviewCommand>& commands) override;
    void print(const ui::ReportDocument& document) override;
    bool setupPrinter(QPrinter& printer) override;

    const QList<ui::ReportDocument>& previews() const { return previews_; }
    const QList<ui::ReportDocument>& printed() const { return printed_; }
    const ui::ReportDocument& lastPreview() const { return previews_.last(); }
    const QList<ui::PreviewCommand>& lastCommands() const { return commands_; }
    int setupCalls() const { return setups_; }

    // What the set-up dialog does to the printer when it is accepted.
    std::function<bool(QPrinter&)> onSetup;
    // Called as a preview opens, before it is answered (a test can look around).
    std::function<void(const ui::ReportDocument&)> onPreview;

    void clear();

private:
    QList<ui::ReportDocument> previews_;
    QList<ui::ReportDocument> printed_;
    QList<ui::PreviewCommand> commands_;
    int setups_ = 0;
};

} // namespace test
