#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

namespace sys {

// An INI file of the data folder: sections and keys, each value written to the file
// as soon as it is put. A file that cannot be written is said once a run (the
// values put stay for the run); the program goes on. The file is the program's own
// (sys::isOwnFile): a link or anything else found at its name is replaced by a
// plain file, never written through, and only a plain file is ever read.
class IniManager {
public:
    // `whatItKeeps`: what of the user's is lost at the end of the run when the file
    // cannot be written, as the message says it; the windows' positions unless said.
    explicit IniManager(const QString& fileName, const QString& whatItKeeps = {});
    ~IniManager();

    const QString& fileName() const { return fileName_; }
    QString path() const;

    QString fetch(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    void update(const QString& section, const QString& key, const QString& value);
    bool contains(const QString& section, const QString& key) const;

    // The program calls this as it ends; values are already on disk.
    void updateHook() {}

private:
    QSettings* settings() const;

    QString fileName_;
    QString whatItKeeps_;
    mutable std::unique_ptr<QSettings> settings_;
    mutable QString openedPath_;
};

// The user has been told that the data in `folder` can only be read (the logbook
// opened to be read): a settings file of that folder that cannot be written is
// then no news, and is not said again.
void dataToldReadOnly(const QString& folder);

} // namespace sys
