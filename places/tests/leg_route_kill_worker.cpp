// Loads the route file given into the leg of the data folder given, as the import
// window does, and kills itself as it takes the line given (0: never): the leg
// route tests kill it midway.
#include "leg_route_data.h"

#include "places/leg_route_import.h"

#include "platform/sys/data_folder.h"
#include "testsupport/self_kill.h"

#include <cstdlib>

namespace {

class KilledLoad final : public places::gps::Load {
public:
    KilledLoad(std::unique_ptr<places::gps::Load> load, qint64 killAt) : load_(std::move(load)), killAt_(killAt) {}
    db::Table& table() const override { return load_->table(); }
    bool begin() override { return load_->begin(); }
    places::gps::LineResult line(const QStringList& texts, qint64 number, bool* doubtful) override
    {
        if (number == killAt_)
            test::killSelfAfter(0);
        return load_->line(texts, number, doubtful);
    }
    bool end(const places::gps::LoadCounts& counts) override { return load_->end(counts); }

private:
    std::unique_ptr<places::gps::Load> load_;
    qint64 killAt_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    GLO::ASCI2 = QString::fromLocal8Bit(argv[2]);
    using namespace places::gps;
    legtest::putLeg();
    legtest::storeRouteLayout(QStringLiteral(";"), {1, 0, 0, 0, 0, 2});
    KilledLoad load(places::legRouteLoad(*formatOf(standardFormats(), u'2')), std::atol(argv[3]));
    LoadCounts counts;
    return runLoad(load, {&routeHalf(), Mode::Separated}, &counts) == LoadOutcome::Kept ? 0 : 1;
}
