#pragma once

// A load that kills its program (as a power cut would) at the first row it writes
// once it takes a given line (0: never), the commit included: the kill workers of
// the GPS imports run one midway, and the kill comes before the load can commit,
// however fast or slow the machine is.
#include "places/gps_load.h"

#include "platform/db/store.h"
#include "testsupport/self_kill.h"

#include <memory>

namespace gpstest {

class KilledLoad final : public places::gps::Load {
public:
    KilledLoad(std::unique_ptr<places::gps::Load> load, qint64 killAt) : load_(std::move(load)), killAt_(killAt) {}
    db::Table& table() const override { return load_->table(); }
    bool begin() override { return load_->begin(); }
    places::gps::LineResult line(const QStringList& texts, qint64 number, places::gps::LineNotes* notes) override
    {
        if (number == killAt_)
            test::killAtWrite(db::Store::instance().handle(), 1);
        return load_->line(texts, number, notes);
    }
    bool end(const places::gps::LoadCounts& counts) override { return load_->end(counts); }

private:
    std::unique_ptr<places::gps::Load> load_;
    qint64 killAt_;
};

} // namespace gpstest
