/*
 * Joins root and found name through the path rules' JoinPath.
 */
#include "engine/MyFileFind.h"

#include "platform/PathRules.h"

std::string CMyFileFind::GetFilePath() const {
    return rules_.JoinPath(root_, GetFileName());
}
