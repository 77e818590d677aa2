#pragma once

#include <QHash>
#include <memory>
#include <utility>

namespace db {

class FileManager;
class Table;

// Rows written, each with the version it was left at (gone: deleted) and how
// often it was changed: what the windows called from a window wrote while they
// were open, the user's own doing there. A record such a window changed under the
// form that called it was changed by the user, never by another station, and the
// form says so.
class RowsWritten {
public:
    static constexpr qint64 kGone = -1;

    // Whether the row of `access` stands now as one of these writes left it.
    bool leftAsStored(FileManager& access) const;
    // How often these writes changed the row `row` of `table` (adding or deleting
    // a row is no change of it).
    int changes(const Table& table, qint64 row) const;

    // `change`: the write changed a stored row (not one it added or deleted).
    void note(const Table& table, qint64 row, qint64 version, bool change);

private:
    QHash<std::pair<const void*, qint64>, qint64> versions_;
    QHash<std::pair<const void*, qint64>, int> changes_;
};

// For its lifetime every row a form's OK writes through an access object is noted
// in `into` (watches nest: each notes every such write of its lifetime). A window
// called from another lives under one that notes into its caller's.
class WritesWatch {
public:
    explicit WritesWatch(std::shared_ptr<RowsWritten> into);
    ~WritesWatch();
    WritesWatch(const WritesWatch&) = delete;
    WritesWatch& operator=(const WritesWatch&) = delete;

    // A row of `table` was written (inserted, or changed: `change`) and is now at
    // `version`, or deleted (RowsWritten::kGone). Called by the access objects.
    static void written(const Table& table, qint64 row, qint64 version, bool change = false);

private:
    WritesWatch* outer_;
    std::shared_ptr<RowsWritten> into_;
};

} // namespace db
