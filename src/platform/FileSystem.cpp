/*
 * Defaults for stores that refuse no write beforehand and have no links.
 */
#include "platform/FileSystem.h"

WriteFailure FileSystem::CheckTarget(const std::string&) {
    return {};
}

std::string FileSystem::WrittenFile(const std::string& path) {
    return path;
}
