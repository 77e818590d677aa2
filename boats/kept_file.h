#pragma once

#include "platform/db/file_manager.h"

namespace boats {

// Keeps a table's buffer and reading position for the lifetime of the object, so
// that a rule reading or writing the table leaves it as the window on screen has it.
class KeptFile {
public:
    explicit KeptFile(db::FileManager& access) : access_(access), id_(access.SaveFile()) {}
    ~KeptFile() { access_.RestoreFile(id_); }
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

private:
    db::FileManager& access_;
    int id_;
};

} // namespace boats
