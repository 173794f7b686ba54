/*
 * Holds the process-wide write folders: SetUserWriteFolders replaces them, UserWriteFolders reads
 * them.
 */
#include "core/paths.h"

namespace {
WriteFolders folders;
}  // namespace

const WriteFolders& UserWriteFolders() { return folders; }
void SetUserWriteFolders(const WriteFolders& f) { folders = f; }
