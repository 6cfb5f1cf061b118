#include "platform/ProfileUpdate.h"

ProfileUpdate::ProfileUpdate(Profile& profile) : profile_(profile) {
    profile_.BeginUpdate();
}

ProfileUpdate::~ProfileUpdate() {
    // Runs on the way out of a failed save too; a second failure must not end the program.
    try {
        Finish();
    } catch (...) {
    }
}

bool ProfileUpdate::Finish() {
    if (!finished_) {
        finished_ = true;
        result_ = profile_.EndUpdate();
    }
    return result_;
}
