#include "relation_manager.h"

namespace db {

RelationManager::RelationManager(FileManager& access) : access_(&access) {}

} // namespace db
