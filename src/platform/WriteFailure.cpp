/*
 * Words a failure as one English sentence, with the system's reason and the place of the old
 * contents added where there are any.
 */
#include "platform/WriteFailure.h"

#include <cstring>

std::string WriteFailure::Sentence() const {
    std::string what;
    // There is no default: a kind added without a case here would give a sentence that lacks its
    // beginning.
    switch (kind) {
        case Kind::None:
            return {};
        case Kind::NoData:
            what = "Could not make the text to write to " + path;
            break;
        case Kind::NotAFile:
            what = path + " is not a regular file, so it is not replaced";
            break;
        case Kind::ReadOnly:
            what = path + " is read-only, so it is not replaced";
            break;
        case Kind::LinkLoop:
            what = "Could not follow the symbolic links from " + path;
            break;
        case Kind::MakeFolder:
            what = "Could not create the folder " + path;
            break;
        case Kind::CreateTemporary:
            what = "Could not create a temporary file in " + path;
            break;
        case Kind::KeepPermissions:
            what = "Could not give the new " + path + " the permissions of the old one";
            break;
        case Kind::WriteData:
            what = "Could not write " + path;
            break;
        case Kind::Replace:
            what = "Could not replace " + path;
            break;
    }
    // Kind Replace for "a.txt" with error 0 gives "Could not replace a.txt."; with an errno, a
    // colon and strerror's text come before the full stop.
    if (error != 0) what += std::string(": ") + std::strerror(error);
    what += ".";
    if (!kept.empty()) what += " Its old contents are kept in " + kept + ".";
    return what;
}
