#include "file_manager.h"

namespace db {

struct FileManager::Cursor {};
struct FileManager::SavedFile {};

FileManager::FileManager(Table& table) : table_(&table) {}

FileManager::~FileManager() = default;

} // namespace db
